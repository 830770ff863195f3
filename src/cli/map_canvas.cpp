/*
 * Draws on an RGB picture held in memory: shrunken board pictures, frames, lines, arrows and text.
 * The shapes are built on each other, arrows from lines and lines and frames from filled
 * rectangles, and the pixels drawn end in RgbPicture::set. That one method does the clipping, so
 * shapes may reach over the edges. Colours are 0xRRGGBB, and egaColour makes them from palette
 * numbers.
 */
#include "cli/map_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text_raster.h"

namespace cli {

// A point inside the rectangle comes back unchanged. The rectangle must be at least one pixel each
// way, as std::clamp is undefined when its bounds are crossed.
Point Rect::nearest(Point p) const {
    return {std::clamp(p.x, left, right()), std::clamp(p.y, top, bottom())};
}

// The sides are widened before they are multiplied, so a large picture does not overflow int.
RgbPicture::RgbPicture(int w, int h, uint32_t fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

// Pixels outside are dropped without a word; paste, fillRect and drawText depend on this and test
// no bounds themselves.
void RgbPicture::set(int x, int y, uint32_t rgb) {
    if (x >= 0 && x < width && y >= 0 && y < height)
        pixels[static_cast<size_t>(y * width + x)] = rgb;
}

// Only the low four bits count, so 0x1E gives colour 14 and the index stays within 16 colours.
uint32_t egaColour(int colour) {
    return platform::EGA_PALETTE[static_cast<size_t>(colour & 0x0F)];
}

RgbPicture shrunk(const Picture& picture, int divisor) {
    // Rounded up so that leftover pixels keep a place: a width of 10 with divisor 4 gives 3
    // columns, the last averaged from 2 source columns. The std::min bounds below stop such a
    // block at the edge.
    RgbPicture out((picture.width + divisor - 1) / divisor,
                   (picture.height + divisor - 1) / divisor, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t r = 0, g = 0, b = 0, count = 0;
            for (int sy = y * divisor; sy < std::min((y + 1) * divisor, picture.height); ++sy)
                for (int sx = x * divisor; sx < std::min((x + 1) * divisor, picture.width); ++sx) {
                    const uint32_t rgb = egaColour(picture.at(sx, sy));
                    r += rgb >> 16;
                    g += (rgb >> 8) & 0xFF;
                    b += rgb & 0xFF;
                    ++count;
                }
            // Rounded to the nearest value, so that a block of one colour keeps it exactly.
            const auto mean = [&](uint32_t sum) { return (sum + count / 2) / count; };
            // A mean is at most 255, so the three fit side by side without spilling into one
            // another.
            out.set(x, y, mean(r) << 16 | mean(g) << 8 | mean(b));
        }
    return out;
}

void paste(RgbPicture& canvas, const RgbPicture& source, Point at) {
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) canvas.set(at.x + x, at.y + y, source.at(x, y));
}

// right() and bottom() belong to the rectangle, hence the <= in both loops.
void fillRect(RgbPicture& canvas, const Rect& rect, uint32_t rgb) {
    for (int y = rect.top; y <= rect.bottom(); ++y)
        for (int x = rect.left; x <= rect.right(); ++x) canvas.set(x, y, rgb);
}

// The frame lies wholly outside the rectangle. The top and bottom strips are 2 * t wider so that
// they fill the corners: at left 10, top 10, width 5 and t 2 the top strip starts at (8, 8) and is
// 9 wide.
void drawFrame(RgbPicture& canvas, const Rect& rect, int thickness, uint32_t rgb) {
    const int t = thickness;
    fillRect(canvas, {rect.left - t, rect.top - t, rect.width + 2 * t, t}, rgb);
    fillRect(canvas, {rect.left - t, rect.bottom() + 1, rect.width + 2 * t, t}, rgb);
    fillRect(canvas, {rect.left - t, rect.top, t, rect.height}, rgb);
    fillRect(canvas, {rect.right() + 1, rect.top, t, rect.height}, rgb);
}

// Bresenham's line in whole numbers, for any direction. From (0, 0) to (3, 1) error starts at 2
// and the points are (0, 0), (1, 0), (2, 1) and (3, 1).
void drawLine(RgbPicture& canvas, Point from, Point to, int thickness, uint32_t rgb) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    // Centres the square brush on the point: a thickness of 3 gives -1. An even one has its extra
    // pixel to the right and below, as 2 gives 0.
    const int low = -(thickness - 1) / 2;
    int error = dx + dy;
    for (Point p = from;;) {
        fillRect(canvas, {p.x + low, p.y + low, thickness, thickness}, rgb);
        // Tested after drawing, so a line whose ends are the same still leaves one dot.
        if (p.x == to.x && p.y == to.y) break;
        // Kept in a variable because both tests must see the error as it was before the step in x
        // changes it.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

void drawArrow(RgbPicture& canvas, Point from, Point to, int thickness, uint32_t rgb) {
    drawLine(canvas, from, to, thickness, rgb);
    // The head: two strokes back from the point, at right angles to each other.
    const int head = 3 + 2 * thickness;
    const int backX = to.x > from.x ? -head : to.x < from.x ? head : 0;
    const int backY = to.y > from.y ? -head : to.y < from.y ? head : 0;
    const Point left{to.x + backX + backY, to.y + backY + backX};
    const Point right{to.x + backX - backY, to.y + backY - backX};
    drawLine(canvas, to, left, thickness, rgb);
    drawLine(canvas, to, right, thickness, rgb);
}

void drawText(RgbPicture& canvas, std::string_view cp437, Point at, int colour,
              const font::Font& font) {
    // The text goes through the editor's text raster a screen row at a time, on black; only
    // the text's own colour is copied, so the text stands on whatever is behind it.
    const auto ink = static_cast<uint8_t>(colour & 0x0F);
    constexpr int ROW_WIDTH = platform::SCREEN_COLS * platform::CELL_PIXEL_WIDTH;
    std::vector<uint8_t> row(platform::ROW_PIXELS);
    // Text longer than a screen row is not wrapped: each further part is drawn to the right of the
    // last, at start times the cell width.
    for (size_t start = 0; start < cp437.size(); start += platform::SCREEN_COLS) {
        const std::string_view part = cp437.substr(start, platform::SCREEN_COLS);
        platform::Page page{};
        for (size_t i = 0; i < part.size(); ++i) page[i] = {static_cast<uint8_t>(part[i]), ink};
        platform::rasteriseRow(page, 1, font, false, platform::TextCursor{}, row.data());
        const int left = at.x + static_cast<int>(start) * platform::CELL_PIXEL_WIDTH;
        const int width = static_cast<int>(part.size()) * platform::CELL_PIXEL_WIDTH;
        for (int line = 0; line < platform::GLYPH_HEIGHT; ++line)
            for (int x = 0; x < width; ++x)
                if (row[static_cast<size_t>(line * ROW_WIDTH + x)] == ink)
                    canvas.set(left + x, at.y + line, egaColour(ink));
    }
}

}  // namespace cli
