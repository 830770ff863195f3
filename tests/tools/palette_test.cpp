// The three element palettes: every entry drawn and placed, the colour rules, the full-board
// rules, the Player move and the stat editor opened on what was placed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "support/printers.h"
#include "tools/palettes.h"
#include "tools_fixture.h"

namespace {

using namespace world;
using platform::Cell;
using tools_test::cellAt;
using tools_test::RecordFields;
using tools_test::recordOf;
using tools_test::ToolRun;

enum class Which { ITEM, CREATURE, TERRAIN };

const char* nameOf(Which which) {
    switch (which) {
        case Which::ITEM: return "Item";
        case Which::CREATURE: return "Creature";
        case Which::TERRAIN: return "Terrain";
    }
    return "";
}

void runCommand(Which which, platform::Machine& m, Session& s) {
    switch (which) {
        case Which::ITEM: tools::itemPaletteCommand(m, s); break;
        case Which::CREATURE: tools::creaturePaletteCommand(m, s); break;
        case Which::TERRAIN: tools::terrainPaletteCommand(m, s); break;
    }
}

const tools::Palette& paletteOf(Which which) {
    switch (which) {
        case Which::ITEM: return tools::ITEM_PALETTE;
        case Which::CREATURE: return tools::CREATURE_PALETTE;
        case Which::TERRAIN: return tools::TERRAIN_PALETTE;
    }
    return tools::ITEM_PALETTE;
}

struct Defaults {
    int cycle, p1, p2;
};

// One entry as the palettes are meant to hold it. `colour` is the colour placed with default
// colours on while the current colour is 0x4E (yellow on red): the current colour itself,
// 0x6F for the key-door rule and 0x4F for the edge rule.
struct EntryCase {
    Which palette;
    char key;
    const char* label;
    int row;
    uint8_t element;
    uint8_t glyph;
    uint8_t colour;
    std::optional<Defaults> stat;
    const char* editorTitle;  // the stat editor's title; empty when no editor opens
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << nameOf(c.palette) << " " << c.label;
}

constexpr uint8_t CURRENT = 0x4E;
constexpr int X = 10, Y = 5;

const EntryCase ENTRIES[] = {
    {Which::ITEM, 'Z', "Player", 6, 4, 2, 0x1F, std::nullopt, ""},
    {Which::ITEM, 'A', "Ammo", 7, 5, 132, 0x03, std::nullopt, ""},
    {Which::ITEM, 'T', "Torch", 8, 6, 157, 0x06, std::nullopt, ""},
    {Which::ITEM, 'G', "Gem", 9, 7, 4, CURRENT, std::nullopt, ""},
    {Which::ITEM, 'K', "Key", 10, 8, 12, CURRENT, std::nullopt, ""},
    {Which::ITEM, 'D', "Door", 11, 9, 10, 0x6F, std::nullopt, ""},
    {Which::ITEM, 'S', "Scroll", 12, 10, 232, 0x0F, Defaults{1, 0, 0}, "Scroll"},
    {Which::ITEM, 'P', "Passage", 13, 11, 240, 0x6F, Defaults{0, 0, 0}, "Passage"},
    {Which::ITEM, 'U', "Duplicator", 14, 12, 250, 0x0F, Defaults{1, 0, 4}, "Duplicator"},
    {Which::ITEM, 'B', "Bomb", 15, 13, 11, CURRENT, Defaults{6, 0, 0}, "Bomb"},
    {Which::ITEM, 'E', "Energizer", 16, 14, 127, 0x05, std::nullopt, ""},
    {Which::ITEM, '1', "Clockwise", 18, 16, '/', CURRENT, Defaults{1, 0, 0}, "Clockwise Conveyor"},
    {Which::ITEM, '2', "Counter", 19, 17, 92, CURRENT, Defaults{1, 0, 0},
     "Counter-clockwise Conveyor"},
    {Which::ITEM, 'X', "Board edge", 21, 1, 'E', 0x4F, std::nullopt, ""},

    {Which::CREATURE, 'B', "Bear", 6, 34, 153, 0x06, Defaults{3, 4, 0}, "Bear"},
    {Which::CREATURE, 'R', "Ruffian", 7, 35, 5, 0x05, Defaults{3, 4, 4}, "Ruffian"},
    {Which::CREATURE, 'O', "Object", 8, 36, 2, CURRENT, Defaults{1, 2, 0}, "Object"},
    {Which::CREATURE, 'V', "Slime", 9, 37, '*', CURRENT, Defaults{3, 0, 4}, "Slime"},
    {Which::CREATURE, 'Y', "Shark", 10, 38, '^', 0x17, Defaults{3, 4, 0}, "Shark"},
    {Which::CREATURE, 'G', "Spinning gun", 11, 39, 24, CURRENT, Defaults{3, 4, 4}, "Spinning Gun"},
    {Which::CREATURE, 'P', "Pusher", 12, 40, 16, CURRENT, Defaults{4, 0, 0}, "Pusher"},
    {Which::CREATURE, 'L', "Lion", 14, 41, 234, 0x0C, Defaults{2, 4, 0}, "Lion"},
    {Which::CREATURE, 'T', "Tiger", 15, 42, 227, 0x0B, Defaults{2, 4, 4}, "Tiger"},
    {Which::CREATURE, 'H', "Head", 17, 44, 233, CURRENT, Defaults{2, 4, 4}, "Centipede Head"},
    {Which::CREATURE, 'S', "Segment", 18, 45, 'O', CURRENT, Defaults{2, 0, 0}, "Centipede Segment"},
    {Which::CREATURE, 'U', "Bullet", 20, 18, 248, 0x0F, Defaults{1, 1, 0}, "Bullet"},
    {Which::CREATURE, 'A', "Star", 21, 15, 124, 0x0F, Defaults{1, 1, 0}, "Star"},

    {Which::TERRAIN, 'W', "Water", 6, 19, 176, 0xF9, std::nullopt, ""},
    {Which::TERRAIN, 'F', "Forest", 7, 20, 176, 0x20, std::nullopt, ""},
    {Which::TERRAIN, 'S', "Solid", 9, 21, 219, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'N', "Normal", 10, 22, 178, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'B', "Breakable", 11, 23, 177, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'O', "Boulder", 12, 24, 254, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, '1', "Slider (NS)", 13, 25, 18, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, '2', "Slider (EW)", 14, 26, 29, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'A', "Fake", 15, 27, 178, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'I', "Invisible", 16, 28, 0, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'L', "Blink wall", 17, 29, 206, CURRENT, Defaults{1, 4, 4}, "Blink Wall"},
    {Which::TERRAIN, 'T', "Transporter", 18, 30, '<', CURRENT, Defaults{2, 0, 0}, "Transporter"},
    {Which::TERRAIN, 'R', "Ricochet", 19, 32, '*', 0x0A, std::nullopt, ""},
    {Which::TERRAIN, 'E', "Hole", 21, 0, 0, 0x00, Defaults{1, 0, 0}, ""},
    {Which::TERRAIN, 'M', "Monitor", 22, 3, 'M', 0x4F, Defaults{1, 0, 0}, "Monitor"},
    {Which::TERRAIN, 'V', "Vert. BW Ray", 23, 43, 186, CURRENT, std::nullopt, ""},
    {Which::TERRAIN, 'H', "Hori. BW Ray", 24, 33, 205, CURRENT, std::nullopt, ""},
};

std::string caseName(const testing::TestParamInfo<EntryCase>& info) {
    std::string name = std::string(nameOf(info.param.palette)) + "_";
    for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

bool isPlayerEntry(const EntryCase& c) {
    return c.palette == Which::ITEM && c.key == 'Z';
}
// The Player and the Hole show their glyph in their own colour whatever the toggle says.
bool glyphIgnoresToggle(const EntryCase& c) {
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
        const std::string legend = std::string(" ") + c.key + "  " + c.label;
        EXPECT_EQ(t.shown(c.row, 62, static_cast<int>(legend.size())), legend);
        EXPECT_EQ(t.shownCell(c.row, 62).attr, c.row % 2 == 0 ? 0x30 : 0x70) << "the key box";
        EXPECT_EQ(t.shownCell(c.row, 66).attr, 0x1F) << "the label";
        const uint8_t colour = defaultColours || glyphIgnoresToggle(c) ? c.colour : CURRENT;
        EXPECT_EQ(t.shownCell(c.row, 79), (Cell{c.glyph, colour}))
            << (defaultColours ? "default colours on" : "default colours off");
        EXPECT_EQ(t.shownCell(c.row, 80), (Cell{' ', 0x1F}));
    }
}

TEST_P(PaletteEntries, PlaceTheirElementWithItsColourAndStatInEitherCase) {
    const EntryCase& c = GetParam();
    const bool opensEditor = *c.editorTitle != '\0';
    for (const bool defaultColours : {true, false}) {
        for (const char typed : {c.key, static_cast<char>(std::tolower(c.key))}) {
            SCOPED_TRACE(std::string("key ") + typed +
                         (defaultColours ? ", default colours on" : ", default colours off"));
            ToolRun t(std::string(1, typed) + (opensEditor ? "<Esc>" : ""), X, Y);
            t.s.editor.colour = CURRENT;
            t.s.editor.defaultColours = defaultColours;
            const Board& b = t.s.board;
            ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }))
                << "the stat editor opened where none should";
            EXPECT_TRUE(t.m.scriptUsedUp()) << "the stat editor did not open";

            const int cell = cellAt(X, Y);
            EXPECT_EQ(b.element[cell], c.element);
            const uint8_t colour = defaultColours || isPlayerEntry(c) ? c.colour : CURRENT;
            EXPECT_EQ(b.colour[cell], colour);
            if (isPlayerEntry(c)) {
                EXPECT_EQ(b.statIndex[cell], PLAYER_SLOT);
                EXPECT_EQ(b.statCount, 1);
                EXPECT_EQ(*b.stats[PLAYER_SLOT], recordOf({.x = X, .y = Y, .cycle = 1}));
            } else if (c.stat) {
                ASSERT_EQ(b.statIndex[cell], 2);
                EXPECT_EQ(b.statCount, 2);
                const RecordFields expected{.x = X,
                                            .y = Y,
                                            .cycle = static_cast<int16_t>(c.stat->cycle),
                                            .p1 = static_cast<uint8_t>(c.stat->p1),
                                            .p2 = static_cast<uint8_t>(c.stat->p2)};
                EXPECT_EQ(*b.stats[2], recordOf(expected));
            } else {
                EXPECT_EQ(b.statIndex[cell], 0);
                EXPECT_EQ(b.statCount, 1);
            }
            if (opensEditor) {
                EXPECT_THAT(t.shown(5, 12, 38), testing::HasSubstr(c.editorTitle));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PaletteEntries, testing::ValuesIn(ENTRIES), caseName);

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
        const std::string line = std::string("     ") + h.text;
        EXPECT_EQ(t.shown(h.row, 61, 20), line + std::string(20 - line.size(), ' '));
        EXPECT_EQ(t.shownCell(h.row, 66).attr, 0x1B);
        EXPECT_EQ(t.shownCell(h.row, 61), (Cell{' ', 0x1F}));
    }

    const struct {
        Which palette;
        int lastRow;
    } extents[] = {{Which::ITEM, 21}, {Which::CREATURE, 21}, {Which::TERRAIN, 24}};
    for (const auto& extent : extents) {
        SCOPED_TRACE(nameOf(extent.palette));
        ToolRun t("");
        for (int row = 1; row <= 25; ++row)
            for (int col = 61; col <= 80; ++col)
                t.m.cell(platform::WORK_PAGE, row, col) = {'#', 0x47};
        tools::drawPalette(t.m, paletteOf(extent.palette), t.s.editor);
        for (int row = 1; row <= 25; ++row) {
            const bool blanked = row >= 5 && row <= extent.lastRow;
            const Cell expected = blanked ? Cell{' ', 0x1F} : Cell{'#', 0x47};
            EXPECT_EQ(t.shownCell(row, 61), expected) << row;
            EXPECT_EQ(t.shownCell(row, 80), expected) << row;
        }
        EXPECT_EQ(t.shownCell(10, 30), (Cell{0, 0})) << "the board is left alone";
    }
}

// Everything of a board that a placement may change.
struct BoardState {
    std::array<uint8_t, BOARD_CELLS + 1> element;
    std::array<uint8_t, BOARD_CELLS + 1> colour;
    std::array<uint8_t, OFF_GRID_CELL + 1> statIndex;
    std::array<std::optional<StatRecord>, MAX_STATS + 1> stats;
    int statCount;
    bool operator==(const BoardState&) const = default;
};

BoardState stateOf(const Board& b) {
    return {b.element, b.colour, b.statIndex, b.stats, b.statCount};
}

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
        tools_test::putStat(b, 20, 20, OBJECT, recordOf({}));          // slot 2
        tools_test::putStat(b, 21, 20, OBJECT, recordOf({.p1 = 65}));  // slot 3
        tools_test::putStat(b, 22, 20, OBJECT, recordOf({.p1 = 66}));  // slot 4
        if (c.freeSlotTwoFirst) removeStatAt(b, cellAt(20, 20));
        const int countBefore = b.statCount;
        ASSERT_TRUE(t.run(tools::creaturePaletteCommand));
        EXPECT_EQ(b.element[cellAt(21, 20)], 34) << "a Bear";
        EXPECT_EQ(b.statIndex[cellAt(21, 20)], c.expectedSlot);
        EXPECT_EQ(*b.stats[c.expectedSlot], recordOf({.x = 21, .y = 20, .cycle = 3, .p1 = 4}));
        EXPECT_EQ(b.statCount, countBefore) << "one stat replaced another";
        EXPECT_EQ(b.statIndex[cellAt(22, 20)], 4) << "the other stats keep their slots";
        if (c.freeSlotTwoFirst) {
            EXPECT_FALSE(b.stats[3]) << "the replaced stat's slot is empty";
        }
    }
}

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
        if (c.tileHasStat) tools_test::putStat(b, 40, 24, OBJECT, recordOf({.p1 = 1}));
        tools_test::fillWithObjects(b, MAX_STATS);
        ASSERT_EQ(b.statCount, MAX_STATS);
        const BoardState before = stateOf(b);
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }));
        EXPECT_TRUE(t.m.scriptUsedUp());
        if (!c.placed) {
            EXPECT_TRUE(stateOf(b) == before) << "the board changed";
            continue;
        }
        EXPECT_EQ(b.element[cellAt(40, 24)], c.element);
        EXPECT_EQ(b.statCount, c.statCount);
    }
}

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
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }));
        EXPECT_TRUE(stateOf(t.s.board) == before) << "the board changed";
    }

    ToolRun t("Z", 30, 13);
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
    setStatWord(*b.stats[PLAYER_SLOT], stat::CYCLE, 3);
    setStatByte(*b.stats[PLAYER_SLOT], stat::UNDER_ELEMENT, 19);  // Water under the player
    tools_test::putStat(b, 10, 5, OBJECT, recordOf({.p1 = 65}));
    tools_test::putStat(b, 11, 5, OBJECT, recordOf({.p1 = 66}));
    ASSERT_TRUE(t.run(tools::itemPaletteCommand));

    const int old = cellAt(30, 13);
    EXPECT_EQ(b.element[old], EMPTY);
    EXPECT_EQ(b.colour[old], 0);
    EXPECT_EQ(b.statIndex[old], 0);
    const int now = cellAt(10, 5);
    EXPECT_EQ(b.element[now], PLAYER);
    EXPECT_EQ(b.colour[now], 0x1F);
    EXPECT_EQ(b.statIndex[now], PLAYER_SLOT);
    EXPECT_EQ(*b.stats[PLAYER_SLOT], recordOf({.x = 10, .y = 5, .cycle = 3, .underElement = 19}))
        << "the player keeps its stat but for the position";
    EXPECT_FALSE(b.stats[2]) << "the Object the player now stands on is gone";
    EXPECT_EQ(b.statCount, 2);
    EXPECT_EQ(b.statIndex[cellAt(11, 5)], 3);
}

TEST(PaletteRules, ThePlayerMoveCopesWithBoardsReadFromOddFiles) {
    {
        SCOPED_TRACE("a board without any stat gets the player's");
        ToolRun t("Z", 10, 5);
        Board& b = t.s.board;
        b = Board{};
        ASSERT_TRUE(t.run(tools::itemPaletteCommand));
        ASSERT_TRUE(b.stats[PLAYER_SLOT]);
        EXPECT_EQ(*b.stats[PLAYER_SLOT], recordOf({.x = 10, .y = 5, .cycle = 1}));
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], PLAYER_SLOT);
        EXPECT_EQ(b.statCount, 1);
    }
    for (const auto& [px, py] : {std::pair{0, 0}, std::pair{61, 3}, std::pair{5, 200}}) {
        SCOPED_TRACE("a player stat at " + std::to_string(px) + ", " + std::to_string(py));
        ToolRun t("Z", 10, 5);
        Board& b = t.s.board;
        b.element[cellAt(30, 13)] = EMPTY;
        b.statIndex[cellAt(30, 13)] = 0;
        setStatByte(*b.stats[PLAYER_SLOT], stat::X, static_cast<uint8_t>(px));
        setStatByte(*b.stats[PLAYER_SLOT], stat::Y, static_cast<uint8_t>(py));
        if (px == 0 && py == 0) b.statIndex[OFF_GRID_CELL] = PLAYER_SLOT;
        ASSERT_TRUE(t.run(tools::itemPaletteCommand));
        EXPECT_EQ(b.statIndex[OFF_GRID_CELL], 0);
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], PLAYER_SLOT);
        EXPECT_EQ(statByte(*b.stats[PLAYER_SLOT], stat::X), 10);
        EXPECT_EQ(statByte(*b.stats[PLAYER_SLOT], stat::Y), 5);
        int players = 0;
        for (int cell = 1; cell <= BOARD_CELLS; ++cell) players += b.element[cell] == PLAYER;
        EXPECT_EQ(players, 1);
    }
}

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
        tools_test::putStat(b, 10, 5, OBJECT, recordOf({}));
        ASSERT_EQ(b.statCount, 2);
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }));
        EXPECT_EQ(b.element[cellAt(10, 5)], c.element);
        EXPECT_EQ(b.statIndex[cellAt(10, 5)], 0);
        EXPECT_FALSE(b.stats[2]);
        EXPECT_EQ(b.statCount, 1);
    }
}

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
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }));
        EXPECT_TRUE(t.m.scriptUsedUp());
        EXPECT_TRUE(stateOf(t.s.board) == before) << "the board changed";
    }
}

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
        ASSERT_TRUE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }));
        EXPECT_EQ(t.s.board.colour[cellAt(10, 5)], c.expected);
    }
}

TEST(PaletteRules, AStatCountBehindTheSlotsIsRefusedWithAMessage) {
    const struct {
        Which palette;
        const char* key;
    } cases[] = {{Which::CREATURE, "O"}, {Which::TERRAIN, "L"}, {Which::ITEM, "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.palette)) + " " + c.key);
        ToolRun t(std::string(c.key) + "<Wait:100>", 40, 24);
        Board& b = t.s.board;
        tools_test::fillWithObjects(b, MAX_STATS);
        b.statCount = MAX_STATS - 1;  // the count says there is room; the slots say not
        const BoardState before = stateOf(b);
        EXPECT_FALSE(t.run([&](auto& m, auto& s) { runCommand(c.palette, m, s); }))
            << "the message waits for a key";
        EXPECT_THAT(t.shown(11, 1, 60),
                    testing::HasSubstr("All 151 stat slots of this board are in use:"));
        EXPECT_THAT(t.shown(12, 1, 60), testing::HasSubstr("nothing was placed."));
        EXPECT_TRUE(stateOf(b) == before) << "the board changed";
    }
}

}  // namespace
