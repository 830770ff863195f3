// --sample in the whole program: the installed sample world is copied into the current folder
// (never over a file there) and opened; saved without an edit it is the same file byte for
// byte; render draws every board of it, with the glyphs of its own font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;

const std::string INSTALLED = QUILLAN_SOURCE_DIR "/assets/";

TEST(SampleRun, CopiesTheSampleHereAndOpensItsStartingBoard) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Wait:10>", {"--sample", "&"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_TRUE(sameBytes(readFile(INSTALLED + "SAMPLE.ZZT"), readFile("SAMPLE.ZZT")));
    EXPECT_TRUE(sameBytes(readFile(INSTALLED + "SAMPLE.COM"), readFile("SAMPLE.COM")));
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 1, 1, 3), "\xB0\xB0\xB0") << "the village's trees";
    EXPECT_EQ(dumpCell(dump, 13, 4).ch, 2) << "the player where play starts";
}

TEST(SampleRun, LeavesAWorldOfThatNameHereAsItIs) {
    TempDir dir;
    writeFile("SAMPLE.ZZT", "my own notes");
    const ProgramResult run = runHeadless("<Wait:10>", {"--sample", "&"});
    EXPECT_EQ(readFile("SAMPLE.ZZT"), "my own notes");
    EXPECT_TRUE(sameBytes(readFile(INSTALLED + "SAMPLE.COM"), readFile("SAMPLE.COM")))
        << "the missing font program is still put here";
}

TEST(SampleRun, RefusesAWorldNamedBesideIt) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Wait:10>", {"--sample", "&TOWN.ZZT"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("--sample opens the sample world"));
    EXPECT_FALSE(fs::exists("SAMPLE.ZZT"));
}

TEST(SampleRun, SavedWithoutAnEditItIsTheSameFile) {
    TempDir dir;
    for (const char* name : {"SAMPLE.ZZT", "SAMPLE.COM"}) {
        fs::copy_file(INSTALLED + name, name);
        fs::last_write_time(name, fs::last_write_time(name) - std::chrono::hours(1));
    }
    const auto before = fs::last_write_time("SAMPLE.ZZT");
    const ProgramResult run = runHeadless("S<Enter><Wait:10>", {"--sample", "&"});
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_GT(fs::last_write_time("SAMPLE.ZZT"), before) << "the world was saved";
    EXPECT_TRUE(sameBytes(readFile(INSTALLED + "SAMPLE.ZZT"), readFile("SAMPLE.ZZT")));
    EXPECT_TRUE(sameBytes(readFile(INSTALLED + "SAMPLE.COM"), readFile("SAMPLE.COM")));
}

// The title screen shows the sample's lighthouse glyph: drawn with the font program beside the
// world it differs from the same board drawn in the standard font.
TEST(SampleRun, RenderDrawsEveryBoardInItsOwnFont) {
    TempDir dir;
    fs::copy_file(INSTALLED + "SAMPLE.ZZT", "SAMPLE.ZZT");
    fs::copy_file(INSTALLED + "SAMPLE.COM", "SAMPLE.COM");
    const ProgramResult all = runQuillan({"render", "SAMPLE.ZZT", "--all", "-o", "boards"});
    ASSERT_EQ(all.status, 0) << all.output;
    for (int board = 0; board < 6; ++board)
        EXPECT_TRUE(fs::is_regular_file("boards/SAMPLE-" + std::to_string(board) + ".png"))
            << board;
    fs::remove("SAMPLE.COM");
    const ProgramResult standard =
        runQuillan({"render", "SAMPLE.ZZT", "--board", "0", "-o", "standard.png"});
    ASSERT_EQ(standard.status, 0) << standard.output;
    EXPECT_NE(readFile("boards/SAMPLE-0.png"), readFile("standard.png"));
}

}  // namespace
