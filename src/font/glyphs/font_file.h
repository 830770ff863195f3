// Font files: "STANDARD.CHR" (the 3584 font bytes) and font programs (a 1442-byte DOS
// loader program, the 3584 font bytes and a zero byte: 5027 bytes).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "font/glyphs/font.h"
#include "platform/result.h"

namespace font {

// Reads "STANDARD.CHR" from the data folders. When it is missing, the failure says so,
// naming the file and where it was looked for.
platform::Result<Font> readStandardFont();
// As readStandardFont, looking in the given folders in order ("." is the current folder).
// Fails when no folder holds it as a regular file or it cannot be read, saying which.
// A file shorter than a font reads as if filled up with bytes of value 26; bytes beyond the
// font are ignored.
platform::Result<Font> readStandardFontFrom(const std::vector<std::string>& folders);
// The font of a font program file: the 3584 bytes before its last byte. Nothing (and no
// change anywhere) when the file is missing, unreadable, not a regular file or shorter
// than 3585 bytes.
std::optional<Font> readFontFile(const std::string& dosName);
// The bytes of a font program file: the loader, the font and a zero byte.
std::string fontProgramBytes(const Font& font);
// Writes a font program file; false when it could not be written. The file is written
// under a temporary name in the same folder and then renamed over the old one, so a
// failure leaves an existing file whole. A folder, a device or a read-only file is
// never replaced.
[[nodiscard]] bool writeFontFile(const std::string& dosName, const Font& font);

}  // namespace font
