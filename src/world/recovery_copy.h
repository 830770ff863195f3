// The recovery copy of a world whose changes are not saved yet: the whole world as a world file
// (every board, the open one encoded from memory) in the user's state folder
// (platform/state_folder.h), so that the next start of the editor can offer what a killed or
// crashed editor would have lost. One copy per world file, named after the file and a
// fingerprint of its absolute path, so that worlds of one name in two folders keep two copies.
#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

// The host path of the recovery copy of the world file with this DOS-style name; empty when the
// user has no state folder.
std::string recoveryCopyPath(const std::string& worldFileName);

// The world as its file would be saved now: the header and every board's record in board order,
// the open board's encoded from memory. Nothing, with the reason in `error`, when a board cannot
// be had.
std::optional<std::string> encodeOpenWorld(const Session& s, std::string& error);

// Replaces the copy at `path` (from recoveryCopyPath) with the world, whole or not at all, making
// the state folder when it is missing; font changes not saved yet go beside it as a font
// program of the same name (".COM"). False, with the reason in `error`, when it cannot.
bool writeRecoveryCopy(const Session& s, const std::string& path, std::string& error);

// True when the world file has a recovery copy written after the file was (or at the same
// time), or no file at all.
bool hasNewerRecoveryCopy(const std::string& worldFileName);

// Opens the world file's recovery copy as loadWorld opens a world, messages included, and gives
// the world the world file's name, so that saving it replaces the file; the font kept beside
// the copy becomes the working font, its changes unsaved as they were. True when it opened;
// false, with nothing changed or said, when there is no copy.
bool openRecoveryCopy(platform::Machine& m, Session& s, const std::string& worldFileName);

// Deletes the copy at `path` and the font kept beside it, if there are any.
void removeRecoveryCopy(const std::string& path);

// Removes the temporary files that copy writes cut short by a crash left in the state folder.
void removeInterruptedCopies();

}  // namespace world
