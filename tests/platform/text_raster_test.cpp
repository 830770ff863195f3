// Cells to pixels: glyph bits in the foreground colour, the background, blink and cursor.
#include "platform/text_raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Cell;
using platform::CursorShape;
using platform::FontBytes;
using platform::Page;
using platform::TextCursor;

// The stride between scan lines in the pixel buffer: pixel x of column col on scan line n sits at
// n * LINE + (col - 1) * 8 + x.
constexpr int LINE = platform::SCREEN_COLS * platform::CELL_PIXEL_WIDTH;
constexpr uint8_t DIAGONAL_CODE = 'A';

FontBytes diagonalFont() {
    FontBytes font{};
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line)
        font[DIAGONAL_CODE * platform::GLYPH_HEIGHT + line] =
            static_cast<uint8_t>(0x80 >> (line % 8));
    return font;
}

// The cell's 14 lines as text: the colour number of each pixel in hexadecimal.
std::vector<std::string> cellPixels(const std::vector<uint8_t>& row, int col) {
    std::vector<std::string> lines;
    for (int line = 0; line < platform::GLYPH_HEIGHT; ++line) {
        std::string text;
        for (int x = 0; x < 8; ++x)
            text += row[line * LINE + (col - 1) * 8 + x] < 16
                        ? "0123456789ABCDEF"[row[line * LINE + (col - 1) * 8 + x]]
                        : '?';  // not drawn
        lines.push_back(text);
    }
    return lines;
}

std::vector<uint8_t> rasterise(const Page& page, int row, bool blinkHidden,
                               const TextCursor& cursor = {}) {
    // The buffer starts as 0xEE, which is no colour number, so a pixel that the rasteriser skips
    // comes out as '?' in cellPixels and cannot pass for colour 0.
    std::vector<uint8_t> pixels(platform::ROW_PIXELS, 0xEE);
    platform::rasteriseRow(page, row, diagonalFont(), blinkHidden, cursor, pixels.data());
    return pixels;
}

Page pageWith(int row, int col, Cell cell) {
    Page page{};
    // The other cells are black on black, so stray pixels in a neighbour show as something other
    // than 0.
    page.fill(Cell{' ', 0x00});
    page[(row - 1) * platform::SCREEN_COLS + col - 1] = cell;
    return page;
}

TEST(TextRasterTest, GlyphBitsTakeTheForegroundAndTheRestTheBackground) {
    const auto pixels = rasterise(pageWith(3, 80, Cell{DIAGONAL_CODE, 0x1E}), 3, false);
    const auto lines = cellPixels(pixels, 80);
    EXPECT_EQ(lines[0], "E1111111");
    EXPECT_EQ(lines[1], "1E111111");
    EXPECT_EQ(lines[7], "1111111E");
    EXPECT_EQ(lines[8], "E1111111");
    EXPECT_EQ(cellPixels(pixels, 79)[0], "00000000");
}

TEST(TextRasterTest, BitSevenBlinksTheForegroundNotTheBackgroundIntensity) {
    // Attribute 0xF0 splits into the blink bit, background 7 and foreground 0; taking the whole
    // high half as background would give F instead of 7. In the hidden phase the glyph's pixel
    // falls back to the background.
    const Page page = pageWith(1, 1, Cell{DIAGONAL_CODE, 0xF0});  // blinking black on grey
    EXPECT_EQ(cellPixels(rasterise(page, 1, false), 1)[0], "07777777");
    EXPECT_EQ(cellPixels(rasterise(page, 1, true), 1)[0], "77777777");
    const Page steady = pageWith(1, 1, Cell{DIAGONAL_CODE, 0x70});
    EXPECT_EQ(cellPixels(rasterise(steady, 1, true), 1)[0], "07777777");
}

TEST(TextRasterTest, CursorCoversItsScanLinesInTheForegroundColour) {
    // The cell holds a blank, so the Cs can come from nothing but the cursor, and they must stay
    // in both blink phases although the cell itself blinks.
    const Page page = pageWith(25, 40, Cell{' ', 0x9C});  // blinking light red on blue
    const TextCursor cursor{true, 25, 40, CursorShape{11, 13}};
    for (const bool blinkHidden : {false, true}) {
        const auto lines = cellPixels(rasterise(page, 25, blinkHidden, cursor), 40);
        for (int line = 0; line < platform::GLYPH_HEIGHT; ++line)
            EXPECT_EQ(lines[line], line >= 11 ? "CCCCCCCC" : "11111111") << line;
    }
}

TEST(TextRasterTest, CursorElsewhereHiddenOrEmptyShapeDrawsNothing) {
    const Page page = pageWith(5, 5, Cell{' ', 0x07});
    const TextCursor cursors[] = {
        {false, 5, 5, CursorShape{0, 13}},  // hidden
        {true, 6, 5, CursorShape{0, 13}},   // another row
        {true, 5, 6, CursorShape{0, 13}},   // another column
        {true, 5, 5, CursorShape{9, 3}},    // start below end: no lines
    };
    for (const TextCursor& cursor : cursors)
        for (const std::string& line : cellPixels(rasterise(page, 5, false, cursor), 5))
            EXPECT_EQ(line, "00000000");
}

}  // namespace

namespace {

TEST(TextRasterTest, AColumnSpanDrawsThoseCellsAndLeavesTheRestOfTheRow) {
    Page page{};
    page.fill(Cell{DIAGONAL_CODE, 0x1E});
    std::vector<uint8_t> pixels(platform::ROW_PIXELS, 0xEE);
    // The span counts columns from 1 and includes both ends, so {3, 5} draws three cells.
    platform::rasteriseRow(page, 2, diagonalFont(), false, {}, pixels.data(), {3, 5});
    for (int col = 1; col <= 8; ++col) {
        SCOPED_TRACE(col);
        const bool drawn = col >= 3 && col <= 5;
        EXPECT_EQ(cellPixels(pixels, col)[0], drawn ? "E1111111" : "????????");
        EXPECT_EQ(cellPixels(pixels, col)[13], drawn ? "11111E11" : "????????");
    }
}

}  // namespace
