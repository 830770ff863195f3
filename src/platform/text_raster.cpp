/*
 * Turns a row of text cells into colour numbers, cell by cell, leaving the pixels of columns
 * outside the span untouched.
 */
#include "platform/text_raster.h"

#include <algorithm>

namespace platform {

void rasteriseRow(const Page& page, int row, const FontBytes& glyphs, bool blinkHidden,
                  const TextCursor& cursor, uint8_t* out, ColumnSpan columns) {
    constexpr int LINE_PIXELS = SCREEN_COLS * CELL_PIXEL_WIDTH;
    // Clamping keeps a span that reaches past the screen inside the row; a default ColumnSpan,
    // with its first column beyond its last, draws nothing.
    for (int col = std::max(columns.first, 1); col <= std::min(columns.last, SCREEN_COLS); ++col) {
        const Cell& cell = page[(row - 1) * SCREEN_COLS + (col - 1)];
        const auto fg = static_cast<uint8_t>(foregroundColour(cell.attr));
        const auto bg = static_cast<uint8_t>(backgroundColour(cell.attr));
        const bool glyphHidden = blinkHidden && blinks(cell.attr);
        const bool hasCursor = cursor.visible && cursor.row == row && cursor.col == col;
        const uint8_t* glyph = glyphs.data() + cell.ch * GLYPH_HEIGHT;
        for (int line = 0; line < GLYPH_HEIGHT; ++line) {
            uint8_t bits = glyphHidden ? 0 : glyph[line];
            // The cursor covers its scan lines in the cell's foreground colour, blink or not.
            if (hasCursor && line >= cursor.shape.top && line <= cursor.shape.bottom) bits = 0xFF;
            // Cells lie side by side in each scan line, so column 3 starts 16 pixels in. The
            // glyph's highest bit is its leftmost pixel.
            uint8_t* pixel = out + line * LINE_PIXELS + (col - 1) * CELL_PIXEL_WIDTH;
            for (int x = 0; x < CELL_PIXEL_WIDTH; ++x) pixel[x] = (bits & (0x80 >> x)) ? fg : bg;
        }
    }
}

}  // namespace platform
