// The picture of a world map: every board's picture on the layout's grid, its number and title
// under it, a frame that says how it was placed, exits as short arrows between neighbours (a
// stub with the board's number where the board it leads to is not beside it), passages as
// lines in their colours from their cells to the boards they lead to, and a legend.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/map_canvas.h"
#include "font/font.h"
#include "world_map/world_layout.h"

namespace cli {

// A board's picture is times / divisor of the screen's 480 × 350 pixels: whole numbers make
// it larger pixel by pixel, a divisor averages blocks of divisor × divisor pixels into one.
struct MapScale {
    int times = 1;
    int divisor = 4;
};

// The size of a board's picture at the scale, rounded up: 120 × 88 at a quarter.
int scaledWidth(MapScale scale);
int scaledHeight(MapScale scale);

struct MapBoard {
    std::string title;                  // code page 437
    std::optional<RgbPicture> picture;  // nothing for a damaged board
};

// Where board `board`'s picture lies in the map of the layout.
Rect boardPictureAt(const world_map::WorldLayout& layout, int board, MapScale scale);

// The colour (0..15) a passage's line is drawn in: its tile's foreground, or its background
// where that is black, or dark grey where both are.
int passageLineColour(uint8_t attribute);

// Draws the map; `boards` by board number, as the layout's. Labels and the legend are in the
// font given (the standard one, so that they read whatever font the world's boards use).
RgbPicture drawWorldMap(const world_map::WorldLayout& layout, const std::vector<MapBoard>& boards,
                        const std::string& heading, MapScale scale, const font::Font& font);

}  // namespace cli
