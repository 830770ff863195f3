#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

TEST(HeadlessRun, DrawsAndEndsWithStatusThreeWhenTheScriptIsUsedUp) {
    TempDir dir;
    const ProgramResult run =
        runHeadless("<Right><Right><Space><Left>", {"&"}, {"--dump-text", "screen.txt"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string dump = readFile("screen.bin");
    ASSERT_EQ(dump.size(), 4000u);
    EXPECT_EQ(dumpCell(dump, 13, 30).ch, 2);
    EXPECT_EQ(dumpCell(dump, 13, 30).attr, 0x1F);
    EXPECT_EQ(dumpCell(dump, 13, 32).ch, 219);
    EXPECT_EQ(dumpCell(dump, 13, 32).attr, 0x0F);
    const std::string text = readFile("screen.txt");
    EXPECT_NE(text.find("\xE2\x98\xBB \xE2\x96\x88"), std::string::npos) << "☻ █ in the text dump";
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
}

TEST(HeadlessRun, QuitAfterYesEndsWithStatusZeroOnACleanScreen) {
    TempDir dir;
    const ProgramResult run = runHeadless("<Right><Space>qy", {"&"});
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string dump = readFile("screen.bin");
    ASSERT_EQ(dump.size(), 4000u);
    for (int col = 1; col <= 80; ++col) {
        ASSERT_EQ(dumpCell(dump, 13, col).ch, ' ') << col;
        ASSERT_EQ(dumpCell(dump, 13, col).attr, 0x07) << col;
    }
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
}

TEST(HeadlessRun, LinesJoinAcrossFrames) {
    TempDir dir;
    const ProgramResult run =
        runHeadless("ppppp<Up><Space><Right><Space><Right><Space><Down>", {"&"});
    EXPECT_EQ(run.status, 3) << run.output;
    const std::string dump = readFile("screen.bin");
    ASSERT_EQ(dump.size(), 4000u);
    EXPECT_EQ(dumpCell(dump, 12, 30).ch, 198);
    EXPECT_EQ(dumpCell(dump, 12, 31).ch, 205);
    EXPECT_EQ(dumpCell(dump, 12, 32).ch, 181);
}

TEST(HeadlessRun, RefusesABadScriptOrOption) {
    TempDir dir;
    const ProgramResult badKey = runHeadless("<Nope>");
    EXPECT_EQ(badKey.status, 1);
    EXPECT_NE(badKey.output.find("unknown key name <Nope>"), std::string::npos) << badKey.output;
    EXPECT_EQ(runQuillan({"--headless"}).status, 1) << "--keys is required";
    EXPECT_EQ(runQuillan({"--frobnicate"}).status, 1);
}

TEST(HeadlessRun, AnswersHelpAndVersion) {
    const ProgramResult help = runQuillan({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    const ProgramResult version = runQuillan({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("quillan ", 0), 0u) << version.output;
}

}  // namespace

namespace {

TEST(HeadlessRun, WithoutTheMarkerTheGateAsksFirst) {
    TempDir dir;
    const ProgramResult refused = runHeadless("n", {"TOWN.ZZT"});
    EXPECT_EQ(refused.status, 0) << refused.output;
    std::string dump = readFile("screen.bin");
    ASSERT_EQ(dump.size(), 4000u);
    EXPECT_EQ(dumpCell(dump, 2, 14).ch, 'I') << "the gate stays on the screen";
    EXPECT_EQ(dumpCell(dump, 2, 14).attr, 0x4E);

    // "~" closes the note that TOWN.ZZT does not exist yet.
    const ProgramResult accepted = runHeadless("y~<Right><Space>", {"TOWN.ZZT"});
    EXPECT_EQ(accepted.status, 3) << accepted.output;
    dump = readFile("screen.bin");
    EXPECT_EQ(dumpCell(dump, 13, 31).ch, 219) << "the editor runs after Y";
}

}  // namespace
