// The three element palettes: every entry drawn and placed, the colour rules, the full-board
// rules, the Player move and the stat editor opened on what was placed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "palette_expectations.h"
#include "support/printers.h"
#include "tools/palettes.h"
#include "tools_fixture.h"
#include "world/format/board_record.h"
#include "world_check/world_check.h"

namespace {

using namespace world;
using platform::Cell;
using namespace tools_test;

// The tile under the cursor in most placement tests. It is empty and is not the player's starting
// tile, (30, 13), where nearly all placements are refused.
constexpr int X = 10, Y = 5;

// GoogleTest accepts only letters, digits and underscores in a parameter name and needs each name
// to be unique. "Slider (NS)" of the Terrain palette becomes "Terrain_SliderNS"; the palette's
// name in front keeps entries of different palettes apart.
std::string caseName(const testing::TestParamInfo<EntryCase>& info) {
    std::string name = std::string(nameOf(info.param.palette)) + "_";
    for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// The Player and the Hole show their glyph in their own colour whatever the toggle says.
bool glyphIgnoresToggle(const EntryCase& c) {
    // This holds for the drawn glyph only. When placed with default colours off, the Hole takes
    // the current colour like the others, and just the Player keeps its own.
    return isPlayerEntry(c) || (c.palette == Which::TERRAIN && c.key == 'E');
}

class PaletteEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(PaletteEntries, AreListedWithTheirKeyLabelAndGlyph) {
    const EntryCase& c = GetParam();
    for (const bool defaultColours : {true, false}) {
        ToolRun t("");
        t.s.editor.colour = CURRENT;
        t.s.editor.defaultColours = defaultColours;
        tools::drawPalette(t.m, paletteOf(c.palette), t.s.editor);
        // The text starts at column 62 with a blank, so the key is in column 63 and the label
        // starts in column 66, where its attribute is read below.
        const std::string legend = std::string(" ") + c.key + "  " + c.label;
        EXPECT_EQ(t.shown(c.row, 62, static_cast<int>(legend.size())), legend);
        EXPECT_EQ(t.shownCell(c.row, 62).attr, c.row % 2 == 0 ? 0x30 : 0x70) << "the key box";
        EXPECT_EQ(t.shownCell(c.row, 66).attr, 0x1F) << "the label";
        // With the toggle off an entry is drawn in the current colour, unless it is one of the two
        // exceptions.
        const uint8_t colour = defaultColours || glyphIgnoresToggle(c) ? c.colour : CURRENT;
        EXPECT_EQ(t.shownCell(c.row, 79), (Cell{c.glyph, colour}))
            << (defaultColours ? "default colours on" : "default colours off");
        EXPECT_EQ(t.shownCell(c.row, 80), (Cell{' ', 0x1F}));
    }
}

TEST_P(PaletteEntries, PlaceTheirElementWithItsColourAndStatInEitherCase) {
    const EntryCase& c = GetParam();
    // Decides whether the script ends in <Esc>. That makes both mistakes visible: an editor that
    // opens unexpectedly runs out of keys and run() returns false, while one that fails to open
    // leaves <Esc> unread.
    const bool opensEditor = *c.editorTitle != '\0';
    for (const bool defaultColours : {true, false}) {
        // tolower leaves digits as they are, so an entry such as '1' just runs twice with the same
        // key.
        for (const char typed : {c.key, static_cast<char>(std::tolower(c.key))}) {
            SCOPED_TRACE(std::string("key ") + typed +
                         (defaultColours ? ", default colours on" : ", default colours off"));
            ToolRun t(std::string(1, typed) + (opensEditor ? "<Esc>" : ""), X, Y);
            t.s.editor.colour = CURRENT;
            t.s.editor.defaultColours = defaultColours;
            const Board& b = t.s.board;
            ASSERT_TRUE(t.run([&](auto& m, auto& s, auto& music) {
                runCommand(c.palette, m, s, music);
            })) << "the stat editor opened where none should";
            EXPECT_TRUE(t.m.scriptUsedUp()) << "the stat editor did not open";

            const int cell = cellAt(X, Y);
            EXPECT_EQ(b.element[cell], c.element);
            const uint8_t colour = defaultColours || isPlayerEntry(c) ? c.colour : CURRENT;
            EXPECT_EQ(b.colour[cell], colour);
            // The player's stat already exists, so the count stays 1 and slot PLAYER_SLOT holds
            // the new position.
            if (isPlayerEntry(c)) {
                EXPECT_EQ(b.statIndex[cell], PLAYER_SLOT);
                EXPECT_EQ(b.statCount, 1);
                EXPECT_EQ(*b.stats[PLAYER_SLOT],
                          testing_support::statRecord({.x = X, .y = Y, .cycle = 1}));
            } else if (c.stat) {
                // Slot 1 is the player's, so the first stat placed lands in slot 2. An ASSERT,
                // because the record in that slot is dereferenced below.
                ASSERT_EQ(b.statIndex[cell], 2);
                EXPECT_EQ(b.statCount, 2);
                // The comparison covers the whole record, so a field not named here must have its
                // default. The casts are needed because braces do not allow narrowing from int.
                const testing_support::StatSpec expected{
                    .x = X,
                    .y = Y,
                    .cycle = static_cast<int16_t>(c.stat->cycle),
                    .p1 = static_cast<uint8_t>(c.stat->p1),
                    .p2 = static_cast<uint8_t>(c.stat->p2)};
                EXPECT_EQ(*b.stats[2], testing_support::statRecord(expected));
            } else {
                EXPECT_EQ(b.statIndex[cell], 0);
                EXPECT_EQ(b.statCount, 1);
            }
            // Read after the command has returned, so it relies on the title still being on the
            // page once <Esc> has closed the editor.
            if (opensEditor) {
                EXPECT_THAT(t.shown(5, 12, 38), testing::HasSubstr(c.editorTitle));
            }
        }
    }
}

TEST_P(PaletteEntries, AClickOnTheirRowPlacesThemAsTheirKeyDoes) {
    // The click's column depends on the key's character code: odd codes click column 61 and even
    // ones column 80, so 'A' (65) tests the left end of a row and 'Z' (90) the right end. Between
    // them the entries show that the whole width of the panel counts.
    const EntryCase& c = GetParam();
    const bool opensEditor = *c.editorTitle != '\0';
    // The click's release is not the stat editor's: Esc closes it.
    ToolRun t("<Click:" + std::to_string(c.key % 2 ? 61 : 80) + "," + std::to_string(c.row) + ">" +
                  (opensEditor ? "<Esc>" : ""),
              X, Y);
    ASSERT_TRUE(t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
    EXPECT_EQ(t.s.board.element[cellAt(X, Y)], c.element);
}

// Runs each TEST_P above once for each table entry, with caseName supplying the last part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Table, PaletteEntries, testing::ValuesIn(ENTRIES), caseName);

TEST(PaletteMouse, AClickOffTheEntriesClosesThePaletteAsAnotherKeyDoes) {
    // The three misses are a row above the panel, the column just left of it on the Player's row,
    // and the heading row "Conveyors:". None has a key after it, so the palette must close by the
    // click alone.
    for (const char* keys : {"<Click:70,4>", "<Click:60,6>", "<Click:70,17>"}) {  // a heading
        ToolRun t(keys, X, Y);
        ASSERT_TRUE(t.run([](auto& m, auto& s, auto& music) {
            runCommand(Which::ITEM, m, s, music);
        })) << keys;
        EXPECT_EQ(t.s.board.element[cellAt(X, Y)], EMPTY) << keys;
    }
}

struct HeadingCase {
    Which palette;
    int row;
    const char* text;
};

TEST(PaletteScreen, HeadingsAndBlankedRows) {
    const HeadingCase headings[] = {
        {Which::ITEM, 5, "Items:"},
        {Which::ITEM, 17, "Conveyors:"},
        {Which::ITEM, 20, "Special:"},
        {Which::CREATURE, 5, "Creatures:"},
        {Which::CREATURE, 13, "Beasts:"},
        {Which::CREATURE, 16, "Centipedes:"},
        {Which::CREATURE, 19, "Projectiles:"},
        {Which::TERRAIN, 5, "Terrains:"},
        {Which::TERRAIN, 8, "Walls:"},
        {Which::TERRAIN, 20, "Special:"},
    };
    for (const HeadingCase& h : headings) {
        SCOPED_TRACE(std::string(nameOf(h.palette)) + " " + h.text);
        ToolRun t("");
        tools::drawPalette(t.m, paletteOf(h.palette), t.s.editor);
        // Five blanks from column 61 put the heading at column 66, in line with the labels. The
        // expected text is padded to 20 characters so that leftovers up to column 80 would show.
        const std::string line = std::string("     ") + h.text;
        EXPECT_EQ(t.shown(h.row, 61, 20), line + std::string(20 - line.size(), ' '));
        EXPECT_EQ(t.shownCell(h.row, 66).attr, 0x1B);
        EXPECT_EQ(t.shownCell(h.row, 61), (Cell{' ', 0x1F}));
    }

    // The last row each palette uses, which is the row of its last entry in ENTRIES.
    const struct {
        Which palette;
        int lastRow;
    } extents[] = {{Which::ITEM, 21}, {Which::CREATURE, 21}, {Which::TERRAIN, 24}};
    for (const auto& extent : extents) {
        SCOPED_TRACE(nameOf(extent.palette));
        ToolRun t("");
        // Fills the whole panel with a marker first. Without it a row the palette blanked could
        // not be told from one it never touched.
        for (int row = 1; row <= 25; ++row)
            for (int col = 61; col <= 80; ++col)
                t.m.cell(platform::WORK_PAGE, {row, col}) = {'#', 0x47};
        tools::drawPalette(t.m, paletteOf(extent.palette), t.s.editor);
        for (int row = 1; row <= 25; ++row) {
            // Blanking starts at the first heading, row 5, and ends at the palette's own last row,
            // so the Item palette must leave rows 22 to 25 marked.
            const bool blanked = row >= 5 && row <= extent.lastRow;
            const Cell expected = blanked ? Cell{' ', 0x1F} : Cell{'#', 0x47};
            EXPECT_EQ(t.shownCell(row, 61), expected) << row;
            EXPECT_EQ(t.shownCell(row, 80), expected) << row;
        }
        // Column 30 was not filled with the marker, so an untouched cell is still zero.
        EXPECT_EQ(t.shownCell(10, 30), (Cell{0, 0})) << "the board is left alone";
    }
}

// Everything of a board that a placement may change.
struct BoardState {
    // Tiles are numbered from 1, hence the extra element here and in the colours.
    std::array<uint8_t, BOARD_CELLS + 1> element;
    std::array<uint8_t, BOARD_CELLS + 1> colour;
    // Reaches up to OFF_GRID_CELL, so a stat index written for a position off the board is
    // compared too.
    std::array<uint8_t, OFF_GRID_CELL + 1> statIndex;
    // Slots are numbered from 1, and an empty optional is a free slot.
    std::array<std::optional<StatRecord>, MAX_STATS + 1> stats;
    // Kept beside the slots because the two can disagree, as the last test sets up on purpose.
    int statCount;
    bool operator==(const BoardState&) const = default;
};

// Copies the arrays, so a later placement cannot change the snapshot. The values are matched by
// position and must stay in the order of the members; element and colour have the same type, so
// swapping them would still compile.
BoardState stateOf(const Board& b) {
    return {b.element, b.colour, b.statIndex, b.stats, b.statCount};
}

// The Bear replaces the Object in slot 3. That slot is freed before the search for an empty one,
// so the search finds 3, or 2 if that was emptied earlier.
TEST(PaletteRules, ANewStatTakesTheLowestEmptySlotWhichMayBeTheOneJustFreed) {
    const struct {
        const char* name;
        bool freeSlotTwoFirst;
        int expectedSlot;
    } cases[] = {
        {"the slot of the stat replaced", false, 3},
        {"a lower slot left empty earlier", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolRun t("B<Esc>", 21, 20);
        Board& b = t.s.board;
        putStat(b, 20, 20, OBJECT, testing_support::statRecord({}));          // slot 2
        putStat(b, 21, 20, OBJECT, testing_support::statRecord({.p1 = 65}));  // slot 3
        putStat(b, 22, 20, OBJECT, testing_support::statRecord({.p1 = 66}));  // slot 4
        if (c.freeSlotTwoFirst) removeStatAt(b, cellAt(20, 20));
        // Taken after the optional removal: 4 with the player and three Objects, 3 when slot 2 was
        // freed. Replacing a stat must leave either number unchanged.
        const int countBefore = b.statCount;
        ASSERT_TRUE(t.run(tools::creaturePaletteCommand));
        EXPECT_EQ(b.element[cellAt(21, 20)], 34) << "a Bear";
        EXPECT_EQ(b.statIndex[cellAt(21, 20)], c.expectedSlot);
        EXPECT_EQ(*b.stats[c.expectedSlot],
                  testing_support::statRecord({.x = 21, .y = 20, .cycle = 3, .p1 = 4}));
        EXPECT_EQ(b.statCount, countBefore) << "one stat replaced another";
        EXPECT_EQ(b.statIndex[cellAt(22, 20)], 4) << "the other stats keep their slots";
        if (c.freeSlotTwoFirst) {
            EXPECT_FALSE(b.stats[3]) << "the replaced stat's slot is empty";
        }
    }
}

// With all 151 slots used, the Creature and Terrain palettes refuse any tile without a stat, even
// for Solid, which needs none itself. The Item palette still places a Gem there and refuses only
// what needs a stat. On a tile that has a stat, its slot can be reused, and placing Solid frees
// it: 151 becomes 150.
TEST(PaletteRules, AFullBoardRefusesWhatTheItemPaletteAndTheOthersRefuse) {
    const struct {
        Which palette;
        const char* keys;
        bool tileHasStat;
        bool placed;
        uint8_t element;
        int statCount;
    } cases[] = {
        {Which::CREATURE, "O", false, false, 0, 151},
        {Which::CREATURE, "O<Esc>", true, true, OBJECT, 151},
        {Which::TERRAIN, "S", false, false, 0, 151},
        {Which::TERRAIN, "S", true, true, SOLID_WALL, 150},
        {Which::TERRAIN, "E", false, false, 0, 151},
        {Which::ITEM, "G", false, true, 7, 151},
        {Which::ITEM, "S", false, false, 0, 151},
        {Which::ITEM, "S<Esc>", true, true, 10, 151},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.keys +
                     (c.tileHasStat ? " on a tile with a stat" : " on a tile without one"));
        ToolRun t(c.keys, 40, 24);
        Board& b = t.s.board;
        // Must come before the fill, while a slot is still free for this tile.
        if (c.tileHasStat) putStat(b, 40, 24, OBJECT, testing_support::statRecord({.p1 = 1}));
        fillWithObjects(b, MAX_STATS);
        ASSERT_EQ(b.statCount, MAX_STATS);
        const BoardState before = stateOf(b);
        ASSERT_TRUE(
            t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
        EXPECT_TRUE(t.m.scriptUsedUp());
        // A refusal is checked by comparing the whole board, so the element and count in those
        // table rows are not read.
        if (!c.placed) {
            EXPECT_TRUE(stateOf(b) == before) << "the board changed";
            continue;
        }
        EXPECT_EQ(b.element[cellAt(40, 24)], c.element);
        EXPECT_EQ(b.statCount, c.statCount);
    }
}

// The cases mix elements with and without a stat, and none has an <Esc>: a refused placement must
// not open the stat editor either, or the run would not finish.
TEST(PaletteRules, NothingIsPlacedOnThePlayersTileButThePlayerItself) {
    const struct {
        Which palette;
        const char* key;
    } cases[] = {{Which::ITEM, "G"},     {Which::ITEM, "S"},     {Which::ITEM, "X"},
                 {Which::CREATURE, "O"}, {Which::CREATURE, "A"}, {Which::TERRAIN, "S"},
                 {Which::TERRAIN, "E"},  {Which::TERRAIN, "M"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.key);
        ToolRun t(c.key, 30, 13);
        const BoardState before = stateOf(t.s.board);
        ASSERT_TRUE(
            t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
        EXPECT_TRUE(stateOf(t.s.board) == before) << "the board changed";
    }

    ToolRun t("Z", 30, 13);
    // A colour the palette would not give, so that the 0x1F expected below proves the tile was
    // written again.
    t.s.board.colour[cellAt(30, 13)] = 0x1E;
    ASSERT_TRUE(t.run(tools::itemPaletteCommand));
    EXPECT_EQ(t.s.board.element[cellAt(30, 13)], PLAYER);
    EXPECT_EQ(t.s.board.colour[cellAt(30, 13)], 0x1F) << "rewritten in place";
    EXPECT_EQ(t.s.board.statIndex[cellAt(30, 13)], PLAYER_SLOT);
    EXPECT_EQ(t.s.board.statCount, 1);
}

TEST(PaletteRules, ThePlayerMovesLeavingAnEmptyTileOfColourZero) {
    ToolRun t("z", 10, 5);
    Board& b = t.s.board;
    // Cycle 3 and the element underneath differ from a fresh player's stat, so the comparison
    // below would notice a move that built a new record instead of keeping the old one.
    setStatWord(*b.stats[PLAYER_SLOT], world::statfield::CYCLE, 3);
    setStatByte(*b.stats[PLAYER_SLOT], world::statfield::UNDER_ELEMENT,
                19);  // Water under the player
    putStat(b, 10, 5, OBJECT, testing_support::statRecord({.p1 = 65}));
    putStat(b, 11, 5, OBJECT, testing_support::statRecord({.p1 = 66}));
    ASSERT_TRUE(t.run(tools::itemPaletteCommand));

    // The tile left behind becomes EMPTY even though the stat names Water as the element under the
    // player.
    const int old = cellAt(30, 13);
    EXPECT_EQ(b.element[old], EMPTY);
    EXPECT_EQ(b.colour[old], 0);
    EXPECT_EQ(b.statIndex[old], 0);
    const int now = cellAt(10, 5);
    EXPECT_EQ(b.element[now], PLAYER);
    EXPECT_EQ(b.colour[now], 0x1F);
    EXPECT_EQ(b.statIndex[now], PLAYER_SLOT);
    EXPECT_EQ(*b.stats[PLAYER_SLOT],
              testing_support::statRecord({.x = 10, .y = 5, .cycle = 3, .underElement = 19}))
        << "the player keeps its stat but for the position";
    EXPECT_FALSE(b.stats[2]) << "the Object the player now stands on is gone";
    // Three stats less the replaced Object. Slots are not closed up: slot 2 stays empty and the
    // neighbour keeps slot 3.
    EXPECT_EQ(b.statCount, 2);
    EXPECT_EQ(b.statIndex[cellAt(11, 5)], 3);
}

TEST(PaletteRules, ThePlayerMoveCopesWithBoardsReadFromOddFiles) {
    {
        SCOPED_TRACE("a board without any stat gets the player's");
        ToolRun t("Z", 10, 5);
        Board& b = t.s.board;
        // Replaces the session's board through the reference, which takes away the player the
        // fixture had put there.
        b = Board{};
        ASSERT_TRUE(t.run(tools::itemPaletteCommand));
        ASSERT_TRUE(b.stats[PLAYER_SLOT]);
        EXPECT_EQ(*b.stats[PLAYER_SLOT],
                  testing_support::statRecord({.x = 10, .y = 5, .cycle = 1}));
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], PLAYER_SLOT);
        EXPECT_EQ(b.statCount, 1);
    }
    // Each pair is a stat position outside the board, so looking up the player's old tile from it
    // must not clear or overwrite a wrong tile.
    for (const auto& [px, py] : {std::pair{0, 0}, std::pair{61, 3}, std::pair{5, 200}}) {
        SCOPED_TRACE("a player stat at " + std::to_string(px) + ", " + std::to_string(py));
        ToolRun t("Z", 10, 5);
        Board& b = t.s.board;
        // Takes the player off its tile first, so that just the stat, with its odd position,
        // remains.
        b.element[cellAt(30, 13)] = EMPTY;
        b.statIndex[cellAt(30, 13)] = 0;
        setStatByte(*b.stats[PLAYER_SLOT], world::statfield::X, static_cast<uint8_t>(px));
        setStatByte(*b.stats[PLAYER_SLOT], world::statfield::Y, static_cast<uint8_t>(py));
        // Position (0, 0) is the one of the three for which the index is entered in OFF_GRID_CELL.
        if (px == 0 && py == 0) b.statIndex[OFF_GRID_CELL] = PLAYER_SLOT;
        ASSERT_TRUE(t.run(tools::itemPaletteCommand));
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], PLAYER_SLOT);
        EXPECT_EQ(statByte(*b.stats[PLAYER_SLOT], world::statfield::X), 10);
        EXPECT_EQ(statByte(*b.stats[PLAYER_SLOT], world::statfield::Y), 5);
        // Counts over the whole board, which would reveal a second player left somewhere by the
        // move.
        int players = 0;
        for (int cell = 1; cell <= BOARD_CELLS; ++cell) players += b.element[cell] == PLAYER;
        EXPECT_EQ(players, 1);
    }
}

// The board as the world check sees the world being edited.
world_check::WorldToCheck oneBoardToCheck(const Board& board) {
    // The declared count has to match the single board added below. The board is copied, so each
    // check needs a new call after a change.
    world_check::WorldToCheck world;
    world.declaredBoards = 1;
    world.boards.push_back({});
    world.boards[0].board = board;
    return world;
}

// On a board read without any stat, what is placed leaves slot 1 to the player: Z then adds the
// player beside the creature, and the saved board holds the player's record first.
TEST(PaletteRules, APlayerPlacedAfterACreatureOnABoardWithoutStatsTakesSlotOne) {
    // One script serves two commands: the creature palette reads B and <Esc>, and Z is left for
    // the item palette run later.
    ToolRun t("B<Esc>Z", 10, 5);
    Board& b = t.s.board;
    b = Board{};
    ASSERT_TRUE(t.run(tools::creaturePaletteCommand));
    // Slot 2 although slot 1 is empty too: the search for a free slot passes over the player's.
    EXPECT_EQ(b.statIndex[cellAt(10, 5)], 2);
    EXPECT_FALSE(b.stats[PLAYER_SLOT]);
    EXPECT_THAT(world_check::checkWorld(oneBoardToCheck(b)),
                testing::Contains(testing::Field(&world_check::Finding::kind, "no-player")));

    // Moves the cursor between the commands; otherwise the player would replace the Bear.
    t.s.editor.x = 20;
    t.s.editor.y = 7;
    ASSERT_TRUE(t.run(tools::itemPaletteCommand));
    EXPECT_EQ(b.element[cellAt(10, 5)], 34) << "the Bear stays";
    EXPECT_EQ(b.statIndex[cellAt(10, 5)], 2);
    EXPECT_EQ(b.element[cellAt(20, 7)], PLAYER);
    EXPECT_EQ(b.statIndex[cellAt(20, 7)], PLAYER_SLOT);
    EXPECT_EQ(b.statCount, 2);

    // Encodes and decodes the board to see the order in the saved record. The X values tell the
    // stats apart: 20 is the player and 10 the Bear.
    const auto record = encodeBoardRecord(b, "Odd");
    ASSERT_TRUE(record) << record.error().what;
    const Parsed<DecodedBoard> saved = decodeBoardRecord(*record);
    ASSERT_TRUE(saved);
    EXPECT_EQ(statByte(*saved->board.stats[1], statfield::X), 20) << "the player's record first";
    EXPECT_EQ(statByte(*saved->board.stats[2], statfield::X), 10);
    EXPECT_THAT(
        world_check::checkWorld(oneBoardToCheck(b)),
        testing::Not(testing::Contains(testing::Field(&world_check::Finding::kind, "no-player"))));
}

// The old Object has slot 2. All three traces must go: the tile's index, the slot's record and one
// from the count. A record left behind would still use a slot although no tile refers to it.
TEST(PaletteRules, AStatlessElementRemovesTheStatOfItsTile) {
    const struct {
        Which palette;
        const char* key;
        uint8_t element;
    } cases[] = {
        {Which::ITEM, "G", 7}, {Which::ITEM, "x", BOARD_EDGE}, {Which::TERRAIN, "w", WATER}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.key);
        ToolRun t(c.key, 10, 5);
        Board& b = t.s.board;
        putStat(b, 10, 5, OBJECT, testing_support::statRecord({}));
        ASSERT_EQ(b.statCount, 2);
        ASSERT_TRUE(
            t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
        EXPECT_EQ(b.element[cellAt(10, 5)], c.element);
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], 0);
        EXPECT_FALSE(b.stats[2]);
        EXPECT_EQ(b.statCount, 1);
    }
}

// The keys are near misses as well as plain strangers: 3 follows the conveyors' 1 and 2, and Z
// belongs to the Item palette alone.
TEST(PaletteRules, AKeyNotInThePaletteClosesItWithoutAChange) {
    const struct {
        Which palette;
        const char* key;
    } cases[] = {{Which::ITEM, "Q"},          {Which::ITEM, "3"},         {Which::ITEM, "<F1>"},
                 {Which::CREATURE, "Z"},      {Which::CREATURE, "<Esc>"}, {Which::TERRAIN, "Z"},
                 {Which::TERRAIN, "<Enter>"}, {Which::TERRAIN, "<Up>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.key);
        ToolRun t(c.key, 10, 5);
        const BoardState before = stateOf(t.s.board);
        ASSERT_TRUE(
            t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
        // The key that closes the palette is used up by it and does not remain for whatever reads
        // keys next.
        EXPECT_TRUE(t.m.scriptUsedUp());
        EXPECT_TRUE(stateOf(t.s.board) == before) << "the board changed";
    }
}

// With default colours on, Door and Passage give 0x6F for both 0x0E and 0xCE, so the background
// plays no part. Board edge and Monitor keep the background without its top bit under a foreground
// of F: 0xCE gives 0x4F and 0x0E gives 0x0F. With them off, the current colour is used as it is,
// except for the Player.
TEST(PaletteRules, ColourRulesFollowTheCurrentColour) {
    const struct {
        Which palette;
        const char* keys;
        uint8_t current;
        bool defaultColours;
        uint8_t expected;
    } cases[] = {
        {Which::ITEM, "D", 0x0E, true, 0x6F},         {Which::ITEM, "X", 0x0E, true, 0x0F},
        {Which::TERRAIN, "M<Esc>", 0x0E, true, 0x0F}, {Which::ITEM, "P<Esc>", 0x0E, true, 0x6F},
        {Which::ITEM, "D", 0xCE, true, 0x6F},         {Which::ITEM, "X", 0xCE, true, 0x4F},
        {Which::ITEM, "D", 0x0E, false, 0x0E},        {Which::TERRAIN, "W", 0x0E, false, 0x0E},
        {Which::TERRAIN, "W", 0x0E, true, 0xF9},      {Which::TERRAIN, "E", 0x3C, false, 0x3C},
        {Which::ITEM, "Z", 0x0E, false, 0x1F},        {Which::CREATURE, "O<Esc>", 0xCE, true, 0xCE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.keys + " current " +
                     std::to_string(c.current) + (c.defaultColours ? " defaults on" : " off"));
        ToolRun t(c.keys, 10, 5);
        t.s.editor.colour = c.current;
        t.s.editor.defaultColours = c.defaultColours;
        ASSERT_TRUE(
            t.run([&](auto& m, auto& s, auto& music) { runCommand(c.palette, m, s, music); }));
        EXPECT_EQ(t.s.board.colour[cellAt(10, 5)], c.expected);
    }
}

// The count alone would let the placement through, so the refusal has to come from the search for
// an empty slot. One case from each palette shows that all three report it.
TEST(PaletteRules, AStatCountBehindTheSlotsIsRefusedWithAMessage) {
    const struct {
        Which palette;
        const char* key;
    } cases[] = {{Which::CREATURE, "O"}, {Which::TERRAIN, "L"}, {Which::ITEM, "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.key);
        // The wait gives the message time to appear. No key follows, so the script ends while it
        // is still open and run() returns false.
        ToolRun t(std::string(c.key) + "<Wait:100>", 40, 24);
        Board& b = t.s.board;
        fillWithObjects(b, MAX_STATS);
        b.statCount = MAX_STATS - 1;  // the count says there is room; the slots say not
        const BoardState before = stateOf(b);
        EXPECT_FALSE(t.run([&](auto& m, auto& s, auto& music) {
            runCommand(c.palette, m, s, music);
        })) << "the message waits for a key";
        // The message takes two screen rows, 11 and 12, each searched across columns 1 to 60, so
        // its exact column is left open.
        EXPECT_THAT(t.shown(11, 1, 60),
                    testing::HasSubstr("All 151 stat slots of this board are in use:"));
        EXPECT_THAT(t.shown(12, 1, 60), testing::HasSubstr("nothing was placed."));
        EXPECT_TRUE(stateOf(b) == before) << "the board changed";
    }
}

}  // namespace
