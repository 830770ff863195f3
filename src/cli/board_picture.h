// A board as a picture: its tiles as the editor draws them, optionally beside the editor's
// sidebar, turned into EGA pixels with a font. Blinking cells show in their visible phase.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/world_input.h"
#include "font/glyphs/font.h"
#include "platform/text_display.h"
#include "world/format/model.h"

namespace cli {

constexpr int BOARD_PICTURE_WIDTH = 480;  // 60 columns of 8 pixels
constexpr int PICTURE_HEIGHT = 350;       // 25 rows of 14 scan lines
constexpr int MAX_SCALE = 8;

// Pixels as colour numbers 0..15, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// The screen the editor shows for the board, with the default display characters: the board
// in columns 1..60, and columns 61..80 taken from `sidebar` when there is one (blank otherwise).
platform::Page boardScreen(const world::Board& board, const platform::Page* sidebar);

// The font the editor would show the world in: its own when it names one that can be read
// (else the standard font, with a warning on `err`). Nothing, with the reason on `err`, when
// the standard font cannot be read. Messages begin "quillan TOOL:".
std::optional<font::Font> pictureFont(const WorldInput& input, const std::string& tool,
                                      std::ostream& err);

// The screen's first `columns` columns (60 or 80) in the font, each pixel `scale` × `scale`.
Picture drawScreen(const platform::Page& screen, const font::Font& font, int columns, int scale);

}  // namespace cli
