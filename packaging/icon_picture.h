// The program's icon: a glyph of the standard font, as the editor draws it, enlarged on a
// square of its background colour. The desktop's icon sizes are drawn from the font at build
// time, so no picture is kept in the source tree.
#pragma once

#include <cstdint>
#include <optional>

#include "cli/board_picture.h"
#include "font/glyphs/font.h"

namespace packaging {

// The player of the game: a white face on blue.
constexpr uint8_t ICON_CHARACTER = 2;
constexpr uint8_t ICON_ATTRIBUTE = 0x1F;

// The bounds of a glyph's lit pixels within its 8 × 14 cell.
struct InkBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The glyph of `character` as the editor's raster draws it in `attribute`: 8 × 14 colour
// numbers.
cli::Picture glyphCell(const font::Font& font, uint8_t character, uint8_t attribute);

// Where the glyph's foreground pixels lie in its cell; nothing for a glyph with none.
std::optional<InkBox> inkBox(const cli::Picture& cell, uint8_t foreground);

// A `size` × `size` picture of the cell's background colour with the glyph's lit part in the
// middle, each pixel repeated by the largest whole factor that leaves an eighth of the side
// clear. Nothing for a glyph with no lit pixel.
std::optional<cli::Picture> iconPicture(const font::Font& font, int size);

}  // namespace packaging
