/*
 * Finds changed tiles by scanning the board row by row and growing a rectangle from each one not
 * yet taken. A shared map of covered cells keeps the rectangles from overlapping, so every changed
 * tile is counted once.
 */
#include "versioning/tile_changes.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/int_indexed.h"

namespace versioning {

Tile tileAt(const world::Board& board, int x, int y) {
    const int cell = world::tileIndex(x, y);
    return {board.element[cell], board.colour[cell]};
}

std::vector<TileRectangle> changedTiles(const world::Board& before, const world::Board& after) {
    platform::IntIndexed<bool, world::BOARD_CELLS + 1> covered{};
    // A cell can join a rectangle only if it is not taken, really changed, and became `to`. A tile
    // that already was `to` before therefore stops the growth.
    const auto open = [&](int x, int y, Tile to) {
        const int cell = world::tileIndex(x, y);
        return !covered[cell] && tileAt(before, x, y) != tileAt(after, x, y) &&
               tileAt(after, x, y) == to;
    };
    std::vector<TileRectangle> rectangles;
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y) {
        for (int x = 1; x <= world::BOARD_WIDTH; ++x) {
            const Tile to = tileAt(after, x, y);
            if (!open(x, y, to)) continue;
            TileRectangle rectangle{x, y, x, y, to, {}};
            while (rectangle.right < world::BOARD_WIDTH && open(rectangle.right + 1, y, to))
                ++rectangle.right;
            // The width is settled before any row is added, and a row joins only in full. If
            // columns 5 to 7 changed in row 2 but only 5 and 6 in row 3, the result is one
            // rectangle of three tiles and another of two.
            const auto rowOpen = [&](int row) {
                for (int column = rectangle.left; column <= rectangle.right; ++column)
                    if (!open(column, row, to)) return false;
                return true;
            };
            while (rectangle.bottom < world::BOARD_HEIGHT && rowOpen(rectangle.bottom + 1))
                ++rectangle.bottom;
            std::map<Tile, int> was;
            for (int row = rectangle.top; row <= rectangle.bottom; ++row) {
                for (int column = rectangle.left; column <= rectangle.right; ++column) {
                    covered[world::tileIndex(column, row)] = true;
                    ++was[tileAt(before, column, row)];
                }
            }
            for (const auto& [tile, count] : was) rectangle.before.push_back({tile, count});
            // The map lists tiles by element, then colour, and the stable sort keeps that order
            // among equal counts, so the same boards give the same list each time.
            std::stable_sort(
                rectangle.before.begin(), rectangle.before.end(),
                [](const TileCount& a, const TileCount& b) { return a.count > b.count; });
            rectangles.push_back(std::move(rectangle));
        }
    }
    return rectangles;
}

}  // namespace versioning
