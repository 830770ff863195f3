// Whole-program runs on world files: opening, saving, the board list, transport and options.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// A world of two boards; the starting board 1, "Cave", has a Solid wall at (5, 3).
std::string caveWorld() {
    BoardSpec title;
    title.title = "Title";
    BoardSpec cave;
    cave.title = "Cave";
    cave.runs = {{124, 0, 0}, {1, 21, 0x0C}, {255, 0, 0}, {255, 0, 0},
                 {255, 0, 0}, {255, 0, 0},   {255, 0, 0}, {100, 0, 0}};
    WorldSpec world;
    world.name = "CAVES";
    world.startingBoard = 1;
    return worldFile(world, {boardRecord(title), boardRecord(cave)});
}

std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// Runs the editor on the command line; its board store must be gone again afterwards.
ProgramResult run(const std::string& keys, const std::string& commandLine) {
    const ProgramResult result = runHeadless(keys, {commandLine});
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
    return result;
}

TEST(WorldSession, OpensTheWorldOnTheCommandLineAtItsStartingBoard) {
    TempDir dir;
    writeFile("town.zzt", caveWorld());
    const ProgramResult result = run("<Right>", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, TheLauncherOpensTheWorldWithoutTheGate) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    writeFile("keys.txt", "<Right>");
    const std::string launcher = (fs::path(QUILLAN_BINARY).parent_path() / "kelpo").string();
    const ProgramResult result = runCommand(
        {launcher, "--headless", "--keys", "keys.txt", "--dump", "screen.bin", "TOWN.ZZT"});
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, WithoutTheMarkerTheGateOpensTheWorldAfterY) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    const ProgramResult result = run("Y<Right>", "town.zzt");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpCell(readFile("screen.bin"), 3, 5).ch, 219);
}

TEST(WorldSession, SavesUnderTheTypedNameAndLoadsItBack) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    ProgramResult result =
        run("<Home><Right><Space>S<End>" + repeated("<Backspace>", 8) + "COPY.ZZT<Enter>qy",
            "&TOWN.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("COPY.ZZT");
    ASSERT_GT(saved.size(), 512u);
    EXPECT_EQ(saved.substr(0, 2), "\xFF\xFF");
    EXPECT_EQ(saved.substr(29, 5),
              "\x04"
              "COPY")
        << "the world name follows the file name";
    EXPECT_EQ(readFile("TOWN.ZZT"), caveWorld()) << "the original is untouched";

    result = run("L<Home><Enter>", "&");  // COPY.ZZT sorts first
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpCell(dump, 1, 2).ch, 219) << "the wall plotted before saving";
    EXPECT_EQ(dumpCell(dump, 3, 5).ch, 219);
}

TEST(WorldSession, AMissingWorldStartsNewUnderItsName) {
    TempDir dir;
    const ProgramResult result = run("S<Enter>qy", "&FRESH.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("FRESH.ZZT");
    ASSERT_GT(saved.size(), 512u);
    EXPECT_EQ(wordAt(saved, 2), 0) << "one board";
}

TEST(WorldSession, EndAndEnterInTheBoardListAddABoard) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    const ProgramResult result = run("B<End><Enter>B", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 13, 10, 11), "  2 Board 2") << "the new board is current";
    EXPECT_EQ(dumpRow(dump, 14, 10, 15), "    (Add board)");
}

TEST(WorldSession, AnExportedBoardImportsBackByteForByte) {
    TempDir dir;
    writeFile("TOWN.ZZT", caveWorld());
    ProgramResult result = run("T<Down><Enter><Enter>qy", "&TOWN.ZZT");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string exported = readFile("EXPORT.BRD");
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(exported.substr(2, 5),
              "\x04"
              "Cave");

    result = run(
        "T<Enter><Enter>T<Down><Enter><End>" + repeated("<Backspace>", 10) + "AGAIN.BRD<Enter>qy",
        "&");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(readFile("AGAIN.BRD"), exported);
}

TEST(WorldSession, OptionsChangedInTheDialogAreInTheConfigurationFile) {
    TempDir dir;
    const ProgramResult result = run("O<Enter><Esc>qy", "&");
    EXPECT_EQ(result.status, 0) << result.output;
    const std::string config = readFile("KELPO.CFG");
    ASSERT_EQ(config.size(), 16u);
    EXPECT_EQ(config[0], 0) << "world name is filename turned off";
    EXPECT_EQ(config[1], 1);
}

}  // namespace
