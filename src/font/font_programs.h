// Loading and saving font programs on the user's behalf: a failure is told in a message box
// and changes nothing, in memory or on disk.
#pragma once

#include <string>

#include "dialogs/file_selector.h"
#include "font/glyphs/font.h"
#include "platform/machine.h"

namespace font {

// Font program files as the file selector lists them: only those of a font program's size.
extern const dialogs::FileKind FONT_PROGRAMS;  // "*.COM"

// Reads the font program into `font`. A file that cannot be read as one (missing, not a
// regular file, too short) leaves `font` as it was, says so and returns false.
[[nodiscard]] bool loadFontProgram(platform::Machine& m, const std::string& dosName, Font& font);

// Writes the font as a font program. When that fails it says so and returns false; an old
// file of that name is then kept whole.
[[nodiscard]] bool saveFontProgram(platform::Machine& m, const std::string& dosName,
                                   const Font& font);

}  // namespace font
