// The world's font on the display and beside the world: installed when a world is opened,
// written to its font program when the world is saved. Which file that is, and whether the
// working font has changes to keep, is the session's (world/session/world_font_file.h).
#pragma once

#include <string>

#include "platform/machine.h"
#include "world/session/session.h"
#include "world/session/world_font_file.h"

namespace world {

// Puts the world's font on the display (nothing in compatibility mode):
// - no font name, a name that is not a plain file name, one naming a folder or a device, or
//   a symbolic link leading out of the world file's folder: the standard font;
// - a plain name whose file is missing, unreadable or too short: the working font and the
//   display stay as they were;
// - otherwise the font of that font program file.
// What it read (or the standard font) becomes the saved font (EditorState::savedFont).
void applyWorldFont(platform::Machine& m, Session& s);

// Keeps the font program the world names beside `worldFileName` as the world is saved there:
// written only when there is a font to keep (the working font differs from the saved one),
// never created holding the standard font, and one that changed on disk since it was read,
// or was never read, is replaced only after "NAME exists. Replace it? (Y/N)". A file that is
// not a font program is never replaced (that is said). When the world names no font file,
// unsaved font changes are pointed out instead. False when a font to keep was not written.
[[nodiscard]] bool saveWorldFont(platform::Machine& m, Session& s,
                                 const std::string& worldFileName);

}  // namespace world
