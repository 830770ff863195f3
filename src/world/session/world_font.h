// The font a world brings: a font program file named in its header. The name is outside
// input, so only a plain file name beside the world file is ever opened.
#pragma once

#include <optional>
#include <string>

#include "font/glyphs/font.h"
#include "world/format/model.h"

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

}  // namespace world
