// The layout of a world's boards: a table of small worlds with the cell each board must take,
// how it came there and the exits that do not lead back; then what holds for any layout.
#include "world_map/world_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace world_map;
using ::testing::ElementsAreArray;

// A world of `count` boards without exits or passages, all readable.
std::vector<BoardLinks> boardsOf(int count) {
    BoardLinks readable;
    readable.readable = true;
    return std::vector<BoardLinks>(static_cast<size_t>(count), readable);
}

void oneWay(std::vector<BoardLinks>& boards, int from, Side side, int to) {
    boards[static_cast<size_t>(from)].exits[side] = static_cast<uint8_t>(to);
}

void join(std::vector<BoardLinks>& boards, int a, Side side, int b) {
    oneWay(boards, a, side, b);
    oneWay(boards, b, opposite(side), a);
}

struct Cell {
    int column, row;
    Placement placement;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& c) {
    constexpr const char* NAMES[] = {"START", "BY_EXIT", "NO_ROOM", "NOT_REACHED"};
    return out << "(" << c.column << ", " << c.row << ") " << NAMES[static_cast<int>(c.placement)];
}

struct Disagreement {
    int from;
    Side side;
    int back;
    bool operator==(const Disagreement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Disagreement& d) {
    return out << d.from << " " << sideName(d.side) << " (back: " << d.back << ")";
}

struct LayoutCase {
    const char* name;
    std::vector<BoardLinks> boards;
    int start;
    std::vector<Cell> cells;  // by board number
    int columns, rows;
    std::vector<Disagreement> disagreements = {};
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Placement S = Placement::START;
constexpr Placement E = Placement::BY_EXIT;
constexpr Placement R = Placement::NO_ROOM;
constexpr Placement U = Placement::NOT_REACHED;

// Board 0 is the title screen in every world here: no exit can lead to it (0 is no exit).
std::vector<BoardLinks> chain() {  // 1 - 2 - 3 from west to east, 4 below 3
    std::vector<BoardLinks> boards = boardsOf(5);
    join(boards, 1, EAST, 2);
    join(boards, 2, EAST, 3);
    join(boards, 3, SOUTH, 4);
    return boards;
}

std::vector<BoardLinks> grid() {  // 1..9 as 3 × 3, row by row, every neighbour joined
    std::vector<BoardLinks> boards = boardsOf(10);
    for (int b = 1; b <= 9; ++b) {
        if ((b - 1) % 3 < 2) join(boards, b, EAST, b + 1);
        if (b <= 6) join(boards, b, SOUTH, b + 3);
    }
    return boards;
}

std::vector<BoardLinks> square() {  // 1 east 2 south 3 west 4 north 1: a cycle that closes
    std::vector<BoardLinks> boards = boardsOf(5);
    join(boards, 1, EAST, 2);
    join(boards, 2, SOUTH, 3);
    join(boards, 3, WEST, 4);
    join(boards, 4, NORTH, 1);
    return boards;
}

std::vector<BoardLinks> ring() {  // east leads on round 1, 2, 3 and back to 1
    std::vector<BoardLinks> boards = boardsOf(4);
    join(boards, 1, EAST, 2);
    join(boards, 2, EAST, 3);
    join(boards, 3, EAST, 1);
    return boards;
}

std::vector<BoardLinks> passageOnly() {  // 1 leads east to 2, whose passage leads to 3
    std::vector<BoardLinks> boards = boardsOf(4);
    join(boards, 1, EAST, 2);
    boards[2].passages.push_back({5, 5, 0x0F, 3});
    return boards;
}

// 1's south leads to 4 and 4's east to 5, but 4's north and 5's west do not lead back: 5's
// west leads to 3, where 4 already is.
std::vector<BoardLinks> disagreeing() {
    std::vector<BoardLinks> boards = boardsOf(6);
    join(boards, 1, EAST, 2);
    oneWay(boards, 1, SOUTH, 4);
    oneWay(boards, 4, EAST, 5);
    oneWay(boards, 5, WEST, 3);
    return boards;
}

std::vector<BoardLinks> noRoom() {  // 3's east and 2's south both lead below 2
    std::vector<BoardLinks> boards = boardsOf(6);
    join(boards, 1, EAST, 2);
    join(boards, 1, SOUTH, 3);
    join(boards, 3, EAST, 4);
    join(boards, 2, SOUTH, 5);
    return boards;
}

std::vector<BoardLinks> unreachedChain() {  // 1 and 2 alone; 5 leads west to 4, 4 to 3
    std::vector<BoardLinks> boards = boardsOf(6);
    oneWay(boards, 5, WEST, 4);
    oneWay(boards, 4, WEST, 3);
    return boards;
}

std::vector<BoardLinks> damagedAndMissing() {  // 1's east leads to the damaged 2, north to 9
    std::vector<BoardLinks> boards = boardsOf(3);
    oneWay(boards, 1, EAST, 2);
    oneWay(boards, 1, NORTH, 9);
    boards[2] = BoardLinks{};
    return boards;
}

std::vector<LayoutCase> layoutCases() {
    return {
        {"aChain", chain(), 1, {{0, 2, U}, {0, 0, S}, {1, 0, E}, {2, 0, E}, {2, 1, E}}, 3, 3},
        {"aGrid",
         grid(),
         5,
         {{0, 3, U},
          {0, 0, E},
          {1, 0, E},
          {2, 0, E},
          {0, 1, E},
          {1, 1, S},
          {2, 1, E},
          {0, 2, E},
          {1, 2, E},
          {2, 2, E}},
         3,
         4},
        {"aCycleThatClosesOnTheGrid",
         square(),
         1,
         {{0, 2, U}, {0, 0, S}, {1, 0, E}, {1, 1, E}, {0, 1, E}},
         2,
         3},
        {"aCycleThatCannotClose", ring(), 1, {{0, 1, U}, {1, 0, S}, {2, 0, E}, {0, 0, E}}, 3, 2},
        {"aBoardReachedOnlyByAPassage",
         passageOnly(),
         1,
         {{0, 1, U}, {0, 0, S}, {1, 0, E}, {1, 1, U}},
         2,
         2},
        {"disagreeingExits",
         disagreeing(),
         1,
         {{1, 2, U}, {0, 0, S}, {1, 0, E}, {0, 2, R}, {0, 1, E}, {1, 1, E}},
         2,
         3,
         {{1, SOUTH, 0}, {4, EAST, 3}, {5, WEST, 0}}},
        {"aSideAlreadyTaken",
         noRoom(),
         1,
         {{1, 2, U}, {0, 0, S}, {1, 0, E}, {0, 1, E}, {1, 1, E}, {0, 2, R}},
         2,
         3},
        {"aChainNoExitFromTheStartReaches",
         unreachedChain(),
         1,
         {{0, 1, U}, {0, 0, S}, {1, 1, U}, {0, 2, U}, {1, 2, U}, {2, 2, U}},
         3,
         3,
         {{4, WEST, 0}, {5, WEST, 0}}},
        {"aDamagedBoardAndAMissingOne",
         damagedAndMissing(),
         1,
         {{0, 1, U}, {0, 0, S}, {1, 0, E}},
         2,
         2},
    };
}

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PutsEachBoardWhereItsExitsSayOrInTheFurtherRows) {
    const LayoutCase& c = GetParam();
    const WorldLayout layout = layOutWorld(c.boards, c.start);
    std::vector<Cell> cells;
    for (const PlacedBoard& b : layout.boards) cells.push_back({b.column, b.row, b.placement});
    EXPECT_THAT(cells, ElementsAreArray(c.cells));
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    std::vector<Disagreement> disagreements;
    for (const ExitLink& exit : layout.exits)
        if (exit.agreement == Agreement::DISAGREES)
            disagreements.push_back({exit.from, exit.side, exit.back});
    EXPECT_THAT(disagreements, ElementsAreArray(c.disagreements));
}

INSTANTIATE_TEST_SUITE_P(Worlds, Layout, ::testing::ValuesIn(layoutCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What every layout keeps: one cell per board and one board per cell, every exit once with
// `beside` true exactly where its board stands on its side, every passage once.
void expectConsistent(const std::vector<BoardLinks>& boards, const WorldLayout& layout) {
    const int count = static_cast<int>(boards.size());
    ASSERT_EQ(layout.boards.size(), boards.size());
    std::set<std::pair<int, int>> cells;
    for (int b = 0; b < count; ++b) {
        const PlacedBoard& placed = layout.boards[static_cast<size_t>(b)];
        EXPECT_TRUE(cells.insert({placed.column, placed.row}).second) << "board " << b;
        EXPECT_EQ(layout.boardAt(placed.column, placed.row), b);
    }
    EXPECT_EQ(static_cast<int>(cells.size()), count);
    EXPECT_EQ(layout.boardAt(-1, 0), -1);
    EXPECT_EQ(layout.boardAt(layout.columns, 0), -1);
    size_t exits = 0;
    size_t passages = 0;
    for (const BoardLinks& links : boards) {
        for (const Side side : SIDES) exits += links.readable && links.exit(side) != 0;
        passages += links.readable ? links.passages.size() : 0;
    }
    EXPECT_EQ(layout.exits.size(), exits);
    EXPECT_EQ(layout.passages.size(), passages);
    for (const ExitLink& exit : layout.exits) {
        if (exit.toMissingBoard) continue;
        const PlacedBoard& from = layout.boards[static_cast<size_t>(exit.from)];
        EXPECT_EQ(exit.beside, layout.boardAt(from.column + columnStep(exit.side),
                                              from.row + rowStep(exit.side)) == exit.to);
    }
}

TEST_P(Layout, IsConsistent) {
    expectConsistent(GetParam().boards, layOutWorld(GetParam().boards, GetParam().start));
}

TEST(LayoutLinks, SayWhatEachExitAndPassageLeadsTo) {
    std::vector<BoardLinks> boards = damagedAndMissing();
    boards[1].passages = {{3, 4, 0x1D, 0}, {6, 7, 0x0E, 200}};
    const WorldLayout layout = layOutWorld(boards, 1);
    ASSERT_EQ(layout.exits.size(), 2u);
    EXPECT_EQ(layout.exits[0].side, NORTH);
    EXPECT_TRUE(layout.exits[0].toMissingBoard);
    EXPECT_EQ(layout.exits[0].agreement, Agreement::UNKNOWN);
    EXPECT_EQ(layout.exits[1].to, 2);
    EXPECT_EQ(layout.exits[1].agreement, Agreement::UNKNOWN) << "board 2 is damaged";
    EXPECT_TRUE(layout.exits[1].beside);
    ASSERT_EQ(layout.passages.size(), 2u);
    EXPECT_FALSE(layout.passages[0].toMissingBoard);
    EXPECT_EQ(layout.passages[0].passage.colour, 0x1D);
    EXPECT_TRUE(layout.passages[1].toMissingBoard);
}

TEST(LayoutStart, ThatNamesNoBoardIsBoardZero) {
    const WorldLayout layout = layOutWorld(chain(), 9);
    EXPECT_EQ(layout.start, 0);
    EXPECT_EQ(layout.boards[0].placement, Placement::START);
    EXPECT_TRUE(layOutWorld({}, 0).boards.empty());
}

// The title screen and 200 boards, 20 to a row, every neighbour joined both ways, the start in
// the middle: the grid comes back whole, the title below it.
TEST(LargeWorlds, TwoHundredAndOneBoardsJoinedAsAGridLieAsTheGrid) {
    std::vector<BoardLinks> boards = boardsOf(201);
    for (int b = 1; b <= 200; ++b) {
        if ((b - 1) % 20 < 19) join(boards, b, EAST, b + 1);
        if (b + 20 <= 200) join(boards, b, SOUTH, b + 20);
    }
    const WorldLayout layout = layOutWorld(boards, 110);
    expectConsistent(boards, layout);
    EXPECT_EQ(layout.columns, 20);
    EXPECT_EQ(layout.rows, 11);
    EXPECT_EQ(layout.boardAt(0, 10), 0);
    for (int b = 1; b <= 200; ++b) {
        EXPECT_EQ(layout.boards[static_cast<size_t>(b)].column, (b - 1) % 20) << b;
        EXPECT_EQ(layout.boards[static_cast<size_t>(b)].row, (b - 1) / 20) << b;
    }
    for (const ExitLink& exit : layout.exits) {
        EXPECT_TRUE(exit.beside) << exit.from << " " << sideName(exit.side);
        EXPECT_EQ(exit.agreement, Agreement::AGREES);
    }
}

// 201 boards that no exit joins: the start, then rows of 15 (√201 rounded up) below it.
TEST(LargeWorlds, TwoHundredAndOneLooseBoardsArePackedIntoRows) {
    const std::vector<BoardLinks> boards = boardsOf(201);
    const WorldLayout layout = layOutWorld(boards, 100);
    expectConsistent(boards, layout);
    EXPECT_EQ(layout.columns, 15);
    EXPECT_EQ(layout.rows, 1 + 14);
    EXPECT_EQ(layout.boardAt(0, 0), 100);
    EXPECT_EQ(layout.boardAt(0, 1), 0);
    EXPECT_EQ(layout.boardAt(14, 1), 14);
    EXPECT_EQ(layout.boardAt(0, 2), 15);
    for (int b = 0; b < 201; ++b)
        EXPECT_EQ(layout.boards[static_cast<size_t>(b)].placement,
                  b == 100 ? Placement::START : Placement::NOT_REACHED);
}

}  // namespace
