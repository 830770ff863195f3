#include "font/glyphs/glyph_edits.h"

#include <algorithm>

namespace font {

namespace {

constexpr int LINES = platform::GLYPH_HEIGHT;

uint8_t bitOf(int column) {
    return static_cast<uint8_t>(0x80 >> column);
}

uint8_t reversedBits(uint8_t line) {
    uint8_t reversed = 0;
    for (int column = 0; column < GLYPH_WIDTH; ++column)
        if (line & bitOf(column)) reversed |= bitOf(GLYPH_WIDTH - 1 - column);
    return reversed;
}

// The glyph with every line replaced by `change` of it.
template <typename Change>
Glyph eachLine(const Glyph& glyph, Change change) {
    Glyph result{};
    for (int line = 0; line < LINES; ++line)
        result[line] = static_cast<uint8_t>(change(glyph[line]));
    return result;
}

// The lines of the glyph with each line's neighbour `step` lines away (0 past either end),
// its pixels shifted by `columns` (left when positive, bits falling off the line dropped).
Glyph neighbours(const Glyph& glyph, int step, int columns) {
    Glyph result{};
    for (int line = 0; line < LINES; ++line) {
        const int from = line + step;
        if (from < 0 || from >= LINES) continue;
        const int shifted = columns >= 0 ? glyph[from] << columns : glyph[from] >> -columns;
        result[line] = static_cast<uint8_t>(shifted);
    }
    return result;
}

}  // namespace

bool pixelAt(const Glyph& glyph, int line, int column) {
    return (glyph[line] & bitOf(column)) != 0;
}

Glyph withPixel(Glyph glyph, int line, int column, bool set) {
    if (set)
        glyph[line] |= bitOf(column);
    else
        glyph[line] &= static_cast<uint8_t>(~bitOf(column));
    return glyph;
}

Glyph withPixelToggled(Glyph glyph, int line, int column) {
    glyph[line] ^= bitOf(column);
    return glyph;
}

Glyph rotatedUp(const Glyph& glyph) {
    Glyph result = glyph;
    std::rotate(result.begin(), result.begin() + 1, result.end());
    return result;
}

Glyph rotatedDown(const Glyph& glyph) {
    Glyph result = glyph;
    std::rotate(result.begin(), result.end() - 1, result.end());
    return result;
}

Glyph rotatedLeft(const Glyph& glyph) {
    return eachLine(glyph, [](uint8_t line) { return (line << 1) | (line >> 7); });
}

Glyph rotatedRight(const Glyph& glyph) {
    return eachLine(glyph, [](uint8_t line) { return (line >> 1) | (line << 7); });
}

Glyph negative(const Glyph& glyph) {
    return eachLine(glyph, [](uint8_t line) { return line ^ 0xFF; });
}

Glyph flipped(const Glyph& glyph) {
    Glyph result = glyph;
    std::reverse(result.begin(), result.end());
    return result;
}

Glyph mirrored(const Glyph& glyph) {
    return eachLine(glyph, reversedBits);
}

// The neighbour up and right of pixel (y, x) is (y − 1, x + 1): line y − 1 shifted one column
// left lines its pixel x + 1 up with x. Line 0 has no line above, and the rightmost column
// has nothing to its right, which the shift leaves clear.
Glyph trimmedUpRight(const Glyph& glyph) {
    const Glyph upRight = neighbours(glyph, -1, 1);
    Glyph result{};
    for (int line = 0; line < LINES; ++line)
        result[line] = static_cast<uint8_t>(glyph[line] & ~upRight[line]);
    return result;
}

Glyph trimmedDownLeft(const Glyph& glyph) {
    const Glyph downLeft = neighbours(glyph, 1, -1);
    Glyph result{};
    for (int line = 0; line < LINES; ++line)
        result[line] = static_cast<uint8_t>(glyph[line] & ~downLeft[line]);
    return result;
}

Glyph outlined(const Glyph& glyph) {
    const Glyph above = neighbours(glyph, -1, 0);
    const Glyph below = neighbours(glyph, 1, 0);
    const Glyph right = neighbours(glyph, 0, 1);  // each pixel's right-hand neighbour
    const Glyph left = neighbours(glyph, 0, -1);
    Glyph result{};
    for (int line = 0; line < LINES; ++line)
        result[line] = static_cast<uint8_t>((above[line] | below[line] | right[line] | left[line]) &
                                            ~glyph[line]);
    return result;
}

}  // namespace font
