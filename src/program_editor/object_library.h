// The object library: a ready-made object chosen from a library file (.ZZL) in a list that
// previews each object's character in its colour, and placed on the cursor tile.
#pragma once

#include "dialogs/file_selector.h"
#include "platform/machine.h"
#include "world/format/model.h"
#include "world/session/session.h"

namespace program_editor {

// Object library files as the file selector lists them, by their titles.
extern const dialogs::FileKind LIBRARY_FILES;  // "*.ZZL"

// Lets the user choose a library file (those of the current folder, then those installed in
// the data folders) and one of its objects. Returns the object as a stat
// record whose byte 1 holds its colour (libraryRecord), or the empty text when the user
// cancelled the file selector or the list. A file that cannot be read is said so and gives
// the empty text. Enter in a list without objects does nothing.
world::StatRecord pickLibraryObject(platform::Machine& m);

// The main loop's F5: the chosen object becomes an Object tile at the cursor, in its colour,
// with its record attached there. Nothing is offered on the player's tile, nor, with a message,
// when the board has no stat slot left for it; an object too long for the room the board has
// left is refused with a message too. The caller redraws the whole board afterwards.
void libraryCommand(platform::Machine& m, world::Session& s);

}  // namespace program_editor
