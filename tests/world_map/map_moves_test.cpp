// The arrows on the world map: along exits first, else to the nearest board that way.
#include "world_map/map_moves.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace world_map;

// The layout of boards at the given cells (board n at cells[n]), with the exits given.
struct Exit {
    int from;
    Side side;
    int to;
};

WorldLayout layoutOf(const std::vector<std::pair<int, int>>& cells, const std::vector<Exit>& exits,
                     int boardCount) {
    WorldLayout layout;
    for (const auto& [column, row] : cells)
        layout.boards.push_back({column, row, Placement::BY_EXIT});
    for (const Exit& exit : exits) {
        ExitLink link;
        link.from = exit.from;
        link.side = exit.side;
        link.to = exit.to;
        link.toMissingBoard = exit.to >= boardCount;
        layout.exits.push_back(link);
    }
    return layout;
}

struct MoveCase {
    const char* name;
    int from;
    Side side;
    int expected;
};

void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

//   col: 0 1 2 3
//   row 0: 0 1 . 2
//   row 1: . 3 . .
//   row 2: 4 . 6 5
// Board 1's east leads to 5 (placed elsewhere), 3's west to 9 (no such board), 0's south to 2.
WorldLayout sample() {
    return layoutOf({{0, 0}, {1, 0}, {3, 0}, {1, 1}, {0, 2}, {3, 2}, {2, 2}},
                    {{1, EAST, 5}, {3, WEST, 9}, {0, SOUTH, 2}}, 7);
}

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, FollowTheExitOrGoToTheNearestBoardThatWay) {
    EXPECT_EQ(boardToward(sample(), GetParam().from, GetParam().side), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Moves,
    ::testing::Values(MoveCase{"alongAnExitToABoardPlacedElsewhere", 1, EAST, 5},
                      MoveCase{"alongAnExitThatIsNotTheNearestBoard", 0, SOUTH, 2},
                      MoveCase{"anExitToNoBoardIsNoExitAndATieGoesLow", 3, WEST, 0},
                      MoveCase{"theNearestBoardInARow", 0, EAST, 1},
                      MoveCase{"pastAGap", 5, NORTH, 2},
                      MoveCase{"fewerStepsAcrossWinATie", 4, EAST, 6},
                      MoveCase{"nothingThatWayStays", 2, EAST, 2},
                      MoveCase{"nothingAboveTheTopRow", 1, NORTH, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
