/*
 * Finds the connected tiles that match a starting tile, then plots on them. The region is complete
 * before the first plot, so changed tiles cannot alter what matches. The tile list doubles as the
 * search queue, and the member set keeps it free of duplicates.
 */
#include "tools/board_edits/flood_fill.h"

#include <algorithm>

#include "tools/board_edits/plot.h"

namespace tools {

using namespace world;

BoardArea Region::boundingBox() const {
    // Starts inside out so that the first tile sets all four edges; the region must hold at least
    // one tile, as floodRegion's does.
    int left = BOARD_WIDTH, top = BOARD_HEIGHT, right = 1, bottom = 1;
    for (const BoardPosition& tile : tiles) {
        left = std::min(left, tile.x);
        right = std::max(right, tile.x);
        top = std::min(top, tile.y);
        bottom = std::max(bottom, tile.y);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

Region floodRegion(const Board& board, int x, int y) {
    const int start = tileIndex(x, y);
    const uint8_t element = board.element[start];
    const uint8_t colour = board.colour[start];
    Region region;
    region.tiles.push_back({x, y});
    region.member.set(static_cast<size_t>(start));
    // Tiles are examined in the order they were found, so the list is in breadth-first order.
    for (size_t next = 0; next < region.tiles.size(); ++next) {
        // A copy, not a reference: push_back below may move the list's storage.
        const BoardPosition here = region.tiles[next];
        const BoardPosition neighbours[] = {
            {here.x + 1, here.y}, {here.x - 1, here.y}, {here.x, here.y - 1}, {here.x, here.y + 1}};
        for (const BoardPosition& n : neighbours) {
            // Must come before tileIndex, as a neighbour may lie off the board.
            if (n.x < 1 || n.x > BOARD_WIDTH || n.y < 1 || n.y > BOARD_HEIGHT) continue;
            const int cell = tileIndex(n.x, n.y);
            if (region.member[static_cast<size_t>(cell)]) continue;
            if (board.element[cell] != element || board.colour[cell] != colour) continue;
            // Marked when found, not when examined, so a tile reached from two sides is listed
            // once.
            region.member.set(static_cast<size_t>(cell));
            region.tiles.push_back(n);
        }
    }
    return region;
}

void floodFill(Session& s) {
    EditorState& e = s.editor;
    const BoardPosition cursor{e.x, e.y};
    for (const BoardPosition& tile : floodRegion(s.board, e.x, e.y).tiles) {
        e.x = tile.x;
        e.y = tile.y;
        plot(s, true);
    }
    e.x = cursor.x;
    e.y = cursor.y;
}

}  // namespace tools
