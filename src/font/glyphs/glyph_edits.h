// What the font editor does to one glyph: pure functions from the glyph before to the glyph
// after. Pixels are (line 0..13 from the top, column 0..7 from the left); column x is bit
// 7 − x of the line's byte.
#pragma once

#include "font/glyphs/font.h"

namespace font {

constexpr int GLYPH_WIDTH = 8;

bool pixelAt(const Glyph& glyph, int line, int column);
Glyph withPixel(Glyph glyph, int line, int column, bool set);
Glyph withPixelToggled(Glyph glyph, int line, int column);

// Every line moves up one, the top line comes back at the bottom; and the other way round.
Glyph rotatedUp(const Glyph& glyph);
Glyph rotatedDown(const Glyph& glyph);
// Every pixel moves one column left, the leftmost comes back at the right; and the other way.
Glyph rotatedLeft(const Glyph& glyph);
Glyph rotatedRight(const Glyph& glyph);

Glyph negative(const Glyph& glyph);  // every pixel inverted
Glyph flipped(const Glyph& glyph);   // upside down
Glyph mirrored(const Glyph& glyph);  // left to right

// A set pixel whose neighbour one line up and one column right is set is cleared.
Glyph trimmedUpRight(const Glyph& glyph);
// A set pixel whose neighbour one line down and one column left is set is cleared.
Glyph trimmedDownLeft(const Glyph& glyph);
// The clear pixels next to a set one (above, below, left or right, inside the glyph) become
// set; the pixels that were set become clear.
Glyph outlined(const Glyph& glyph);

}  // namespace font
