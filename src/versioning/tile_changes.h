// The tiles that differ between two versions of a board, as rectangles: each rectangle holds
// tiles that all became the same tile, with what they were before, so that a filled area or a
// cleared board takes a few lines, not one per tile.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "world/format/model.h"

namespace versioning {

struct Tile {
    uint8_t element = 0;
    uint8_t colour = 0;
    auto operator<=>(const Tile&) const = default;
};

struct TileCount {
    Tile tile;
    int count = 0;
};

struct TileRectangle {
    int left = 0, top = 0, right = 0, bottom = 0;  // board columns and rows, inclusive
    Tile after;
    std::vector<TileCount> before;  // the tiles it replaced, the most frequent first

    int tiles() const { return (right - left + 1) * (bottom - top + 1); }
};

Tile tileAt(const world::Board& board, int x, int y);

// The rectangles covering every tile that differs, in reading order of their top-left corners;
// each grows right, then down, as far as the tiles it takes all changed to the same tile.
std::vector<TileRectangle> changedTiles(const world::Board& before, const world::Board& after);

}  // namespace versioning
