// The font a world brings: a font program file named in its header. The name is outside
// input, so only a plain file name beside the world file is ever opened.
#pragma once

#include <optional>
#include <string>

#include "font/font.h"
#include "platform/machine.h"
#include "world/session.h"

namespace world {

// The DOS-style name of the world's font file: the world file's folder and the font name.
// Nothing when the name is empty or is not a plain file name (a folder separator, "." or
// "..").
std::optional<std::string> worldFontFile(const std::string& worldFileName,
                                         const std::string& fontFileName);

// The font the world brings, by the rules below; nothing when its font program file is named
// but missing, unreadable or too short. Needs no display: the command-line tools use it too.
std::optional<font::Font> worldFont(const World& world, const font::Font& standardFont);

// Puts the world's font on the display (nothing in compatibility mode):
// - no font name, a name that is not a plain file name, one naming a folder or a device, or
//   a symbolic link leading out of the world file's folder: the standard font;
// - a plain name whose file is missing, unreadable or too short: the working font and the
//   display stay as they were;
// - otherwise the font of that font program file.
// What it read (or the standard font) becomes the saved font (EditorState::savedFont).
void applyWorldFont(platform::Machine& m, Session& s);

// True while the working font differs from the font the world shows when it is opened again
// (glyph edits, a font loaded in the font editor, a font chosen in W that its folder lacks):
// what saving the world alone would lose.
bool fontHasUnsavedChanges(const Session& s);

// After W changed the world's font file name to the font just read from that name in the
// current folder: the saved font is that font when the file is the world's own font program
// (the world is in the current folder), the standard font otherwise.
void followChosenFontFile(Session& s);

// After the font editor: a font program of the world that holds the working font (the editor
// saved it there) is in step with it.
void noteFontProgramContents(Session& s);

// Keeps the font program the world names beside `worldFileName` as the world is saved there:
// written only when there is a font to keep (the working font differs from the saved one),
// never created holding the standard font, and one that changed on disk since it was read,
// or was never read, is replaced only after "NAME exists. Replace it? (Y/N)". A file that is
// not a font program is never replaced (that is said). When the world names no font file,
// unsaved font changes are pointed out instead. False when a font to keep was not written.
bool saveWorldFont(platform::Machine& m, Session& s, const std::string& worldFileName);

}  // namespace world
