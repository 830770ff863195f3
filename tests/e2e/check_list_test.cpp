// F8 in the whole program: the findings of the world being edited in the scrolling list, and
// Enter going to the board, the stat and the program line of one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"

namespace {

using namespace testing_support;
using ::testing::HasSubstr;

// A board's runs: empty but for the player at (30, 13) and the tiles given as (cell, element).
std::vector<TileRun> runsWith(std::vector<std::pair<int, uint8_t>> tiles) {
    std::vector<uint8_t> cells(1500, 0);
    tiles.push_back({12 * 60 + 29, 4});
    for (const auto& [cell, element] : tiles) cells[static_cast<size_t>(cell)] = element;
    std::vector<TileRun> runs;
    for (const uint8_t element : cells) {
        const uint8_t colour = element == 0 ? 0 : 0x1F;
        if (!runs.empty() && runs.back().element == element && runs.back().count < 255)
            ++runs.back().count;
        else
            runs.push_back({1, element, colour});
    }
    return runs;
}

// Board 1, where the world starts, leads east to board 2, the Lair, whose object at (20, 7)
// has a misspelt command on its fourth line.
std::string lairWorld() {
    BoardSpec title;
    title.title = "Title";
    title.runs = runsWith({});
    BoardSpec start;
    start.title = "Start";
    start.runs = runsWith({});
    start.exits = {0, 0, 0, 2};
    BoardSpec lair;
    lair.title = "Lair";
    lair.runs = runsWith({{6 * 60 + 19, 36}});
    lair.stats.push_back(statRecord(20, 7, "@a\r#end\r:touch\r#wlak n\r"));
    WorldSpec world;
    world.startingBoard = 1;
    return worldFile(world, {boardRecord(title), boardRecord(start), boardRecord(lair)});
}

// The 25 rows of the last screen as text.
std::string screenAfter(const std::string& keys) {
    writeFile("W.ZZT", lairWorld());
    const ProgramResult run = runHeadless(keys, {"&W.ZZT"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string dump = readFile("screen.bin");
    std::string text;
    for (int row = 1; row <= 25; ++row) text += dumpRow(dump, row, 1, 80) + "\n";
    return text;
}

TEST(CheckList, F8ListsTheFindingsOfTheWorldOnTheMiddleRow) {
    TempDir dir;
    const std::string dump = [] {
        writeFile("W.ZZT", lairWorld());
        runHeadless("<F8>", {"&W.ZZT"});
        return readFile("screen.bin");
    }();
    EXPECT_EQ(dumpRow(dump, 4, 25, 32), "World check: 1 error, 0 warnings");
    EXPECT_EQ(dumpRow(dump, 13, 5, 35), "E 2 (20,7) line 4 unknown-command: ");
    EXPECT_EQ(dumpCell(dump, 13, 2).ch, 16) << "the list's markers";
    EXPECT_EQ(dumpCell(dump, 13, 79).ch, 17);
    EXPECT_EQ(dumpRow(dump, 12, 5, 10), std::string(10, ' ')) << "one finding, one row";
}

TEST(CheckList, EnterOpensTheProgramOnTheFindingsLine) {
    TempDir dir;
    const std::string screen = screenAfter("<F8><Enter>");
    EXPECT_THAT(screen, HasSubstr("Object Program Editor"));
    EXPECT_THAT(screen, HasSubstr("\x10\xB3 #wlak n")) << "the current line, on the middle row";
    EXPECT_THAT(screen, HasSubstr("Line: 4/4"));
}

TEST(CheckList, EnterSwitchesToTheBoardWithTheCursorOnTheStat) {
    TempDir dir;
    const std::string screen = screenAfter("<F8><Enter><Esc>I");
    EXPECT_THAT(screen, HasSubstr("Boardnumber: 2"));
    EXPECT_THAT(screen, HasSubstr("Cursor position: (20, 7)"));
}

TEST(CheckList, EscReturnsToTheBoardWhereItWas) {
    TempDir dir;
    const std::string screen = screenAfter("<F8><Esc>I");
    EXPECT_THAT(screen, HasSubstr("Boardnumber: 1"));
    EXPECT_THAT(screen, HasSubstr("Cursor position: (30, 13)"));
}

TEST(CheckList, TheOpenBoardIsCheckedAsItIsNow) {
    TempDir dir;
    // The faulty line deleted in the program editor, not yet stored: the check sees it gone.
    const std::string screen = screenAfter("<F8><Enter><Ctrl+Y><Esc><F8>");
    EXPECT_THAT(screen, HasSubstr("The world check finds nothing wrong."));
}

TEST(CheckList, AProgramEditedFromAFindingIsOneStepOfItsBoard) {
    TempDir dir;
    // The line deleted on board 2, then undone there: the finding is back.
    const std::string undone = screenAfter("<F8><Enter><Ctrl+Y><Esc><Ctrl+Z><F8>");
    EXPECT_THAT(undone, HasSubstr("World check: 1 error, 0 warnings"));
    const std::string status = screenAfter("<F8><Enter><Ctrl+Y><Esc><Ctrl+Z>");
    EXPECT_THAT(status, HasSubstr("Undo: Program"));
}

}  // namespace
