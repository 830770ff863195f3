// The rules of one board's structure: its size, exits, player, stats and passages.
#pragma once

#include <set>
#include <vector>

#include "world_check/board_programs.h"
#include "world_check/world_check.h"

namespace world_check {

// What the board rules know of the whole world.
struct WorldShape {
    int boardCount = 0;      // boards read
    int declaredBoards = 0;  // boards the header counts, at least boardCount
    bool startsOnTitle = false;
    // For each board read, the colours of its passage tiles; nothing for a damaged board.
    std::vector<std::optional<std::set<uint8_t>>> passageColours;
};

WorldShape shapeOf(const WorldToCheck& world);

// The findings of the board's structure; `leadsTo` gets the boards its exits and passages
// lead to.
void checkBoardRules(BoardFindings& out, const world::Board& board, const WorldShape& shape,
                     std::set<int>& leadsTo);

// "board 5, which the world does not have (it has boards 0 to 3)".
std::string lacksBoard(int target, int boardCount);

}  // namespace world_check
