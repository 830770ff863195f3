// What the editor wrote into the folder the page shares with the user. The page looks after
// every pass of the editor's loops: the files written in the folder itself since the last look
// are offered to the user as downloads, and a change anywhere below it (a board store file, a
// recovery copy) is saved to the browser's storage.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class FolderWatch {
public:
    // Watches the tree below `root`; what is there now counts as seen. `kept`: files of the folder
    // the editor writes for itself (its settings), which are never offered.
    explicit FolderWatch(std::string root, std::set<std::string> kept = {});

    struct Changes {
        // The regular files directly in the folder that are new or were written since the last
        // look, by name, in name order. Temporary files (names starting with ".") are left out:
        // a safe write's own file is offered once it has its name.
        std::vector<std::string> written;
        // Anything in the tree was written, added or removed.
        bool any = false;
    };
    Changes look();

    // The file of the folder as it is now counts as seen (the page put it there: it is the
    // user's own, no download); the tree is still changed.
    void markSeen(const std::string& name);

private:
    struct Stamp {
        uint64_t inode = 0;  // a safe write replaces the file: a new inode, whatever the times
        int64_t modified = 0;
        int64_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Snapshot = std::map<std::string, Stamp>;  // by path below the root
    static std::optional<Stamp> stampOf(const std::string& hostPath);
    Snapshot snapshot() const;

    std::string root_;
    std::set<std::string> kept_;
    Snapshot seen_;
    bool changedSinceLook_ = false;
};

}  // namespace platform
