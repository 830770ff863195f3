// Flood fill (X): the 4-connected region of tiles equal in element and colour to the one under
// the cursor, plotted with the current pattern.
#pragma once

#include <bitset>
#include <vector>

#include "tools/board_edits/board_area.h"
#include "world/format/model.h"
#include "world/session/session.h"

namespace tools {

// A region's tiles in breadth-first order from the first: each tile's neighbours east, west,
// north and south are listed, in that order, after every tile found before them.
struct Region {
    std::vector<BoardPosition> tiles;
    std::bitset<world::BOARD_CELLS + 1> member;  // by cell number

    bool contains(int x, int y) const {
        return member[static_cast<size_t>(world::tileIndex(x, y))];
    }
    // The smallest rectangle that holds every tile.
    BoardArea boundingBox() const;
};

// The tiles connected to (x, y) through tiles of the same element and colour.
Region floodRegion(const world::Board& board, int x, int y);

// Plots the current pattern, as in draw mode, on every tile of the cursor's region in region
// order. The cursor ends where it was; the caller redraws the board.
void floodFill(world::Session& s);

}  // namespace tools
