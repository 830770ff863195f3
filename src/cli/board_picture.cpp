/*
 * Turns a board into a picture in two stages: boardScreen lays the tiles out as a page of text
 * cells, and drawScreen rasterises that page with a font and enlarges it. pictureFont chooses the
 * font between the world's own and the standard one. Tiles go through the same rules as the
 * editor's renderer.
 */
#include "cli/board_picture.h"

#include <ostream>

#include "board_view/tile_cells/tile_cells.h"
#include "font/glyphs/font_file.h"
#include "platform/text_raster.h"
#include "world/session/world_font_file.h"

namespace cli {

using platform::GLYPH_HEIGHT;
using platform::SCREEN_COLS;
using platform::SCREEN_ROWS;

platform::Page boardScreen(const world::Board& board, const platform::Page* sidebar) {
    platform::Page screen{};
    // The whole page is copied, and the loop then overwrites columns 1 to 60, so only the
    // sidebar's columns remain from it. Tile (60, 25) lands at index 24 * 80 + 59 = 1979.
    if (sidebar) screen = *sidebar;
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y)
        for (int x = 1; x <= world::BOARD_WIDTH; ++x)
            screen[(y - 1) * SCREEN_COLS + (x - 1)] =
                board_view::boardTileCell(board, x, y, board_view::DisplayCharacters{});
    return screen;
}

std::optional<font::Font> pictureFont(const WorldInput& input, const std::string& tool,
                                      std::ostream& err) {
    // Read first because worldFont takes it and because it is the fallback; only its failure
    // leaves the caller without a font.
    const platform::Result<font::Font> standard = font::readStandardFont();
    if (!standard) {
        err << "quillan " << tool << ": " << standard.error().what << "\n";
        return std::nullopt;
    }
    if (std::optional<font::Font> own = world::worldFont(input.world(), *standard)) return own;
    err << "quillan " << tool << ": " << input.path << ": the world's font file "
        << input.world().fontFileName
        << " cannot be read; the boards are drawn in the standard font\n";
    return *standard;
}

// 60 columns at scale 2 give 960 × 700 pixels. columns must not exceed 80, since each scan line
// holds only that many cells.
Picture drawScreen(const platform::Page& screen, const font::Font& font, int columns, int scale) {
    constexpr int ROW_WIDTH = SCREEN_COLS * platform::CELL_PIXEL_WIDTH;
    Picture picture;
    picture.width = columns * platform::CELL_PIXEL_WIDTH * scale;
    picture.height = SCREEN_ROWS * GLYPH_HEIGHT * scale;
    picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    std::vector<uint8_t> row(platform::ROW_PIXELS);
    const platform::TextCursor noCursor{};
    for (int textRow = 1; textRow <= SCREEN_ROWS; ++textRow) {
        platform::rasteriseRow(screen, textRow, font, false, noCursor, row.data());
        for (int line = 0; line < GLYPH_HEIGHT; ++line) {
            const uint8_t* source = row.data() + line * ROW_WIDTH;
            for (int copy = 0; copy < scale; ++copy) {
                const int y = ((textRow - 1) * GLYPH_HEIGHT + line) * scale + copy;
                uint8_t* out = picture.pixels.data() + static_cast<size_t>(y * picture.width);
                // The division repeats each source pixel: at scale 2, x 0 and 1 both read pixel 0.
                for (int x = 0; x < picture.width; ++x) out[x] = source[x / scale];
            }
        }
    }
    return picture;
}

}  // namespace cli
