// The board store: every board record of the open world, exactly as inside a world file, kept
// in memory and also in a file of its own in a private folder made for the store. Two
// editors started in one folder never touch each other's boards, and a world being loaded
// fills a store of its own before it replaces the open one.
//
// Memory is what counts, and the files are never read back: they are written in place
// (platform::writeScratchFile), as cheaply as a write goes. A store folder removed while the
// editor runs (by a cleaner of temporary files) or a temporary folder that is missing,
// unwritable or full costs nothing. The folder is made again at the next write, elsewhere when
// the temporary folder cannot take it, and when no folder can be made at all the store goes on
// from memory and says so once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/scratch_folder.h"

namespace world {

// "BOARD" + (index + 1) + ".TMP": board 0 is BOARD1.TMP.
std::string storeFileName(int index);

class BoardStore {
public:
    BoardStore();
    ~BoardStore();
    BoardStore(const BoardStore&) = delete;
    BoardStore& operator=(const BoardStore&) = delete;

    // Keeps the record as board `index`'s and writes it to its file; makes the folder on first
    // use, and again when it is gone or a file of it cannot be written. Fails, with the reason,
    // only for a negative index: a record that no file can take is still kept in memory.
    platform::Status write(int index, std::string_view record);
    // The record last written for board `index`; nothing when none was.
    std::optional<std::string> read(int index) const;
    // The same record as the store holds it, uncopied: shared, and never changed (a write puts
    // a new one in its place), so that it may be written out from another thread while the
    // store goes on. Null when none was written.
    std::shared_ptr<const std::string> record(int index) const;
    // The host path of board `index`'s file; empty while the store has no folder.
    std::string pathOf(int index) const;
    // Takes over the records and files of `staged`, discarding this store's own; `staged` is
    // left empty.
    void replaceWith(BoardStore& staged);
    // Forgets every record, deletes every store file written and the folder. Nothing else.
    // Also done for the files when the program is ended by a signal (platform/exit_cleanup.h).
    void discardStore();
    // The private folder; empty until the first write, and while no folder can be made.
    const std::string& folder() const { return folder_.path(); }
    // Once: the lines of a message saying that no folder could be made for the store and the
    // boards are kept in memory only, while that holds. False when there is nothing to say.
    bool takeNotice(std::vector<std::string>& lines);

private:
    [[nodiscard]] bool moveToNewFolder();
    [[nodiscard]] bool writeFile(int index);

    std::vector<std::shared_ptr<const std::string>> records_;  // by board index
    platform::ScratchFolder folder_;
    enum class Notice { NONE, DUE, GIVEN } notice_ = Notice::NONE;
};

// Removes what earlier runs left behind: the store folders of editors no longer running, and
// the temporary files of interrupted saves (".NAME.ZZT.XXXXXX") older than this run, in the
// current folder and in that of `worldFileName` (a DOS-style name; empty for none).
void removeLeftovers(const std::string& worldFileName);

}  // namespace world
