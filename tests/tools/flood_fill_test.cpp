/*
 * Tests the flood fill at two levels: first the region search, called directly on a bare Board,
 * then the x command, typed as scripted keys into an Editor. The direct tests build a room or a
 * small cross and check which tiles the search lists and in what order. The command tests change
 * the board, the cursor or the pattern before e.run(), because the keys act during that call.
 * Afterwards they read the board, the editor state and the visible page.
 */
#include "tools/board_edits/flood_fill.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "support/editor_fixture.h"

namespace tools {
// Declared in namespace tools because GoogleTest finds PrintTo through the namespace of the
// argument's type. Elsewhere it would not be picked up, and a failed list comparison would show
// raw bytes instead of "(11, 5)".
void PrintTo(const BoardPosition& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}
}  // namespace tools

namespace {

using namespace world;
using testing::ElementsAre;
using testing::SizeIs;
using testing_support::Editor;
using tools::BoardPosition;
using tools::floodRegion;

// Writes the element and the colour but leaves statIndex alone, so a stat already bound to the
// tile stays bound.
void put(Board& board, int x, int y, uint8_t element, uint8_t colour) {
    board.element[tileIndex(x, y)] = element;
    board.colour[tileIndex(x, y)] = colour;
}

// Normal walls around the rectangle from (left, top) to (right, bottom), outside it.
void wallAround(Board& board, int left, int top, int right, int bottom) {
    // Both loops run one tile past each side, corners included. For the room 10..12 by 5..6 they
    // visit 5 × 4 = 20 tiles, skip the 6 inside and write 14 walls. The rectangle therefore needs
    // a margin of one tile on the board.
    for (int x = left - 1; x <= right + 1; ++x)
        for (int y = top - 1; y <= bottom + 1; ++y)
            if (x < left || x > right || y < top || y > bottom) put(board, x, y, NORMAL_WALL, 0x0E);
}

TEST(FloodRegion, ListsTilesBreadthFirstEastWestNorthSouth) {
    Board board;
    wallAround(board, 10, 5, 12, 6);  // a 3 × 2 room
    const auto region = floodRegion(board, 11, 5);
    // (11, 5) finds east (12, 5), west (10, 5) and south (11, 6); then (12, 5) finds (12, 6),
    // (10, 5) finds (10, 6).
    EXPECT_THAT(region.tiles,
                ElementsAre(BoardPosition{11, 5}, BoardPosition{12, 5}, BoardPosition{10, 5},
                            BoardPosition{11, 6}, BoardPosition{12, 6}, BoardPosition{10, 6}));
    EXPECT_TRUE(region.contains(10, 6));
    EXPECT_FALSE(region.contains(9, 6));
    // The box counts both end tiles: columns 10 to 12 give a width of 12 - 10 + 1 = 3.
    const tools::BoardArea box = region.boundingBox();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.width, 3);
    EXPECT_EQ(box.height, 2);
}

TEST(FloodRegion, StopsAtEveryDifferentTile) {
    const struct {
        const char* name;
        uint8_t element, colour;  // of the four neighbours of (20, 10), which is Water 0x19
        size_t size;
    } cases[] = {
        {"other elements", SOLID_WALL, 0x19, 1},
        {"the same element in another colour", WATER, 0x1A, 1},
        {"the same element and colour", WATER, 0x19, 5},
    };
    for (const auto& c : cases) {
        Board board;
        wallAround(board, 19, 9, 21, 11);
        put(board, 20, 10, WATER, 0x19);
        // Only the first pair names its type; the bare braces after it follow from that. The
        // corners of the 3 × 3 room stay empty, so a full match is the centre plus four
        // neighbours, 5 tiles.
        for (const auto& [x, y] : {std::pair{21, 10}, {19, 10}, {20, 9}, {20, 11}})
            put(board, x, y, c.element, c.colour);
        EXPECT_THAT(floodRegion(board, 20, 10).tiles, SizeIs(c.size)) << c.name;
    }
}

TEST(FloodRegion, AnEmptyBoardIsOneRegionUpToItsEdges) {
    Board board;
    const auto region = floodRegion(board, 1, 1);
    EXPECT_THAT(region.tiles, SizeIs(BOARD_CELLS));
    // Breadth-first order lists tiles by their distance in steps, and from (1, 1) the opposite
    // corner is the single farthest tile, so it must come last.
    EXPECT_EQ(region.tiles.back(), (BoardPosition{BOARD_WIDTH, BOARD_HEIGHT}));
    const tools::BoardArea box = region.boundingBox();
    EXPECT_EQ(box.right(), BOARD_WIDTH);
    EXPECT_EQ(box.bottom(), BOARD_HEIGHT);
}

TEST(FloodFill, XPlotsThePatternOverTheEnclosedAreaOnly) {
    Editor e("<Right>x");  // the cursor at (31, 13), inside the room
    // The wall's left column is x = 30, so it also covers the player's tile at (30, 13); that is
    // why the loop below expects a wall there too.
    wallAround(e.s.board, 31, 12, 35, 14);
    e.s.editor.colour = 0x1C;
    e.run();
    for (int x = 30; x <= 36; ++x) {
        for (int y = 11; y <= 15; ++y) {
            const int cell = tileIndex(x, y);
            const bool inside = x >= 31 && x <= 35 && y >= 12 && y <= 14;
            EXPECT_EQ(e.s.board.element[cell], inside ? SOLID_WALL : NORMAL_WALL) << x << "," << y;
            EXPECT_EQ(e.s.board.colour[cell], inside ? 0x1C : 0x0E) << x << "," << y;
        }
    }
    EXPECT_EQ(e.s.editor.x, 31);
    EXPECT_EQ(e.s.editor.y, 13);
    EXPECT_FALSE(e.s.editor.drawMode) << "draw mode is as it was";
    // Page positions are row first: {14, 35} is tile (35, 14), the bottom right corner of the
    // room, away from the cursor.
    EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {14, 35}), (platform::Cell{219, 0x1C}))
        << "the whole board is redrawn";
}

TEST(FloodFill, ThePlayersTileStaysAndTheStatLimitHolds) {
    Editor e("1x");  // buffer slot 1: an object, whose stat every plot copies
    StatRecord record(world::statfield::HEADER_SIZE, '\0');
    e.s.editor.slots[1] = {OBJECT, 0x0B, record};
    e.s.editor.x = 1;
    e.s.editor.y = 1;
    e.run();
    EXPECT_EQ(e.s.board.element[tileIndex(30, 13)], PLAYER);
    EXPECT_EQ(e.s.board.statIndex[tileIndex(30, 13)], PLAYER_SLOT);
    EXPECT_EQ(e.s.board.statCount, MAX_STATS);
    int objects = 0;
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) objects += e.s.board.element[cell] == OBJECT;
    // The player holds one of the 151 stats, which leaves 150 for the Objects.
    EXPECT_EQ(objects, MAX_STATS - 1) << "plotting stops changing tiles once 151 stats are used";
    EXPECT_EQ(e.s.board.element[tileIndex(1, 1)], OBJECT)
        << "the first tiles of the list come first";
}

TEST(FloodFill, DrawModeOnStaysOn) {
    Editor e("x");
    e.s.editor.drawMode = true;
    e.s.editor.x = 1;
    e.s.editor.y = 1;
    e.run();
    EXPECT_TRUE(e.s.editor.drawMode);
    // This tile is 24 rows below the cursor, so it shows that the fill ran and not just a plot at
    // the cursor.
    EXPECT_EQ(e.s.board.element[tileIndex(1, 25)], SOLID_WALL);
}

}  // namespace
