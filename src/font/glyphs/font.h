// The screen font: 256 glyphs of 14 scan lines, bit 7 of each byte the leftmost pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/text_display.h"

namespace font {

using Font = platform::FontBytes;  // glyph of code c at bytes 14c .. 14c + 13
using Glyph = platform::IntIndexed<uint8_t, platform::GLYPH_HEIGHT>;

// A font program file: the loader program, the font and a zero byte. Its size, 5027, is
// what tells font programs from other .COM files.
constexpr size_t LOADER_SIZE = 1442;
constexpr size_t FONT_PROGRAM_SIZE = LOADER_SIZE + platform::FONT_BYTES + 1;

inline Glyph glyphOf(int code, const Font& font) {
    Glyph glyph{};
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line)
        glyph[line] = font[code * platform::GLYPH_HEIGHT + line];
    return glyph;
}

}  // namespace font
