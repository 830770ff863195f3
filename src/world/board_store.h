// The board store: one file per board of the open world, each holding the board's
// record exactly as inside a world file. The files live in a private folder made for the
// store, so two editors started in one folder never touch each other's boards, and a
// world being loaded fills a store of its own before it replaces the open one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace world {

// "BOARD" + (index + 1) + ".TMP": board 0 is BOARD1.TMP.
std::string storeFileName(int index);

class BoardStore {
public:
    BoardStore() = default;
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    // Replaces board `index`'s file with the record, whole or not at all; makes the folder
    // on first use. False, with the reason in `error`, when it cannot be written.
    bool write(int index, std::string_view record, std::string& error);
    // The record last written for board `index`; nothing when none was or it cannot be read.
    std::optional<std::string> read(int index) const;
    // The host path of board `index`'s file; empty while the store has no folder.
    std::string pathOf(int index) const;
    // Takes over the files of `staged`, discarding this store's own; `staged` is left empty.
    void replaceWith(BoardStore& staged);
    // Deletes every store file written and the folder. Nothing else. Also done when the
    // program is ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT.
    void discardStore();
    // The private folder, empty until the first file is written.
    const std::string& folder() const { return folder_; }

private:
    bool makeFolder(std::string& error);

    std::string folder_;
    int highestWritten_ = 0;  // file number, 1-based
    int signalEntry_ = -1;    // this store's entry in the table the signal handler reads
};

}  // namespace world
