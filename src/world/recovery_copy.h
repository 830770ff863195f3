// The recovery copies of a world whose changes are not saved yet: the whole world as a world
// file (every board, the open one encoded from memory, the open dialogs' edits included) in the
// user's state folder (platform/state_folder.h), so that the next start of the editor can offer
// what a killed or crashed editor, or one that quit without saving, would have lost.
//
// The copies belong to the file the world was read from (or is to be saved to), whatever name
// the world has now: a world opened only in part, or refused, keeps copies under the file it
// came from. A world started new has copies of the folder it was started in. Each editor keeps
// copies of its own, named with its process id, and holds a lock beside them
// (platform/process_lock.h) for as long as it has the world open: a copy whose lock nobody
// holds was left by an editor that ended, and is the one offered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/result.h"
#include "world/format/world_file.h"
#include "world/session/copy_owner.h"
#include "world/session/session.h"
#include "world/session/unfinished_edit.h"

namespace world {

// The host paths of the copy and the lock of the editor with process id `pid`; empty when the
// user has no state folder.
std::string recoveryCopyPath(const CopyOwner& owner, int pid);
std::string editorLockPath(const CopyOwner& owner, int pid);

struct FoundCopy {
    std::string path;
    int pid = 0;          // of the editor that wrote it; 0 for a copy of an earlier version's
    int64_t written = 0;  // nanoseconds since the epoch
};

// The owner's copies that no running editor keeps (their editor ended, or left the world),
// newest first. The locks such editors left behind are removed on the way. A lock of this
// process's id is taken for one an earlier process of that id left (see copiesToOffer).
std::vector<FoundCopy> abandonedCopies(const CopyOwner& owner);
// The process id of another running editor that has the owner's world open; nothing when none.
std::optional<int> otherEditor(const CopyOwner& owner);
// Whether the copy was written after the owner's world file (a missing file counts as older),
// or at the same moment.
bool isNewerThanWorld(const FoundCopy& copy, const CopyOwner& owner);
// The copies to offer when the owner's world is opened: abandoned and newer than the world
// file, newest first. Called before this editor keeps copies of its own: a lock of this
// process's id then is one an earlier process of that id left.
std::vector<FoundCopy> copiesToOffer(const CopyOwner& owner);

// The session's world with the unfinished edits of the open dialogs put in.
WorldDraft draftOf(const Session& s);
// The draft as its world file would be saved: the header and every board's record in board
// order, the open board's encoded from the draft, the others as the store holds them, uncopied.
// The reason when a board cannot be had.
platform::Result<WorldFileParts> draftFileParts(const WorldDraft& draft, const BoardStore& store);
// The same for the session as it stands, without the dialogs' edits.
platform::Result<WorldFileParts> openWorldFileParts(const Session& s);

// Makes the folder of the copy at `path` when it is missing; the reason when there is no such
// folder to be had.
platform::Status makeCopyFolder(const std::string& path);

// Replaces the copy at `path` with the world file, whole or not at all, making its folder when
// it is missing (makeCopyFolder); `unsavedFont`, font changes not saved yet, goes beside it as a
// font program of the same name (".COM"), and without one an old font beside it goes. `openBoard`,
// the board being edited, goes beside it too (".board", its number), so that the copy opens there.
// The reason when the copy cannot be written. Safe on any one thread at a time (the keeper's
// writer has one of its own).
platform::Status writeRecoveryCopy(const WorldFileParts& world,
                                   const std::optional<font::Font>& unsavedFont,
                                   const std::string& path,
                                   std::optional<int> openBoard = std::nullopt);

// Makes the copy at `from` (and what is kept beside it) the one at `to`. False when there is
// none.
[[nodiscard]] bool moveRecoveryCopy(const std::string& from, const std::string& to);

// Opens the copy at the host path as loadWorld opens a world, messages included, keeping the
// file name the world had before (the one the world file itself opens under) and the files the
// session knows, so that saving it goes where saving the world file's own world would; the
// font kept beside the copy becomes the working font, its changes unsaved as they were, and the
// board it was being edited on is opened (the starting board when that one cannot be). True
// when it opened; false, with nothing changed or said, when there is no copy.
[[nodiscard]] bool openRecoveryCopy(platform::Machine& m, Session& s, const std::string& copyPath);

// Deletes the copy at `path` and what is kept beside it, if there are any.
void removeRecoveryCopy(const std::string& path);

// Removes the temporary files that copy writes cut short by a crash left in the state folder.
void removeInterruptedCopies();

}  // namespace world
