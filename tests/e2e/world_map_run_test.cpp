// Alt+M through the built program: the world map screen cell for cell, the arrows and Enter,
// which opens the chosen board exactly as B does, and Esc, which leaves the editor as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/snapshot_diff.h"
#include "support/world_builder.h"
#include "world/format/elements.h"

namespace {

using namespace testing_support;
using ::testing::ElementsAre;

using world::PASSAGE;
using world::PLAYER;

BoardSpec board(const std::string& title, std::array<uint8_t, 4> exits,
                std::vector<PlacedTile> tiles = {}, std::vector<std::string> stats = {}) {
    BoardSpec spec;
    spec.title = title;
    spec.exits = exits;
    tiles.push_back({30, 13, PLAYER, 0x1F});
    spec.runs = runsWith(tiles);
    spec.stats = {statRecord(30, 13)};
    spec.stats.insert(spec.stats.end(), stats.begin(), stats.end());
    return spec;
}

// 1 (the start) joins 2 on its east and 3 on its south; 2's south also leads to 3, whose north
// leads back to 1 instead; a passage of 2 leads to 4, which no exit reaches, nor board 0.
// Exits are north, south, west, east.
std::string mapWorld(const std::string& fourth) {
    StatSpec passage;
    passage.x = 10;
    passage.y = 10;
    passage.p3 = 4;
    WorldSpec spec;
    spec.startingBoard = 1;
    return worldFile(
        spec,
        {boardRecord(board("Title", {0, 0, 0, 0})), boardRecord(board("Start", {0, 3, 0, 2})),
         boardRecord(board("East", {0, 3, 1, 0}, {{10, 10, PASSAGE, 0x1E}}, {statRecord(passage)})),
         boardRecord(board("South", {1, 0, 0, 0})), fourth});
}

std::string mapWorld() {
    return mapWorld(boardRecord(board("Alone", {0, 0, 0, 0})));
}

platform::Page screenAfter(const std::string& keys, const std::string& world = mapWorld()) {
    writeFile("W.ZZT", world);
    const ProgramResult run = runHeadless(keys, {"&W.ZZT"});
    EXPECT_EQ(run.status, 3) << run.output;
    return pageOfDump(readFile("screen.bin"));
}

const platform::Cell& cellAt(const platform::Page& page, int row, int col) {
    return page[(row - 1) * platform::SCREEN_COLS + col - 1];
}

// The screen without the editor's cursor, whose blink depends on how many passes were run.
platform::Page withoutCursor(platform::Page page, int row = 13, int col = 30) {
    page[(row - 1) * platform::SCREEN_COLS + col - 1] = {};
    return page;
}

// A screen row of 80 blanks with each text (UTF-8) from its column on.
std::string rowOf(const std::vector<std::pair<int, std::string>>& texts) {
    std::u32string row(platform::SCREEN_COLS, U' ');
    for (const auto& [col, text] : texts) {
        size_t at = static_cast<size_t>(col - 1);
        for (size_t i = 0; i < text.size(); ++at) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            char32_t code = length == 1 ? byte : byte & (0x3F >> (length - 1));
            for (int k = 1; k < length; ++k)
                code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            row.at(at) = code;
            i += static_cast<size_t>(length);
        }
    }
    std::string utf8;
    for (const char32_t code : row) platform::appendUtf8(utf8, code);
    return utf8;
}

TEST(WorldMapRun, ShowsEachBoardAsABoxWhereItsExitsSayAndTheChosenOneInTheSidebar) {
    TempDir dir;
    const platform::Page screen = screenAfter("<Alt+M>");
    EXPECT_THAT(
        screenRows(screen, 1, 25),
        ElementsAre(rowOf({}), rowOf({{2, "┌────────┐  ┌────────┐"}, {63, "World map"}}),
                    rowOf({{2, "│1 Start │◄►│2 East  │"}}),
                    rowOf({{2, "└────────┘  └────────┘"}, {62, "Board 1"}}),
                    rowOf({{6, "▲▼"}, {62, "Start"}}), rowOf({{2, "┌────────┐"}}),
                    rowOf({{2, "│3 South │"}}), rowOf({{2, "└────────┘"}, {62, "North  -"}}),
                    rowOf({{62, "South  3"}}),
                    rowOf({{2, "┌?───────┐  ┌?───────┐"}, {62, "West   -"}}),
                    rowOf({{2, "│0 Title │  │4 Alone │"}, {62, "East   2"}}),
                    rowOf({{2, "└────────┘  └────────┘"}}), rowOf({{62, "No passages"}}), rowOf({}),
                    rowOf({}), rowOf({}), rowOf({{62, "Starting board"}}), rowOf({}), rowOf({}),
                    rowOf({}), rowOf({{62, " ↑↓←→  Move"}}), rowOf({{62, " Enter  Open"}}),
                    rowOf({{62, " Esc  Back"}}), rowOf({}), rowOf({})));
    // The colours: the board being edited in a white box, the chosen one's text on cyan, the
    // other boxes raised, the arrows green where the exits lead back, the marks of boards no
    // exit from the start reaches.
    const std::pair<std::pair<int, int>, uint8_t> colours[] = {
        {{1, 1}, 0x19},   {{2, 2}, 0x1F},  {{4, 11}, 0x17}, {{3, 3}, 0x30},   {{3, 10}, 0x30},
        {{3, 15}, 0x1B},  {{2, 14}, 0x19}, {{4, 23}, 0x10}, {{3, 12}, 0x1A},  {{3, 13}, 0x1A},
        {{5, 6}, 0x1A},   {{5, 7}, 0x1A},  {{10, 3}, 0x1D}, {{10, 15}, 0x1D}, {{9, 69}, 0x1A},
        {{11, 69}, 0x1A}, {{2, 63}, 0x1E}, {{4, 62}, 0x1F}, {{5, 62}, 0x1B},
    };
    for (const auto& [at, attribute] : colours)
        EXPECT_EQ(cellAt(screen, at.first, at.second).attr, attribute)
            << "row " << at.first << ", column " << at.second;
}

TEST(WorldMapRun, ArrowsGoAlongExitsOrToTheNearestBox) {
    TempDir dir;
    // Right along 1's east to 2: its south leads to 3, whose north does not lead back (red),
    // and its passage to 4.
    const platform::Page east = screenAfter("<Alt+M><Right>");
    EXPECT_EQ(screenRow(east, 3, 15, 22), "2 East  ");
    EXPECT_EQ(cellAt(east, 3, 15).attr, 0x30) << "chosen";
    EXPECT_EQ(cellAt(east, 3, 3).attr, 0x1B) << "no longer chosen";
    EXPECT_THAT(screenRows(east, 4, 15, 62, 80),
                ElementsAre("Board 2            ", "East               ", std::string(19, ' '),
                            std::string(19, ' '), "North  -           ", "South  3           ",
                            "West   1           ", "East   -           ", std::string(19, ' '),
                            "Passages to        ", "4                  ", std::string(19, ' ')));
    EXPECT_EQ(cellAt(east, 9, 69).attr, 0x1C) << "2's south does not lead back";
    EXPECT_EQ(cellAt(east, 10, 69).attr, 0x1A) << "2's west does";
    // Down from 2: its south exit leads to 3; down from 3, which has no south exit: the nearest
    // box below, 0; right from 0: 4.
    EXPECT_EQ(screenRow(screenAfter("<Alt+M><Right><Down>"), 4, 62, 68), "Board 3");
    EXPECT_EQ(screenRow(screenAfter("<Alt+M><Down><Down>"), 4, 62, 68), "Board 0");
    const platform::Page fourth = screenAfter("<Alt+M><Down><Down><Right>");
    EXPECT_EQ(screenRow(fourth, 4, 62, 68), "Board 4");
    EXPECT_THAT(screenRows(fourth, 17, 19, 62, 79),
                ElementsAre("? No exit from the", "starting board    ", "leads here        "));
}

TEST(WorldMapRun, EnterOpensTheChosenBoardAsTheBoardListDoes) {
    TempDir dir;
    const platform::Page byMap = screenAfter("<Alt+M><Right><Enter>");
    const platform::Page byList = screenAfter("B<Down><Enter>");
    EXPECT_TRUE(sameScreen(withoutCursor(byList), withoutCursor(byMap)));
    EXPECT_FALSE(sameScreen(withoutCursor(screenAfter("")), withoutCursor(byMap)))
        << "another board is open";
}

TEST(WorldMapRun, EscAndEnterOnTheOpenBoardLeaveTheEditorAsItWas) {
    TempDir dir;
    const platform::Page before = withoutCursor(screenAfter(""));
    EXPECT_TRUE(sameScreen(before, withoutCursor(screenAfter("<Alt+M><Esc>"))));
    EXPECT_TRUE(sameScreen(before, withoutCursor(screenAfter("<Alt+M><Enter>"))));
}

// Seven boards in a row from west to east, more than the five boxes across the board area.
TEST(WorldMapRun, ScrollsToKeepTheChosenBoxInSight) {
    TempDir dir;
    std::vector<std::string> boards = {boardRecord(board("Title", {0, 0, 0, 0}))};
    for (uint8_t b = 1; b <= 7; ++b)
        boards.push_back(boardRecord(
            board("Room " + std::to_string(b), {0, 0, static_cast<uint8_t>(b - 1 == 0 ? 0 : b - 1),
                                                static_cast<uint8_t>(b == 7 ? 0 : b + 1)})));
    WorldSpec spec;
    spec.startingBoard = 1;
    const std::string world = worldFile(spec, boards);
    const platform::Page first = screenAfter("<Alt+M>", world);
    EXPECT_EQ(screenRow(first, 3, 3, 10), "1 Room 1");
    EXPECT_EQ(screenRow(first, 3, 51, 58), "5 Room 5");
    EXPECT_EQ(screenRow(first, 13, 1, 60), std::string(59, ' ') + "→") << "more to the east only";
    const platform::Page last =
        screenAfter("<Alt+M><Right><Right><Right><Right><Right><Right>", world);
    EXPECT_EQ(screenRow(last, 3, 3, 10), "3 Room 3");
    EXPECT_EQ(screenRow(last, 3, 51, 58), "7 Room 7");
    EXPECT_EQ(cellAt(last, 3, 51).attr, 0x30) << "chosen";
    EXPECT_EQ(screenRow(last, 13, 1, 60), "←" + std::string(59, ' ')) << "more to the west only";
    EXPECT_EQ(screenRow(last, 11, 3, 10), "        ") << "the title board's row is out of sight";
}

// Board 4 is cut short inside its tiles: its box says so, and Enter keeps the open board.
TEST(WorldMapRun, ADamagedBoardIsShownButNotOpened) {
    TempDir dir;
    std::string cut = boardRecord(board("Alone", {0, 0, 0, 0})).substr(0, 56);
    cut[0] = static_cast<char>(cut.size() - 2);
    cut[1] = 0;
    // The first key closes the message that the world has a damaged board.
    const platform::Page map = screenAfter("<Space><Alt+M><Down><Down><Right>", mapWorld(cut));
    EXPECT_EQ(screenRow(map, 11, 15, 22), "4 Alone ");
    EXPECT_EQ(cellAt(map, 11, 15).attr, 0x34) << "chosen, damaged";
    EXPECT_THAT(screenRows(map, 8, 9, 62, 77), ElementsAre("Damaged: it     ", "cannot be opened"));
    const platform::Page before = withoutCursor(screenAfter("<Space>", mapWorld(cut)));
    EXPECT_TRUE(
        sameScreen(before, withoutCursor(screenAfter(
                               "<Space><Alt+M><Down><Down><Right><Enter><Space>", mapWorld(cut)))))
        << "after the message, board 1 is still open";
}

}  // namespace
