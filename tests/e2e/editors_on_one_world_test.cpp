// Two editors on one world: the second is asked whether to open a world another running editor
// has open, each keeps a recovery copy of its own, and only the copy of an editor that no longer
// runs is offered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "support/editor_process.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;

const std::string FOREVER = "<Wait:1000000000>";

std::string town() {
    BoardSpec board;
    board.title = "Town";
    WorldSpec world;
    world.name = "TOWN";
    return worldFile(world, {boardRecord(board)});
}

ProgramResult runEditor(const std::string& keys) {
    writeFile("keys.txt", keys);
    fs::create_directories("store");
    return runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", "&TOWN.ZZT"},
                      editorEnvironment());
}

// The element at (x, y) of the open board of a world file's bytes; 255 when it cannot be read.
uint8_t elementIn(const std::string& worldBytes, int x, int y) {
    const auto parsed = world::parseWorldFile(worldBytes, "W.ZZT");
    return parsed ? parsed->board.element[world::tileIndex(x, y)] : uint8_t(255);
}

// The recovery copy of the editor with this process id; empty while there is none.
std::string copyOf(pid_t pid) {
    for (const fs::path& copy : stateFiles(".ZZT"))
        if (copy.stem().string().ends_with("-" + std::to_string(pid)))
            return readFile(copy.string());
    return {};
}

std::string shownRows(const std::string& dump, int first, int last) {
    std::string rows;
    for (int row = first; row <= last; ++row) rows += dumpRow(dump, row, 1, 80) + "\n";
    return rows;
}

TEST(EditorsOnOneWorld, TheSecondIsAskedEachKeepsItsOwnCopyAndAnEndedOnesIsOffered) {
    TempDir dir;
    writeFile("TOWN.ZZT", town());
    // The first plots above the player; once its copy holds that, the second starts.
    const pid_t first =
        startHeadlessEditor("<Up><Space><Wait:5000>" + FOREVER, "&TOWN.ZZT", "first.bin");
    ASSERT_TRUE(waitUntil([&] { return elementIn(copyOf(first), 30, 12) == world::SOLID_WALL; }));

    ProgramResult result = runEditor("");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string question = shownRows(readFile("screen.bin"), 12, 16);
    EXPECT_THAT(question, HasSubstr("TOWN.ZZT is open in another editor (process " +
                                    std::to_string(first) + ")."));
    EXPECT_THAT(question, HasSubstr("Open it anyway? (Y/N)"));
    EXPECT_THAT(question, ::testing::Not(HasSubstr("Recover")))
        << "a running editor's copy is its own";

    // N: nothing is opened, nothing changes, nothing of it is left.
    result = runEditor("n");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(stateFiles(".lock").size(), 1u) << "the first editor's lock alone";

    // Y: the second edits too (below the player), with a copy of its own.
    const pid_t second =
        startHeadlessEditor("y<Down><Space><Wait:5000>" + FOREVER, "&TOWN.ZZT", "second.bin");
    ASSERT_TRUE(waitUntil([&] { return elementIn(copyOf(second), 30, 14) == world::SOLID_WALL; }));
    EXPECT_EQ(elementIn(copyOf(second), 30, 12), world::EMPTY) << "not the first editor's edit";
    EXPECT_EQ(elementIn(copyOf(first), 30, 14), world::EMPTY) << "nor the other way round";

    // The first is killed: a third start is asked about the second, then offered the first's copy.
    endProcess(first, SIGKILL);
    result = runEditor("y");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(dumpRow(readFile("screen.bin"), 13, 17, 28), "Recover unsaved edits? (Y/N)");
    result = runEditor("yyS<Enter>");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_EQ(elementIn(readFile("TOWN.ZZT"), 30, 12), world::SOLID_WALL) << "the first's edit";
    EXPECT_EQ(elementIn(readFile("TOWN.ZZT"), 30, 14), world::EMPTY) << "not the second's";
    EXPECT_TRUE(copyOf(first).empty()) << "taken over, then saved";
    EXPECT_EQ(elementIn(copyOf(second), 30, 14), world::SOLID_WALL) << "the second's own stays";
    endProcess(second, SIGKILL);
}

}  // namespace
