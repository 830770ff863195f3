// The picture a map is drawn on: RGB pixels, boards' pictures set into it, and the few shapes
// a map needs (frames, lines, arrows, text in the font the editor draws with).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cli/board_picture.h"
#include "font/glyphs/font.h"

namespace cli {

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
    // The point of the rectangle nearest to `p`.
    Point nearest(Point p) const;
};

// Pixels as 0xRRGGBB, row by row. Drawing outside the picture is clipped.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    RgbPicture() = default;
    RgbPicture(int w, int h, uint32_t fill);
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    void set(int x, int y, uint32_t rgb);
};

// The EGA colour of a colour number 0..15 as 0xRRGGBB.
uint32_t egaColour(int colour);

// The board's picture (colour numbers) at 1/`divisor` of its size: each pixel the average of
// a divisor × divisor block, blocks cut short at the right and bottom edges averaging what
// they hold. A divisor of 1 gives the colours as they are.
RgbPicture shrunk(const Picture& picture, int divisor);

// Copies `source` with its top-left corner at `at`.
void paste(RgbPicture& canvas, const RgbPicture& source, Point at);
void fillRect(RgbPicture& canvas, const Rect& rect, uint32_t rgb);
// A frame `thickness` pixels wide just outside the rectangle.
void drawFrame(RgbPicture& canvas, const Rect& rect, int thickness, uint32_t rgb);
// A straight line, `thickness` pixels wide.
void drawLine(RgbPicture& canvas, Point from, Point to, int thickness, uint32_t rgb);
// A line with an arrowhead at `to`; it goes across or down (from and to share x or y).
void drawArrow(RgbPicture& canvas, Point from, Point to, int thickness, uint32_t rgb);
// Code page 437 text in the font, 8 × 14 pixels a character, its top-left corner at `at`, in
// the colour (1..15) over what is there.
void drawText(RgbPicture& canvas, std::string_view cp437, Point at, int colour,
              const font::Font& font);

}  // namespace cli
