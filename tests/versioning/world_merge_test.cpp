// Three-way merges of worlds: each side's changes taken, conflicts where both changed one thing.
#include "versioning/world_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "versioning/world_diff.h"
#include "versioning_fixtures.h"

namespace {

using namespace versioning;
using namespace versioning_test;
using testing_support::statRecord;

// Returns a reference into the content, so a stat or tile written through it edits that side of
// the merge in place. The index is cast without a check and must name an existing board.
world::Board& boardOf(WorldContent& content, int index) {
    return content.boards[static_cast<size_t>(index)].board;
}

Tile tile(const WorldContent& content, int board, int x, int y) {
    return tileAt(content.boards[static_cast<size_t>(board)].board, x, y);
}

// Runs a merge that is expected to succeed. A conflict is recorded as a non-fatal failure, and
// value_or(base) then hands back the base, so the caller still has a world of the base's shape to
// index into while its own checks report what differs.
WorldContent cleanMerge(const WorldContent& base, const WorldContent& ours,
                        const WorldContent& theirs) {
    const WorldMerge merge = mergeWorlds(base, ours, theirs);
    EXPECT_TRUE(merge.conflicts.empty()) << merge.conflicts.size() << " conflicts, the first "
                                         << (merge.conflicts.empty() ? "" : merge.conflicts[0].key);
    return merge.merged.value_or(base);
}

// Each side edits a different board and neither touches the third, which is the damaged one.
// Boards are compared as written records rather than tile by tile, so a board that came through
// with equal tiles but other bytes would fail.
TEST(WorldMerge, BoardsChangedOnOneSideEachAreTakenFromThatSide) {
    const WorldContent base =
        contentOfFile(testing_support::unusualWorld({testing_support::damagedBoardRecord()}));
    WorldContent ours = base;
    WorldContent theirs = base;
    setTile(ours.boards[0], 40, 12, world::WATER, 0x1F);
    setTile(theirs.boards[1], 3, 3, world::SOLID_WALL, 0x0E);
    const WorldContent merged = cleanMerge(base, ours, theirs);
    ASSERT_EQ(merged.boards.size(), base.boards.size());
    EXPECT_EQ(recordOf(merged.boards[0]), recordOf(ours.boards[0]))
        << "the unusual board as ours wrote it, its bytes kept";
    EXPECT_EQ(recordOf(merged.boards[1]), recordOf(theirs.boards[1]));
    // A damaged board has no side to win here. Its raw record has to pass through the merge
    // exactly as the base held it.
    EXPECT_EQ(merged.boards[2].damagedRecord, base.boards[2].damagedRecord);
}

// Three tiles in one row cover the three clean outcomes: (40, 12) is changed only by ours, (41,
// 12) only by theirs, and (42, 12) by both to an equal tile, which counts as agreement and not as
// a conflict.
TEST(WorldMerge, DifferentTilesOfOneBoardAreMergedTileByTile) {
    const WorldContent base = contentOfFile(testing_support::unusualWorld());
    WorldContent ours = base;
    WorldContent theirs = base;
    setTile(ours.boards[0], 40, 12, world::WATER, 0x1F);
    setTile(theirs.boards[0], 41, 12, world::SOLID_WALL, 0x0E);
    setTile(theirs.boards[0], 42, 12, world::WATER, 0x1F);
    setTile(ours.boards[0], 42, 12, world::WATER, 0x1F);  // the same change on both sides
    const WorldContent merged = cleanMerge(base, ours, theirs);
    EXPECT_EQ(tile(merged, 0, 40, 12), (Tile{world::WATER, 0x1F}));
    EXPECT_EQ(tile(merged, 0, 41, 12), (Tile{world::SOLID_WALL, 0x0E}));
    EXPECT_EQ(tile(merged, 0, 42, 12), (Tile{world::WATER, 0x1F}));
    // Neither side touched the message or the tail, so merging the tiles of this board must leave
    // both as the base has them.
    EXPECT_EQ(merged.boards[0].layout.message, base.boards[0].layout.message);
    EXPECT_EQ(merged.boards[0].layout.tail, base.boards[0].layout.tail);
    // Diffing the result against the base catches stray changes that the three tile checks above
    // would not see: one board differs, and in it exactly three tiles.
    const WorldDiff fromBase = diffWorlds(base, merged);
    ASSERT_EQ(fromBase.boards.size(), 1u);
    EXPECT_EQ(fromBase.boards[0].tiles.size(), 3u) << "three tiles, the middle one another";
}

// Theirs also changes (9, 9), which ours leaves alone. That tile merges without a conflict, so one
// conflict is expected and not two. A single conflict is still enough to withhold the whole merged
// world.
TEST(WorldMerge, TheSameTileChangedBothWaysIsAConflict) {
    const WorldContent base = sampleContent();
    WorldContent ours = base;
    WorldContent theirs = base;
    setTile(ours.boards[2], 5, 6, world::SOLID_WALL, 0x0E);
    setTile(theirs.boards[2], 5, 6, world::NORMAL_WALL, 0x0C);
    setTile(theirs.boards[2], 9, 9, world::NORMAL_WALL, 0x0C);
    const WorldMerge merge = mergeWorlds(base, ours, theirs);
    EXPECT_FALSE(merge.merged);
    ASSERT_EQ(merge.conflicts.size(), 1u);
    const MergeConflict& conflict = merge.conflicts[0];
    EXPECT_EQ(conflict.kind, MergeConflict::TILE);
    EXPECT_EQ(conflict.board, 2);
    EXPECT_EQ(conflict.position, std::make_pair(5, 6));
    EXPECT_EQ(conflict.ourTile, (Tile{world::SOLID_WALL, 0x0E}));
    EXPECT_EQ(conflict.theirTile, (Tile{world::NORMAL_WALL, 0x0C}));
    // The sample world holds water at (5, 6), so base, ours and theirs are three different tiles
    // and no side can win by being unchanged.
    EXPECT_EQ(conflict.baseTile, (Tile{world::WATER, 0x1F}));
}

// Ammo, gems and one flag are separate fields, so edits spread over both sides combine. The second
// half then makes both sides change the same field.
TEST(WorldMerge, HeaderFieldsMergeFieldByField) {
    const WorldContent base = contentOfFile(testing_support::unusualWorld());
    WorldContent ours = base;
    WorldContent theirs = base;
    ours.world.ammo = 5;
    theirs.world.gems = 7;
    theirs.world.flags[4] = "DONE";
    const WorldContent merged = cleanMerge(base, ours, theirs);
    EXPECT_EQ(merged.world.ammo, 5);
    EXPECT_EQ(merged.world.gems, 7);
    EXPECT_EQ(merged.world.flags[4], "DONE");
    // The raw header is checked next to the parsed fields: bytes 265 and 266, and the 21 bytes
    // from 29 on, belong to nothing that was edited and must come out as the base had them.
    EXPECT_EQ(merged.world.headerAsRead.substr(265, 2), "\x01\x02") << "unused bytes kept";
    EXPECT_EQ(merged.world.headerAsRead.substr(29, 21), base.world.headerAsRead.substr(29, 21));

    // Ammo is now 0 in the base, 5 in ours and 6 in theirs. The gems and flag edits are still in
    // place but merge as before, so ammo is the one conflict, with its three values reported as
    // text.
    theirs.world.ammo = 6;
    const WorldMerge conflict = mergeWorlds(base, ours, theirs);
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    EXPECT_EQ(conflict.conflicts[0].kind, MergeConflict::HEADER_FIELD);
    EXPECT_EQ(conflict.conflicts[0].key, "ammo");
    EXPECT_EQ(conflict.conflicts[0].ours, "5");
    EXPECT_EQ(conflict.conflicts[0].theirs, "6");
    EXPECT_EQ(conflict.conflicts[0].base, "0");
}

// Ours has an extra #cycle line near the top and theirs a longer greeting further down. The
// changes touch different lines of the program, so the merged stat has to carry both, with a
// program length that fits the new text.
TEST(WorldMerge, ProgramsMergeLineByLine) {
    const WorldContent base = sampleContent();
    WorldContent ours = base;
    WorldContent theirs = base;
    boardOf(ours, 1).stats[2] = statRecord(10, 5, "@Guard\r#cycle 1\r#end\r:touch\rHello!\r#end\r");
    boardOf(theirs, 1).stats[2] = statRecord(10, 5, "@Guard\r#end\r:touch\rHello there!\r#end\r");
    const WorldContent merged = cleanMerge(base, ours, theirs);
    EXPECT_EQ(merged.boards[1].board.stats[2],
              statRecord(10, 5, "@Guard\r#cycle 1\r#end\r:touch\rHello there!\r#end\r"));

    // Now both sides have their own wording for the greeting. Theirs still holds its edit from
    // above, so only ours needs replacing.
    boardOf(ours, 1).stats[2] = statRecord(10, 5, "@Guard\r#end\r:touch\rHi!\r#end\r");
    const WorldMerge conflict = mergeWorlds(base, ours, theirs);
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    const MergeConflict& c = conflict.conflicts[0];
    EXPECT_EQ(c.kind, MergeConflict::PROGRAM);
    EXPECT_EQ(c.position, std::make_pair(10, 5));
    EXPECT_EQ(c.line, 4u);
    EXPECT_THAT(c.ourLines, ::testing::ElementsAre("Hi!"));
    EXPECT_THAT(c.theirLines, ::testing::ElementsAre("Hello there!"));
}

TEST(WorldMerge, StatsMergeStatByStat) {
    const WorldContent base = sampleContent();
    WorldContent ours = base;
    WorldContent theirs = base;
    // Ours adds a stat and moves the object; theirs gives the scroll another cycle.
    boardOf(ours, 1).stats[4] = statRecord(40, 20);
    // Moves the object from (10, 5) to (11, 5) by changing its X byte alone. Its slot stays 2,
    // which the index check below relies on.
    world::setStatByte(*boardOf(ours, 1).stats[2], world::statfield::X, 11);
    world::setStatWord(*boardOf(theirs, 1).stats[3], world::statfield::CYCLE, 9);
    // Not const, because boardOf takes its content by mutable reference.
    WorldContent merged = cleanMerge(base, ours, theirs);
    const world::Board& hall = boardOf(merged, 1);
    // The edits above filled slots and changed bytes without updating statCount or statIndex. The
    // count of 4 and the cells for (11, 5) and (40, 20) therefore have to be right in the merged
    // board itself.
    ASSERT_EQ(hall.statCount, 4);
    EXPECT_EQ(hall.statIndex[world::tileIndex(11, 5)], 2);
    EXPECT_EQ(world::statWord(*hall.stats[3], world::statfield::CYCLE), 9);
    EXPECT_EQ(hall.statIndex[world::tileIndex(40, 20)], 4);
}

TEST(WorldMerge, AStatChangedOnBothSidesOrRemovedAndChangedIsAConflict) {
    const WorldContent base = sampleContent();
    // Each row holds one edit per side and the kind of conflict they must give. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*ours)(WorldContent&);
        void (*theirs)(WorldContent&);
        MergeConflict::Kind kind;
    } cases[] = {
        {"its fields both ways",
         [](WorldContent& w) {
             // Ours changes the cycle and theirs P1, two different fields, yet this is a conflict:
             // the fields of one stat are merged as a unit, unlike the fields of the world header.
             world::setStatWord(*boardOf(w, 1).stats[3], world::statfield::CYCLE, 2);
         },
         [](WorldContent& w) {
             world::setStatByte(*boardOf(w, 1).stats[3], world::statfield::P1, 5);
         },
         MergeConflict::STAT},
        {"removed and changed", [](WorldContent& w) { boardOf(w, 1).stats[3].reset(); },
         [](WorldContent& w) {
             world::setStatWord(*boardOf(w, 1).stats[3], world::statfield::CYCLE, 2);
         },
         MergeConflict::STAT},
        {"added on one tile differently",
         [](WorldContent& w) { boardOf(w, 1).stats[4] = statRecord(40, 20, "#end\r"); },
         [](WorldContent& w) { boardOf(w, 1).stats[4] = statRecord(40, 20, "@Other\r"); },
         MergeConflict::STAT},
        {"a stat bound to one theirs adds, behind one ours adds",
         [](WorldContent& w) { boardOf(w, 1).stats[4] = statRecord(40, 20); },
         [](WorldContent& w) {
             // The program length -3 names slot 4, as stat numbers run one below the slots. Once
             // ours also adds a stat, slot 4 can hold only one of the two, so the number could end
             // up pointing at the wrong stat.
             boardOf(w, 1).stats[4] = statRecord(41, 20, "#end\r");
             boardOf(w, 1).stats[5] = statRecord(42, 20, "", -3);  // uses stat 3's: (41, 20)
         },
         MergeConflict::STAT_NUMBER},
    };
    for (const auto& c : cases) {
        // Fresh copies for each case keep one row's edits out of the next.
        WorldContent ours = base;
        WorldContent theirs = base;
        c.ours(ours);
        c.theirs(theirs);
        // A stat emptied out of its slot is read back with the slots closed up.
        for (WorldContent* side : {&ours, &theirs})
            placeStats(boardOf(*side, 1), statsOf(boardOf(*side, 1)));
        const WorldMerge merge = mergeWorlds(base, ours, theirs);
        EXPECT_FALSE(merge.merged) << c.name;
        // Fatal, since the next lines read conflicts[0]. Only that first conflict is compared, so
        // a case may report further ones.
        ASSERT_FALSE(merge.conflicts.empty()) << c.name;
        EXPECT_EQ(merge.conflicts[0].kind, c.kind) << c.name;
        EXPECT_EQ(merge.conflicts[0].board, 1) << c.name;
    }
}

TEST(WorldMerge, BoardsAddedOnOneSideAreTakenAndOnBothAreAConflict) {
    const WorldContent base = sampleContent();
    WorldContent ours = base;
    WorldContent theirs = base;
    // The added board is a copy of board 2 under another title. It lands at index 3, behind the
    // base's three boards, while theirs edits board 0, so the two changes do not meet.
    ours.boards.push_back(base.boards[2]);
    ours.boards.back().title = "Ours";
    setTile(theirs.boards[0], 1, 1, world::SOLID_WALL, 0x0E);
    const WorldContent merged = cleanMerge(base, ours, theirs);
    ASSERT_EQ(merged.boards.size(), 4u);
    EXPECT_EQ(merged.boards[3].title, "Ours");
    EXPECT_EQ(tile(merged, 0, 1, 1), (Tile{world::SOLID_WALL, 0x0E}));

    // Theirs now adds a board of its own at index 3 as well. The edit to board 0 still merges,
    // which leaves the added board as the only conflict.
    theirs.boards.push_back(base.boards[1]);
    theirs.boards.back().title = "Theirs";
    const WorldMerge both = mergeWorlds(base, ours, theirs);
    ASSERT_EQ(both.conflicts.size(), 1u);
    EXPECT_EQ(both.conflicts[0].kind, MergeConflict::BOARD);
    EXPECT_EQ(both.conflicts[0].board, 3);
    // The base has three boards and so nothing at index 3 to show as the common starting point.
    EXPECT_FALSE(both.conflicts[0].base);
}

}  // namespace
