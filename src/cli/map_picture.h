// The picture of a world map: every board's picture on the layout's grid, its number and title
// under it, a frame that says how it was placed, exits as short arrows between neighbours (a
// stub with the board's number where the board it leads to is not beside it), passages as
// lines in their colours from their cells to the boards they lead to, and a legend.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/map_canvas.h"
#include "font/glyphs/font.h"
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
// Board `board` as the map shows it, asked for one board at a time so that the map holds no
// more than one board's picture beside its own.
using MapBoardSource = std::function<MapBoard(int board)>;

// The most pixels a map may have (400 MB in RGB): a world of 201 boards at --scale 1 has under
// 50 million.
constexpr long long MAX_MAP_PIXELS = 100'000'000;

// The size of the map's picture, known before any of it is drawn.
struct PictureSize {
    long long width = 0;
    long long height = 0;
};
PictureSize mapPictureSize(const world_map::WorldLayout& layout, const std::string& heading,
                           MapScale scale);

// Where board `board`'s picture lies in the map of the layout.
Rect boardPictureAt(const world_map::WorldLayout& layout, int board, MapScale scale);

// The colour (0..15) a passage's line is drawn in: its tile's foreground, or its background
// where that is black, or dark grey where both are.
int passageLineColour(uint8_t attribute);

// Draws the map of the layout's boards, each from `boards`. Labels and the legend are in the
// font given (the standard one, so that they read whatever font the world's boards use).
RgbPicture drawWorldMap(const world_map::WorldLayout& layout, const MapBoardSource& boards,
                        const std::string& heading, MapScale scale, const font::Font& font);

}  // namespace cli
