// Text cells to pixels: the sixteen EGA colours, glyphs 8 pixels wide and 14 high, the
// blink of attribute bit 7 and the text cursor's scan lines. Pixels are colour numbers
// 0..15, one byte each, so the window maps them to its own pixel format once per colour.
#pragma once

#include <array>
#include <cstdint>

#include "platform/text_display.h"

namespace platform {

constexpr int CELL_PIXEL_WIDTH = 8;
constexpr int ROW_PIXELS = SCREEN_COLS * CELL_PIXEL_WIDTH * GLYPH_HEIGHT;  // one text row

// The EGA text palette as 0xRRGGBB, by colour number.
constexpr std::array<uint32_t, 16> EGA_PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Columns first..last (1-based) of a text row; none when first > last.
struct ColumnSpan {
    int first = SCREEN_COLS + 1;
    int last = 0;
    bool empty() const { return first > last; }
    void cover(int col) {
        first = first < col ? first : col;
        last = last > col ? last : col;
    }
    bool operator==(const ColumnSpan&) const = default;
};
constexpr ColumnSpan WHOLE_ROW{1, SCREEN_COLS};

// Draws the columns of text row `row` (1..25) of the page into `out`, which holds the whole
// row: 14 lines of 640 colour numbers. `blinkHidden`: the phase in which blinking characters
// show only their background; `cursor.visible` is false while the cursor is hidden or in the
// dark half of its blink.
void rasteriseRow(const Page& page, int row, const FontBytes& glyphs, bool blinkHidden,
                  const TextCursor& cursor, uint8_t* out, ColumnSpan columns = WHOLE_ROW);

}  // namespace platform
