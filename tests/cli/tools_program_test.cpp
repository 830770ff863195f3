// The tools through the built program: --help, real worlds of the game, and pictures that
// match the editor's own screen cell for cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "support/tool_skip.h"

namespace {

namespace fs = std::filesystem;
using namespace cli_test;
using ::testing::HasSubstr;
using testing_support::ProgramResult;
using testing_support::runQuillan;

// Runs the built quillan program and judges it by its exit status, its output and the files it
// leaves. The picture tests draw a board to a PNG and compare its character cells with known
// characters and attributes, either taken from a headless run of the editor or written out in the
// test. Each test that writes files makes a TempDir first, because the plain file names after it
// are relative to that folder. Tests that need real worlds are skipped when those are not there.
const std::string TOWN = QUILLAN_SHARED_WORLDS "/TOWN.ZZT";

TEST(ToolsProgram, HelpListsTheTools) {
    const ProgramResult run = runQuillan({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.output, HasSubstr("quillan render WORLD.ZZT [--board N | --all] [--sidebar] "
                                      "[-o FILE.png | -o FOLDER]"));
    EXPECT_THAT(run.output, HasSubstr("[--scale K]"));
    EXPECT_THAT(
        run.output,
        HasSubstr(
            "quillan check WORLD.ZZT... [--json] [--fail-on warning|error] [--ignore KIND,...]"));
    EXPECT_THAT(run.output, HasSubstr("quillan info WORLD.ZZT [--json]"));
    EXPECT_THAT(run.output, HasSubstr("quillan map WORLD.ZZT [-o FILE] [--scale K | --scale 1/N] "
                                      "[--dot | --json]"));
}

// Renders board `board` of TOWN.ZZT beside the sidebar and compares every cell with the
// editor's screen after `keys`, but for the cursor's cell, which blinks.
void expectPictureMatchesEditor(int board, const std::string& keys) {
    testing_support::TempDir dir;
    fs::copy_file(TOWN, "TOWN.ZZT");
    const ProgramResult editor = testing_support::runHeadless(keys, {"&TOWN.ZZT"});
    // This headless run is expected to end with status 3, not 0. An ASSERT here leaves just this
    // helper, so the callers do nothing after calling it.
    ASSERT_EQ(editor.status, 3) << editor.output;
    const std::string screen = testing_support::readFile("screen.bin");
    // 80 columns by 25 rows at two bytes a cell, character and attribute, make 4000 bytes.
    ASSERT_EQ(screen.size(), 4000u);
    const ProgramResult render = runQuillan(
        {"render", "TOWN.ZZT", "--board", std::to_string(board), "--sidebar", "-o", "town.png"});
    ASSERT_EQ(render.status, 0) << render.output;
    const RgbPicture picture = readPng("town.png");
    // At scale 1 a cell is 8 pixels wide, so 640 pixels are the full 80 columns: the board and the
    // sidebar beside it.
    ASSERT_EQ(picture.width, 640);
    const FontBytes font = standardFontBytes();
    int compared = 0;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            if (row == 13 && col == 30) continue;
            const auto cell = testing_support::dumpCell(screen, row, col);
            // cellMismatch gives an empty text when the cell agrees. ASSERT stops at the first
            // difference, so a wrong picture gives one message instead of up to 1999.
            ASSERT_EQ(cellMismatch(picture, 1, row, col, cell.ch, cell.attr, font), "")
                << "board " << board << ", row " << row << ", column " << col;
            ++compared;
        }
    // 25 rows of 80 are 2000 cells, less the one skipped at row 13, column 30.
    EXPECT_EQ(compared, 1999);
}

TEST(ToolsProgram, TownsFirstBoardIsDrawnAsTheEditorShowsIt) {
    SKIP_WITHOUT_WORLDS(fs::exists(TOWN)) << "no " << TOWN;
    // The keys bring the editor to board 0 before its screen is taken; the next test sends none
    // and expects board 1.
    expectPictureMatchesEditor(0, "B<Home><Enter>");
}

TEST(ToolsProgram, TownsStartingBoardIsDrawnAsTheEditorShowsIt) {
    SKIP_WITHOUT_WORLDS(fs::exists(TOWN)) << "no " << TOWN;
    expectPictureMatchesEditor(1, "");
}

TEST(ToolsProgram, TownsTitleShowsInTheStandardFontsGlyphs) {
    SKIP_WITHOUT_WORLDS(fs::exists(TOWN)) << "no " << TOWN;
    testing_support::TempDir dir;
    const ProgramResult render =
        runQuillan({"render", TOWN, "--board", "0", "--scale", "2", "-o", "title.png"});
    // The picture is made at scale 2 and without the sidebar, so the comparisons below pass 2 to
    // cellMismatch.
    ASSERT_EQ(render.status, 0) << render.output;
    const RgbPicture picture = readPng("title.png");
    const FontBytes font = standardFontBytes();
    // "The Town of ZZT" in white on blue across row 5, and the breakable walls around it.
    const std::string title = "The Town of ZZT";
    // The 15 characters stand in columns 25 to 39; the T of "Town", index 4, is in column 29.
    // EXPECT lets the loop go on, so each wrong character is reported.
    for (size_t i = 0; i < title.size(); ++i)
        EXPECT_EQ(cellMismatch(picture, 2, 5, 25 + static_cast<int>(i),
                               static_cast<uint8_t>(title[i]), 0x1F, font),
                  "")
            << "character " << i;
    EXPECT_EQ(cellMismatch(picture, 2, 1, 1, 177, 0x0F, font), "");
}

// What the check finds in them is listed in the world check's own tests.
TEST(ToolsProgram, RealWorldsOfTheGameAreReadWholeAndDrawEveryBoard) {
    const std::vector<fs::path> worlds = realWorlds();
    // Without this an empty folder would let the loop below pass having checked nothing.
    SKIP_WITHOUT_WORLDS(!worlds.empty()) << "no worlds in " << QUILLAN_SHARED_WORLDS;
    for (const fs::path& world : worlds) {
        SCOPED_TRACE(world.filename().string());
        testing_support::TempDir dir;
        fs::copy_file(world, "W.ZZT");
        // Taken after the copy and before the first tool runs, so a later change of the time comes
        // from the tools.
        const auto before = fs::last_write_time("W.ZZT");
        const ProgramResult check = runQuillan({"check", "W.ZZT"});
        // Statuses 0 and 1 both pass, since a real world may have findings; 2 is the status of a
        // world that cannot be read.
        EXPECT_LT(check.status, 2) << "read whole\n" << check.output;
        EXPECT_THAT(check.output, HasSubstr("W.ZZT: "));
        const ProgramResult info = runQuillan({"info", "W.ZZT"});
        EXPECT_EQ(info.status, 0) << info.output;
        const ProgramResult render = runQuillan({"render", "W.ZZT", "--all", "-o", "boards"});
        EXPECT_EQ(render.status, 0) << render.output;
        const auto boards = static_cast<size_t>(
            std::distance(fs::directory_iterator("boards"), fs::directory_iterator()));
        // render prints one line for each picture, so the line breaks in its output must equal the
        // files in the folder.
        EXPECT_EQ(std::count(render.output.begin(), render.output.end(), '\n'),
                  static_cast<long>(boards));
        EXPECT_GT(boards, 1u);
        EXPECT_EQ(testing_support::readFile("W.ZZT"), testing_support::readFile(world.string()));
        // Equal bytes alone would not show a file rewritten with the same content; the write time
        // does.
        EXPECT_EQ(fs::last_write_time("W.ZZT"), before) << "the world file is not touched";
    }
}

TEST(ToolsProgram, AWorldThatCannotBeReadEndsEveryToolWithStatusTwo) {
    testing_support::TempDir dir;
    // The letter x is byte 120, so the check for two leading 255 bytes fails whatever the length.
    testing_support::writeFile("BAD.ZZT", std::string(700, 'x'));
    for (const char* tool : {"check", "info", "render"}) {
        const ProgramResult run = runQuillan({tool, "BAD.ZZT"});
        EXPECT_EQ(run.status, 2) << tool;
        EXPECT_EQ(run.output, std::string("quillan ") + tool +
                                  ": BAD.ZZT: cannot read the world: it is not a world file: it "
                                  "does not begin with the bytes 255 255\n");
    }
}

}  // namespace
