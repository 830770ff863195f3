// The font a world brings: a font program file named in its header. The name is outside
// input, so only a plain file name beside the world file is ever opened. What the session knows
// of that file (EditorState::savedFont) tells whether the working font has changes to keep.
#pragma once

#include <optional>
#include <string>

#include "font/glyphs/font.h"
#include "world/format/model.h"
#include "world/session/session.h"

namespace world {

// The DOS-style name of the world's font file: the world file's folder and the font name.
// Nothing when the name is empty or is not a plain file name (a folder separator, "." or
// "..").
std::optional<std::string> worldFontFile(const std::string& worldFileName,
                                         const std::string& fontFileName);

// The font the world brings: the standard font for no font name, a name that is not a plain
// file name, one naming a folder or a device, or a symbolic link leading out of the world
// file's folder; nothing when its font program file is named but missing, unreadable or too
// short; otherwise the font of that file. Needs no display: the command-line tools use it too.
std::optional<font::Font> worldFont(const World& world, const font::Font& standardFont);

// Where a font program is named, which tells font programs apart; empty for none.
std::string fontProgramPath(const std::optional<std::string>& dosName);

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

}  // namespace world
