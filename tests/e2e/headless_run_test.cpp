/*
 * Runs the whole program on scripted keys and checks its exit status, its output and the files it
 * leaves. Tests that touch files first make a TempDir, since the dumps and the board store are
 * read by relative name. Status 3 means the script was used up, 0 a normal end and 1 refused
 * arguments. Each run overwrites screen.bin, so it has to be read before the next run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/snapshot_diff.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using platform::Cell;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Row and column count from 1 and must lie on the page, which is stored row by row: with 80
// columns, (13, 30) is index 12 * 80 + 29 = 989.
const Cell& cellAt(const platform::Page& page, int row, int col) {
    return page[(row - 1) * platform::SCREEN_COLS + col - 1];
}

// A final newline adds no empty line, while blank lines inside the text are kept, so the count can
// be compared with the screen's rows.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The cursor starts on the player in column 30; two Rights reach 32, where Space plots, and Left
// steps off the wall again.
TEST(HeadlessRun, DrawsAndEndsWithStatusThreeWhenTheScriptIsUsedUp) {
    TempDir dir;
    const ProgramResult run =
        runHeadless("<Right><Right><Space><Left>", {"&"}, {"--dump-text", "screen.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    const platform::Page screen = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(screenRow(screen, 13, 30, 32), "\u263B \u2588")
        << "the player, then the plotted wall";
    // The page holds character codes and attributes, where screenRow gives Unicode: code 2 is
    // U+263B and 219 is U+2588.
    EXPECT_EQ(cellAt(screen, 13, 30), (Cell{2, 0x1F}));
    EXPECT_EQ(cellAt(screen, 13, 32), (Cell{219, 0x0F}));

    const std::vector<std::string> text = linesOf(readFile("screen.txt"));
    // Must stop the test on failure, because the loop below indexes one line per row.
    ASSERT_THAT(text, SizeIs(platform::SCREEN_ROWS)) << "the text dump has a line per row";
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
        EXPECT_EQ(text[row - 1], screenRow(screen, row)) << "the text dump shows row " << row;
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
}

TEST(HeadlessRun, QuitAfterYesEndsWithStatusZeroOnACleanScreen) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Right><Space>qy", {"&"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(sameScreen(platform::Page{}, pageOfDump(readFile("screen.bin"))))
        << "blanks in light grey on black everywhere";
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
}

// Each wall is plotted before its right neighbour exists, so columns 30 and 31 must be redrawn by
// the next plot to join up.
TEST(HeadlessRun, LinesJoinAcrossFrames) {
    TempDir dir;
    const ProgramResult run =
        runHeadless("ppppp<Up><Space><Right><Space><Right><Space><Down>", {"&"});
    EXPECT_EQ(run.status, 3) << run.output;
    const platform::Page screen = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(screenRow(screen, 12, 30, 32), "\u255E\u2550\u2561");
}

TEST(HeadlessRun, RefusesABadScriptOrOption) {
    TempDir dir;
    const ProgramResult badKey = runHeadless("<Nope>");
    EXPECT_EQ(badKey.status, 1);
    EXPECT_THAT(badKey.output, HasSubstr("unknown key name <Nope>"));
    const ProgramResult noKeys = runQuillan({"--headless"});
    EXPECT_EQ(noKeys.status, 1);
    EXPECT_THAT(noKeys.output, HasSubstr("--keys"));
    const ProgramResult unknown = runQuillan({"--frobnicate"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.output, HasSubstr("--frobnicate"));
}

TEST(HeadlessRun, AnswersHelpAndVersion) {
    const ProgramResult help = runQuillan({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("--headless"));
    const ProgramResult version = runQuillan({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.output, StartsWith("quillan "));
}

TEST(HeadlessRun, WithoutTheMarkerTheGateAsksFirst) {
    TempDir dir;
    // Refusing ends with 0, like a quit, but leaves the gate's text in place of a cleared screen.
    const ProgramResult refused = runHeadless("n", {"TOWN.ZZT"});
    EXPECT_EQ(refused.status, 0) << refused.output;
    platform::Page screen = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(cellAt(screen, 2, 14), (Cell{'I', 0x4E})) << "the gate stays on the screen";

    // "~" closes the note that TOWN.ZZT does not exist yet.
    const ProgramResult accepted = runHeadless("y~<Right><Space>", {"TOWN.ZZT"});
    // Status 3 rather than 0 shows that the keys after the gate were consumed.
    EXPECT_EQ(accepted.status, 3) << accepted.output;
    screen = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(cellAt(screen, 13, 31).ch, 219) << "the editor runs after Y";
}

}  // namespace
