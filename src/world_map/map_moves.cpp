/*
 * Finds an arrow key's target in two passes: the exit links first, then the nearest placed board
 * on that side.
 */
#include "world_map/map_moves.h"

#include <cstdlib>

namespace world_map {

int boardToward(const WorldLayout& layout, int from, Side side) {
    for (const ExitLink& exit : layout.exits)
        if (exit.from == from && exit.side == side && !exit.toMissingBoard) return exit.to;
    const PlacedBoard& origin = layout.boards[static_cast<size_t>(from)];
    int best = from;
    int bestDistance = 0;
    int bestAcross = 0;
    for (size_t board = 0; board < layout.boards.size(); ++board) {
        const int dx = layout.boards[board].column - origin.column;
        const int dy = layout.boards[board].row - origin.row;
        // Cells towards the side: for WEST a dx of -3 gives 3. `from` itself gives 0 and drops
        // out.
        const int along = dx * columnStep(side) + dy * rowStep(side);
        if (along <= 0) continue;
        const int across = std::abs(columnStep(side) != 0 ? dy : dx);
        const int distance = along + across;
        // best == from means none found yet; the strict comparisons keep the lower number on a
        // tie.
        if (best == from || distance < bestDistance ||
            (distance == bestDistance && across < bestAcross)) {
            best = static_cast<int>(board);
            bestDistance = distance;
            bestAcross = across;
        }
    }
    return best;
}

}  // namespace world_map
