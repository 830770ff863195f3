/*
 * Checks the in-memory world model: how cells are numbered, how stat fields sit in a record's
 * bytes, what the resets leave behind, and how stats take and give up slots. Most board tests
 * start from clearBoard, which puts the player in slot 1, and then attach tagged records and look
 * at three things that must agree: the slot array, the tile's statIndex and statCount. The last
 * tests compare the element tables with values written out by hand, so a change in the table or in
 * an id shows up here.
 */
#include "world/format/model.h"

#include <gtest/gtest.h>

namespace {

using namespace world;

// The record is all zeros apart from P1, which serves as a tag: reading it back from a slot tells
// which record landed there. The coordinates stay 0 here because attachStatAt writes them.
StatRecord recordWithP1(uint8_t p1) {
    StatRecord record(world::statfield::HEADER_SIZE, '\0');
    setStatByte(record, world::statfield::P1, p1);
    return record;
}

// Coordinates count from 1 and a row has 60 cells, so the index is (y - 1) * 60 + x: (60, 25)
// gives 24 * 60 + 60 = 1500. No cell has index 0.
TEST(Model, TileIndexNumbersCellsRowByRow) {
    EXPECT_EQ(tileIndex(1, 1), 1);
    EXPECT_EQ(tileIndex(60, 1), 60);
    EXPECT_EQ(tileIndex(1, 2), 61);
    EXPECT_EQ(tileIndex(60, 25), 1500);
}

TEST(Model, StatFieldsAreLittleEndianSignedByPosition) {
    StatRecord record(world::statfield::HEADER_SIZE, '\0');
    setStatWord(record, world::statfield::X_STEP, -1);
    setStatWord(record, world::statfield::PROGRAM_LENGTH, 300);
    // -1 is 0xFFFF as a word, so both bytes at offsets 2 and 3 are 0xFF. 300 is 1 * 256 + 44, and
    // the low byte 44 comes first, at 23.
    EXPECT_EQ(static_cast<uint8_t>(record[2]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(record[3]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(record[23]), 44);
    EXPECT_EQ(static_cast<uint8_t>(record[24]), 1);
    EXPECT_EQ(statWord(record, world::statfield::X_STEP), -1);
    EXPECT_EQ(statWord(record, world::statfield::PROGRAM_LENGTH), 300);
}

TEST(Model, ClearBoardLeavesOnlyThePlayer) {
    World w;
    Board b;
    w.currentBoard = 0;
    // A wall away from the centre and a stat that no tile points to: the stat goes only if the
    // slots themselves are emptied, not just those reached through statIndex.
    b.element[5] = SOLID_WALL;
    b.stats[7] = recordWithP1(1);
    clearBoard(w, b);
    const int centre = tileIndex(30, 13);
    EXPECT_EQ(b.element[centre], PLAYER);
    EXPECT_EQ(b.colour[centre], 31);
    EXPECT_EQ(b.statIndex[centre], 1);
    EXPECT_EQ(b.element[5], EMPTY);
    EXPECT_FALSE(b.stats[7]);
    EXPECT_EQ(b.statCount, 1);
    EXPECT_EQ(b.settings, BoardSettings{});
    // The comparison with BoardSettings{} would hold for whatever default the type has, so the
    // value itself is pinned too.
    EXPECT_EQ(b.settings.maxShots, 255);
    // Stops the test here if the slot is empty, because the lines below dereference it.
    ASSERT_TRUE(b.stats[1]);
    EXPECT_EQ(b.stats[1]->size(), 33u);
    EXPECT_EQ(statByte(*b.stats[1], world::statfield::X), 30);
    EXPECT_EQ(statByte(*b.stats[1], world::statfield::Y), 13);
    EXPECT_EQ(statWord(*b.stats[1], world::statfield::CYCLE), 1);
    EXPECT_EQ(w.boards[0].title, "Board 0") << "clearBoard on board 0 titles it Board 0";
}

TEST(Model, NewWorldResetsTheHeaderButKeepsTheFontName) {
    World w;
    Board b;
    // Each of these differs from what newWorld must leave, so a field it forgets to reset is
    // noticed.
    w.name = "TOWN";
    w.boardCount = 7;
    w.health = 3;
    w.fontFileName = "FANCY.COM";
    w.currentBoard = 4;
    newWorld(w, b);
    EXPECT_EQ(w.name, "UNTITLED");
    EXPECT_EQ(w.fileName, "UNTITLED.ZZT");
    EXPECT_EQ(w.boardCount, 1);
    EXPECT_EQ(w.health, 100);
    EXPECT_EQ(w.currentBoard, 0);
    EXPECT_EQ(w.fontFileName, "FANCY.COM");
    EXPECT_EQ(w.boards[0].title, "Title screen");
}

TEST(Model, AttachTakesTheLowestEmptySlotAndRemoveFreesIt) {
    World w;
    Board b;
    clearBoard(w, b);
    // clearBoard has given slot 1 to the player, so the first free slot is 2.
    EXPECT_EQ(attachStatAt(b, tileIndex(1, 1), 1, 1, recordWithP1('a')), 2);
    EXPECT_EQ(attachStatAt(b, tileIndex(2, 1), 2, 1, recordWithP1('b')), 3);
    EXPECT_EQ(b.statCount, 3);
    // Removal goes by tile, not by slot. It empties the slot, unlinks the tile and lowers the
    // count, but does not move later stats down: the next attach gets 2, not 3.
    removeStatAt(b, tileIndex(1, 1));
    EXPECT_FALSE(b.stats[2]);
    EXPECT_EQ(b.statIndex[tileIndex(1, 1)], 0);
    EXPECT_EQ(b.statCount, 2);
    EXPECT_EQ(attachStatAt(b, tileIndex(5, 5), 5, 5, recordWithP1('c')), 2) << "slot 2 again";
    EXPECT_EQ(statByte(*b.stats[2], world::statfield::X), 5);
    EXPECT_EQ(statByte(*b.stats[2], world::statfield::Y), 5);
    EXPECT_EQ(statByte(*b.stats[2], world::statfield::P1), 'c');
}

TEST(Model, AttachReplacesTheTilesOwnStat) {
    World w;
    Board b;
    clearBoard(w, b);
    attachStatAt(b, 10, 10, 1, recordWithP1('a'));
    attachStatAt(b, 10, 10, 1, recordWithP1('b'));
    // The player and one stat: the second attach put its record in the slot the tile already had
    // instead of taking slot 3.
    EXPECT_EQ(b.statCount, 2);
    EXPECT_EQ(statByte(*b.stats[2], world::statfield::P1), 'b');
}

TEST(Model, AttachRefusesWhenAllSlotsAreTaken) {
    World w;
    Board b;
    clearBoard(w, b);
    // A tile that already has a stat is skipped, because attaching there would replace that stat
    // and leave the count as it was.
    for (int cell = 1; b.statCount < MAX_STATS; ++cell)
        if (b.statIndex[cell] == 0) attachStatAt(b, cell, 1, 1, recordWithP1(0));
    // A refusal returns 0, which is also the statIndex of a tile without a stat, so no real slot
    // can be confused with it.
    EXPECT_EQ(attachStatAt(b, 1400, 20, 24, recordWithP1(0)), 0);
    EXPECT_EQ(b.statIndex[1400], 0);
    EXPECT_EQ(b.statCount, MAX_STATS);
}

TEST(Model, ABoardWithoutAPlayerKeepsTheFirstSlotForIt) {
    Board b;  // as read from a board without stats
    EXPECT_EQ(attachStatAt(b, tileIndex(1, 1), 1, 1, recordWithP1('a')), 2);
    // Stops one short of MAX_STATS, since slot 1 stays empty for the player and the other slots
    // are then full. Waiting for the full count would never end.
    for (int cell = 2; b.statCount < MAX_STATS - 1; ++cell)
        attachStatAt(b, cell, 1, 1, recordWithP1(0));
    EXPECT_FALSE(hasRoomForStatAt(b, 1400));
    EXPECT_EQ(attachStatAt(b, 1400, 20, 24, recordWithP1(0)), 0);
    EXPECT_FALSE(b.stats[PLAYER_SLOT]);
    EXPECT_EQ(b.statIndex[1400], 0);
}

// The background is the id minus 46, so 47 gives 1 and 61 gives 15. The exception is 53, which
// gives 0 instead of 7.
TEST(Model, TextElementsChooseTheirBackground) {
    EXPECT_EQ(textBackground(47), 1);
    EXPECT_EQ(textBackground(52), 6);
    EXPECT_EQ(textBackground(53), 0);
    EXPECT_EQ(textBackground(54), 8);
    EXPECT_EQ(textBackground(61), 15);
}

TEST(Model, ElementGlyphsFollowTheTableAndTheSettings) {
    // EMPTY shows the second argument and INVISIBLE_WALL the third; the other elements here ignore
    // both. Ids 46 and 200 fall back to 'X'.
    EXPECT_EQ(elementGlyph(EMPTY, 7, 176), 7);
    EXPECT_EQ(elementGlyph(INVISIBLE_WALL, 0, 219), 219);
    EXPECT_EQ(elementGlyph(1, 0, 176), 'E');
    EXPECT_EQ(elementGlyph(15, 0, 176), 124);
    EXPECT_EQ(elementGlyph(46, 0, 176), 'X');
    EXPECT_EQ(elementGlyph(200, 0, 176), 'X');
    EXPECT_STREQ(elementName(44), "Centipede head");
}

// Each named id against the name the palettes and the object language know it by, so that an
// id given the wrong number is caught wherever the code names it.
TEST(Model, EachNamedElementIdIsTheElementOfItsName) {
    const struct {
        Element id;
        const char* name;
    } cases[] = {
        {EMPTY, "Empty"},
        {BOARD_EDGE, "Board edge"},
        {MESSENGER, ""},
        {MONITOR, "Monitor"},
        {PLAYER, "Player"},
        {AMMO, "Ammo"},
        {TORCH, "Torch"},
        {GEM, "Gem"},
        {KEY, "Key"},
        {DOOR, "Door"},
        {SCROLL, "Scroll"},
        {PASSAGE, "Passage"},
        {DUPLICATOR, "Duplicator"},
        {BOMB, "Bomb"},
        {ENERGIZER, "Energizer"},
        {STAR, "Star"},
        {CLOCKWISE_CONVEYOR, "Clockwise conveyor"},
        {COUNTER_CLOCKWISE_CONVEYOR, "Counter-clockwise conveyor"},
        {BULLET, "Bullet"},
        {WATER, "Water"},
        {FOREST, "Forest"},
        {SOLID_WALL, "Solid wall"},
        {NORMAL_WALL, "Normal wall"},
        {BREAKABLE_WALL, "Breakable wall"},
        {BOULDER, "Boulder"},
        {NORTH_SOUTH_SLIDER, "Slider (NS)"},
        {EAST_WEST_SLIDER, "Slider (EW)"},
        {FAKE_WALL, "Fake wall"},
        {INVISIBLE_WALL, "Invisible wall"},
        {BLINK_WALL, "Blink wall"},
        {TRANSPORTER, "Transporter"},
        {LINE, "Line"},
        {RICOCHET, "Ricochet"},
        {HORIZONTAL_BLINK_RAY, "Horizontal blink wall ray"},
        {BEAR, "Bear"},
        {RUFFIAN, "Ruffian"},
        {OBJECT, "Object"},
        {SLIME, "Slime"},
        {SHARK, "Shark"},
        {SPINNING_GUN, "Spinning gun"},
        {PUSHER, "Pusher"},
        {LION, "Lion"},
        {TIGER, "Tiger"},
        {VERTICAL_BLINK_RAY, "Vertical blink wall ray"},
        {CENTIPEDE_HEAD, "Centipede head"},
        {CENTIPEDE_SEGMENT, "Centipede segment"},
        {FIRST_TEXT, "Text"},
        {WHITE_ON_BLACK_TEXT, "Text"},
        {LAST_TEXT, "Text"},
    };
    for (const auto& c : cases) EXPECT_STREQ(elementName(c.id), c.name) << int(c.id);
    // An id just past a named group yields an empty string and not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(elementName(CENTIPEDE_SEGMENT + 1), "");
    EXPECT_STREQ(elementName(LAST_TEXT + 1), "");
}

}  // namespace
