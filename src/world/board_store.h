// The board store: one file per board of the open world, each holding the board's
// record exactly as inside a world file. The files live in a private folder made for
// this run, so two editors started in one folder never touch each other's boards.
#pragma once

#include <string>

namespace world {

// "BOARD" + (index + 1) + ".TMP": board 0 is BOARD1.TMP.
std::string storeFileName(int index);

class BoardStore {
public:
    BoardStore() = default;
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    // The host path of board `index`'s file; makes the folder on first use and counts the
    // file as written, so that discardStore removes it.
    std::string pathOf(int index);
    // Deletes every store file written during the run and the folder. Nothing else.
    void discardStore();
    // The private folder, empty until the first file is named.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    int highestWritten_ = 0;  // file number, 1-based
};

}  // namespace world
