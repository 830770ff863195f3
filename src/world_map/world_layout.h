// The boards of a world on a grid, as their exits join them: a breadth-first placement from
// the starting board that puts each board's north, south, west and east neighbours above,
// below, left and right of it wherever that cell is still free. What cannot be put there, and
// what no exit from the starting board reaches, goes into further rows below, marked. Pure:
// the map tool and the editor's map screen draw the same layout.
#pragma once

#include <vector>

#include "world_map/board_links.h"

namespace world_map {

// How a board came to its cell.
enum class Placement {
    START,        // the starting board
    BY_EXIT,      // beside a board whose exit leads to it, on the side the exit names
    NO_ROOM,      // an exit leads to it, but the cell on the exit's side was taken: further rows
    NOT_REACHED,  // no chain of exits from the starting board reaches it: further rows
};

// The two placements of boards in the further rows, which the pictures mark.
inline bool isMarked(Placement placement) {
    return placement == Placement::NO_ROOM || placement == Placement::NOT_REACHED;
}

struct PlacedBoard {
    int column = 0;
    int row = 0;
    Placement placement = Placement::START;
};

// What the board an exit leads to says back on the opposite side.
enum class Agreement {
    AGREES,     // its exit leads back
    DISAGREES,  // it leads elsewhere or nowhere
    UNKNOWN,    // the exit leads to a board that is missing or damaged
};

struct ExitLink {
    int from = 0;
    Side side = NORTH;
    int to = 0;
    bool toMissingBoard = false;  // `to` is no board of the world
    Agreement agreement = Agreement::UNKNOWN;
    int back = 0;         // where the exit on the opposite side of `to` leads (0: nowhere)
    bool beside = false;  // `to` is placed next to `from`, on `side`
};

struct PassageLink {
    int from = 0;
    Passage passage;
    bool toMissingBoard = false;
};

struct WorldLayout {
    int columns = 0;
    int rows = 0;
    int start = 0;                      // the board placed first
    std::vector<PlacedBoard> boards;    // by board number
    std::vector<ExitLink> exits;        // every exit of every readable board, board by board
    std::vector<PassageLink> passages;  // every passage, board by board
    std::vector<int> grid;              // board at column + row × columns; −1 for none

    // The board at the cell; −1 for an empty cell or one outside the grid.
    int boardAt(int column, int row) const;
};

// Lays out the boards (by board number) from `start`; a start that names no board is board 0.
// Further rows hold, first, each board whose exit side was taken with what its own exits place
// around it, then each group of boards no exit from the start reaches, each group begun at a
// board no other of them leads to where there is one; they are packed left to right into rows
// as wide as the main part or √boards, whichever is wider.
WorldLayout layOutWorld(const std::vector<BoardLinks>& boards, int start);

}  // namespace world_map
