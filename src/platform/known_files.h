// The files a run of the editor may replace without asking: those it wrote itself, and the
// file the open world was read from or last saved to. A file is told by what it is on the disk
// (its device and inode, links followed), not by the name it was reached by, so that a world
// opened through a link or in another spelling is still its own file, while a file another
// program put in place of one the editor wrote is not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileIdentity {
    uintmax_t device = 0;
    uintmax_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file a DOS-style name resolves to, links followed; nothing when there is none.
std::optional<FileIdentity> identityOf(const std::string& dosName);

// True when anything at all stands at the DOS-style name: a file, a folder, a device, a link
// (a dangling one too).
bool nameTaken(const std::string& dosName);

class KnownFiles {
public:
    // The file at the name has just been written by this run.
    void noteWritten(const std::string& dosName);
    // True when the file at the name is one this run wrote (and no one has replaced since).
    bool wrote(const std::string& dosName) const;

    // The open world was read from the file at the name; an empty name when it comes from no
    // file of its own (a new world, a salvage, a refusal). Forgets where the world was saved.
    void noteWorldRead(const std::string& dosName);
    // The open world has just been saved to the file at the name.
    void noteWorldSaved(const std::string& dosName);
    // True for the file the open world was read from or last saved to.
    bool isOpenWorldsFile(const std::string& dosName) const;

private:
    std::vector<FileIdentity> written_;
    std::optional<FileIdentity> worldRead_;
    std::optional<FileIdentity> worldSaved_;
};

}  // namespace platform
