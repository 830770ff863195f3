// Glyphs written as pictures in the tests: one text per scan line from the top, "#" for a set
// pixel and "." for a clear one; lines not given are clear.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "font/glyphs/font.h"

namespace glyph_pictures {

inline font::Glyph glyphFrom(std::initializer_list<std::string_view> lines) {
    font::Glyph glyph{};
    int line = 0;
    for (std::string_view text : lines) {
        for (size_t column = 0; column < text.size() && column < 8; ++column)
            if (text[column] == '#') glyph[line] |= static_cast<uint8_t>(0x80 >> column);
        ++line;
    }
    return glyph;
}

// The glyph as 14 lines of "#" and ".", so that a failed comparison shows the shapes.
inline std::string picture(const font::Glyph& glyph) {
    std::string text = "\n";
    for (uint8_t line : glyph) {
        for (int column = 0; column < 8; ++column) text += (line & (0x80 >> column)) ? '#' : '.';
        text += '\n';
    }
    return text;
}

inline font::Glyph fullGlyph() {
    font::Glyph glyph{};
    glyph.fill(0xFF);
    return glyph;
}

}  // namespace glyph_pictures
