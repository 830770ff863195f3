// Diffs of worlds with planted changes give exactly those changes.
#include "versioning/world_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "versioning_fixtures.h"

namespace {

using namespace versioning;
using namespace versioning_test;
using ::testing::ElementsAre;

// The stat record of slot `slot` of board `board`.
world::StatRecord& stat(WorldContent& content, int board, int slot) {
    // Boards count from 0, the title screen, and stats from 1, the player. The slot must hold a
    // stat, as it is not checked before it is dereferenced.
    return *content.boards[static_cast<size_t>(board)].board.stats[slot];
}

// Keeps the order of the changes, so a comparison with ElementsAre checks the order as well as the
// names.
std::vector<std::string> keysOf(const std::vector<ItemChange>& changes) {
    std::vector<std::string> keys;
    for (const ItemChange& change : changes) keys.push_back(change.key);
    return keys;
}

TEST(WorldDiff, AWorldIsTheSameAsItself) {
    // The file is parsed twice, so two contents built apart are compared and not one object with
    // itself. The damaged board must match too.
    for (const std::string& file :
         {sampleWorld(), testing_support::unusualWorld({testing_support::damagedBoardRecord()})})
        EXPECT_TRUE(diffWorlds(contentOfFile(file), contentOfFile(file)).same());
}

TEST(WorldDiff, OneTileIsOneRectangleOfOne) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    setTile(after.boards[2], 7, 9, world::SOLID_WALL, 0x0E);
    const WorldDiff diff = diffWorlds(before, after);
    ASSERT_EQ(diff.boards.size(), 1u);
    const BoardChange& board = diff.boards[0];
    EXPECT_EQ(board.board, 2);
    EXPECT_EQ(board.kind, Change::CHANGED);
    EXPECT_TRUE(board.settings.empty());
    EXPECT_TRUE(board.stats.empty());
    ASSERT_EQ(board.tiles.size(), 1u);
    const TileRectangle& r = board.tiles[0];
    // The right and bottom edges belong to the rectangle, so a single tile has left equal to right
    // and top equal to bottom.
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(7, 9, 7, 9));
    EXPECT_EQ(r.after, (Tile{world::SOLID_WALL, 0x0E}));
    // A rectangle has one tile after the change but may have covered several kinds before, so the
    // former tiles are a list of kinds with their counts.
    ASSERT_EQ(r.before.size(), 1u);
    EXPECT_EQ(r.before[0].tile, (Tile{world::WATER, 0x1F}));
}

TEST(WorldDiff, AFilledRectangleIsOneRectangle) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    // Ten columns by four rows give the 40 tiles. The area was empty before and is filled with one
    // tile, so a rectangle for each row would be a failure to join them.
    for (int y = 3; y <= 6; ++y)
        for (int x = 40; x <= 49; ++x) setTile(after.boards[1], x, y, world::WATER, 0x1F);
    const WorldDiff diff = diffWorlds(before, after);
    ASSERT_EQ(diff.boards.size(), 1u);
    ASSERT_EQ(diff.boards[0].tiles.size(), 1u);
    const TileRectangle& r = diff.boards[0].tiles[0];
    EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom), std::make_tuple(40, 3, 49, 6));
    EXPECT_EQ(r.tiles(), 40);
}

TEST(WorldDiff, AClearedBoardTakesAFewRectangles) {
    WorldContent before = contentOfFile(testing_support::unusualWorld());
    WorldContent after = before;
    // Clearing touches the tiles alone. Cells that were already empty do not differ, so just the
    // filled rows may show up in the diff.
    for (int cell = 1; cell <= world::BOARD_CELLS; ++cell) {
        after.boards[0].board.element[cell] = 0;
        after.boards[0].board.colour[cell] = 0;
    }
    const WorldDiff diff = diffWorlds(before, after);
    ASSERT_EQ(diff.boards.size(), 1u);
    // Walls in rows 1 to 4, walls and water from row 21 on: two rectangles each.
    EXPECT_EQ(diff.boards[0].tiles.size(), 4u);
    int changed = 0;
    for (const TileRectangle& r : diff.boards[0].tiles)
        for (const TileCount& count : r.before) changed += count.count;
    // The counts of former tiles are summed over the rectangles: 480 is the number of tiles that
    // changed, so an overlap would make the sum larger and a gap smaller.
    EXPECT_EQ(changed, 200 + 200 + 80) << "every changed tile counted once";
}

TEST(WorldDiff, AStatsFieldIsChangedByName) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    // Slot 2 is the object, whose cycle is 1 in the sample; its position and program stay
    // untouched, so they must not be listed.
    world::setStatWord(stat(after, 1, 2), world::statfield::CYCLE, 3);
    world::setStatByte(stat(after, 1, 2), world::statfield::P1, 2);
    const WorldDiff diff = diffWorlds(before, after);
    ASSERT_EQ(diff.boards.size(), 1u);
    ASSERT_EQ(diff.boards[0].stats.size(), 1u);
    const StatChange& change = diff.boards[0].stats[0];
    EXPECT_EQ(change.kind, Change::CHANGED);
    EXPECT_EQ(change.positionBefore, std::make_pair(10, 5));
    EXPECT_THAT(keysOf(change.fields), ElementsAre("cycle", "p1"));
    // Values are kept as text, written as in the world text form, so numbers are compared as
    // strings here.
    EXPECT_EQ(change.fields[0].before, "1");
    EXPECT_EQ(change.fields[0].after, "3");
    EXPECT_TRUE(change.program.empty());
}

TEST(WorldDiff, AProgramLineIsAUnifiedDiff) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    // "Hi!" is three bytes shorter than "Hello!", so the length in the stat's record changes with
    // the program.
    stat(after, 1, 2) = testing_support::statRecord(10, 5, "@Guard\r#end\r:touch\rHi!\r#end\r");
    const WorldDiff diff = diffWorlds(before, after);
    ASSERT_EQ(diff.boards.size(), 1u);
    ASSERT_EQ(diff.boards[0].stats.size(), 1u);
    const StatChange& change = diff.boards[0].stats[0];
    EXPECT_TRUE(change.fields.empty()) << "the length follows the program";
    // The changed line is the fourth of five, and the default context reaches both ends of the
    // program, so the hunk shows it whole.
    EXPECT_THAT(change.program, ElementsAre("@@ -1,5 +1,5 @@", " @Guard", " #end", " :touch",
                                            "-Hello!", "+Hi!", " #end"));
}

TEST(WorldDiff, StatsAddedRemovedAndMovedAreToldByPosition) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    world::Board& hall = after.boards[1].board;
    world::setStatByte(*hall.stats[3], world::statfield::X, 21);  // the scroll moves
    // The sample's hall fills slots 1 to 3, so this stat takes the first free one.
    hall.stats[4] = testing_support::statRecord(40, 20);
    const WorldDiff moved = diffWorlds(before, after);
    ASSERT_EQ(moved.boards.size(), 1u);
    ASSERT_EQ(moved.boards[0].stats.size(), 2u);
    EXPECT_EQ(moved.boards[0].stats[0].kind, Change::CHANGED);
    // A stat that keeps its slot is matched with itself, so the move is one changed field and not
    // a stat removed and another added.
    EXPECT_THAT(keysOf(moved.boards[0].stats[0].fields), ElementsAre("position"));
    EXPECT_EQ(moved.boards[0].stats[1].kind, Change::ADDED);
    EXPECT_EQ(moved.boards[0].stats[1].positionAfter, std::make_pair(40, 20));
    EXPECT_EQ(moved.boards[0].stats[1].numberAfter, 4);

    // With the two worlds exchanged, the added stat becomes a removed one, and its position is
    // found on the side before.
    const WorldDiff removed = diffWorlds(after, before);
    ASSERT_EQ(removed.boards[0].stats.size(), 2u);
    EXPECT_EQ(removed.boards[0].stats[1].kind, Change::REMOVED);
    EXPECT_EQ(removed.boards[0].stats[1].positionBefore, std::make_pair(40, 20));
}

TEST(WorldDiff, AHeaderFieldIsChangedByName) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    after.world.ammo = 5;
    // Flags are stored from 0 but named from 1, so index 2 is reported as "flag 3".
    after.world.flags[2] = "KEY";
    const WorldDiff diff = diffWorlds(before, after);
    EXPECT_TRUE(diff.boards.empty());
    EXPECT_THAT(keysOf(diff.header), ElementsAre("ammo", "flag 3"));
    // Texts are shown in quotes, so an empty flag can be told from a missing value.
    EXPECT_EQ(diff.header[1].before, "\"\"");
    EXPECT_EQ(diff.header[1].after, "\"KEY\"");
}

TEST(WorldDiff, ABoardAddedIsOneChange) {
    const WorldContent before = sampleContent();
    WorldContent after = before;
    // The copy of the cave goes after the last board, at index 3, so no other board changes its
    // number and the diff has the new one alone.
    after.boards.push_back(before.boards[2]);
    after.boards.back().title = "New";
    const WorldDiff diff = diffWorlds(before, after);
    EXPECT_TRUE(diff.header.empty()) << "the board count follows the boards";
    ASSERT_EQ(diff.boards.size(), 1u);
    EXPECT_EQ(diff.boards[0].kind, Change::ADDED);
    EXPECT_EQ(diff.boards[0].board, 3);
    EXPECT_EQ(diff.boards[0].titleAfter, "New");
}

TEST(WorldDiff, BytesKeptAsTheyAreDifferOnlyWhereTheBytesDo) {
    const WorldContent before = sampleContent();
    WorldContent renamed = before;
    // A new title also changes the padding of its field in the file, but the title must be the one
    // setting reported.
    renamed.boards[1].title = "Great hall";
    EXPECT_THAT(keysOf(diffWorlds(before, renamed).boards[0].settings), ElementsAre("title"))
        << "each title padded as the writer pads it";

    WorldContent padded = before;
    // These bytes belong to no named setting or stat, yet they are written back to the file, so
    // the diff has to report them: the tail under "after-stats", the header byte under
    // "signature".
    padded.boards[1].layout.tail = "xyz";
    padded.world.headerAsRead[300] = 'Q';
    const WorldDiff diff = diffWorlds(before, padded);
    EXPECT_THAT(keysOf(diff.header), ElementsAre("signature"));
    ASSERT_EQ(diff.boards.size(), 1u);
    EXPECT_THAT(keysOf(diff.boards[0].settings), ElementsAre("after-stats"));
    // The flag marks a setting kept as plain bytes, so whoever shows the change can tell it from a
    // value with a meaning of its own.
    EXPECT_TRUE(diff.boards[0].settings[0].raw);
}

TEST(WorldDiff, ADamagedBoardIsComparedAsItsBytes) {
    const std::string damaged = testing_support::damagedBoardRecord();
    std::string otherDamage = damaged;
    // The byte is changed in place, so both records have the same length and differ in their
    // content alone.
    otherDamage[10] = 'X';
    const WorldContent a = contentOfFile(testing_support::unusualWorld({damaged}));
    const WorldContent b = contentOfFile(testing_support::unusualWorld({otherDamage}));
    const WorldDiff diff = diffWorlds(a, b);
    ASSERT_EQ(diff.boards.size(), 1u);
    // A damaged board has no settings, tiles or stats to compare one by one, so a difference is
    // told for the record as a whole, together with what was wrong with it.
    EXPECT_TRUE(diff.boards[0].recordChanged);
    EXPECT_FALSE(diff.boards[0].damageBefore.empty());
}

}  // namespace
