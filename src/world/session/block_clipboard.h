// A rectangle of tiles taken from a board with their stats, to be put down again on any board
// of any world opened in the same run. The player is never taken: its tile is copied as an
// empty one. A stat that uses another's program (a negative program length) stays bound to
// the copy of that stat when the block holds it, and otherwise carries the program's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/model.h"

namespace world {

// A rectangle of the board, in board columns and rows.
struct BlockArea {
    int left = 1;
    int top = 1;
    int width = 1;
    int height = 1;

    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
    bool contains(int x, int y) const {
        return x >= left && x <= right() && y >= top && y <= bottom();
    }
};

// The rectangle between two corners, in whichever order they are given.
BlockArea areaBetween(int x1, int y1, int x2, int y2);

struct BlockStat {
    StatRecord record;  // its program text included, unless it is bound within the block
    int boundTo = -1;   // the block stat whose program it uses, or -1
};

struct BlockTile {
    uint8_t element = EMPTY;
    uint8_t colour = 0;
    int stat = -1;  // its stat among the block's, or -1
};

struct Block {
    int width = 0;
    int height = 0;
    std::vector<BlockTile> tiles;  // row by row
    std::vector<BlockStat> stats;  // in the order of their slots on the board they came from

    bool empty() const { return tiles.empty(); }
    const BlockTile& at(int column, int row) const {
        return tiles[static_cast<size_t>((row - 1) * width + column - 1)];
    }
};

// The tiles of the area (within the board) and their stats.
Block copyBlock(const Board& board, const BlockArea& area);

// Empties the tiles of the area and removes their stats; the player's tile stays as it is.
void clearBlock(Board& board, const BlockArea& area);

// What a paste came to.
enum class PasteResult {
    PASTED,
    COVERS_PLAYER,   // the block would lie over the player's tile
    TOO_MANY_STATS,  // the board would hold more than 151 stats
};

// Puts the block on the board with its top-left corner at (x, y); what lies beyond the board's
// edge is left out. A refused paste changes nothing. `statsAfter`, when given, receives how
// many stats the board would hold.
PasteResult pasteBlock(Board& board, const Block& block, int x, int y, int* statsAfter = nullptr);

// The block as bytes of a versioned form of this program's own, to be carried across a run of
// the game, and back; nothing from bytes that are not a block of that form, whole and
// consistent (its size within the board, every stat and binding one of its own).
std::string encodeBlock(const Block& block);
std::optional<Block> decodeBlock(std::string_view bytes);

}  // namespace world
