// Saving changes only what was edited, in whole-program runs: a world opened, walked through
// board by board and saved without an edit comes back byte for byte but for the editor's marks
// in the header's unused bytes, and not at all the second time; an edit changes only its board;
// an edit undone saves the bytes of before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"
#include "support/unusual_world.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string visitEveryBoard(const std::string& world) {
    std::string keys;
    for (int board = 0; board <= wordAt(world, 2); ++board)
        keys += "B<Home>" + repeated("<Down>", board) + "<Enter>";
    return keys;
}

// The world file after the keys, ending with a save under its own name.
std::string savedAfter(const std::string& name, const std::string& keys) {
    writeFile("keys.txt", keys + "S<Enter>");
    fs::create_directories("store");
    const std::string here = fs::current_path().string();
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", "&" + name},
                   {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"});
    EXPECT_EQ(result.status, 3) << result.output;
    return readFile(name);
}

// The file as the first save marks it: ":)" and "42" in the header's unused words and the
// signature text; nothing else changes.
std::string marked(std::string file) {
    file.replace(25, 2, ":)");
    file.replace(262, 2, "42");
    std::string signature = "Saved by Quillan";
    signature.resize(233, ' ');
    file.replace(279, 233, signature);
    return file;
}

struct World {
    std::string name;
    std::string bytes;
};

std::vector<World> worldsToSave() {
    std::vector<World> worlds = {{"ODD.ZZT", unusualWorld()}};
    for (const char* name : {"TOWN.ZZT", "TIMMY.ZZT"}) {
        const fs::path source = fs::path(QUILLAN_SHARED_WORLDS) / name;
        if (fs::exists(source)) worlds.push_back({name, readFile(source.string())});
    }
    return worlds;
}

TEST(UnchangedSave, EveryBoardVisitedAndSavedChangesOnlyTheMarksThenNothing) {
    for (const World& world : worldsToSave()) {
        SCOPED_TRACE(world.name);
        TempDir dir;
        writeFile(world.name, world.bytes);
        const std::string once = savedAfter(world.name, visitEveryBoard(world.bytes));
        EXPECT_TRUE(sameBytes(marked(world.bytes), once));
        const std::string twice = savedAfter(world.name, visitEveryBoard(world.bytes));
        EXPECT_TRUE(sameBytes(once, twice)) << "a world marked once is not marked again";
    }
}

// Board 1: the unusual world's plain board, and in the game's worlds one with an empty tile
// at (29, 13), left of where the cursor starts.
const std::string OPEN_BOARD_1 = "B<Home><Down><Enter>";
const std::string PLOT_AT_29_13 = "<Left><Space>";

TEST(UnchangedSave, AnEditChangesOnlyTheBoardItTouched) {
    for (const World& world : worldsToSave()) {
        SCOPED_TRACE(world.name);
        TempDir dir;
        writeFile(world.name, world.bytes);
        const std::string saved =
            savedAfter(world.name, visitEveryBoard(world.bytes) + OPEN_BOARD_1 + PLOT_AT_29_13);

        const std::string unedited = marked(world.bytes);
        const auto before = world::parseWorldFile(unedited, world.name);  // records point into it
        const auto after = world::parseWorldFile(saved, world.name);
        ASSERT_TRUE(before && after);
        EXPECT_EQ(saved.substr(0, 512), unedited.substr(0, 512));
        ASSERT_EQ(after->records.size(), before->records.size());
        for (size_t board = 0; board < after->records.size(); ++board) {
            if (board == 1) continue;
            EXPECT_EQ(after->records[board], before->records[board]) << board;
        }
        const auto boardBefore = world::decodeBoardRecord(before->records[1]);
        const auto boardAfter = world::decodeBoardRecord(after->records[1]);
        ASSERT_TRUE(boardBefore && boardAfter);
        EXPECT_EQ(boardAfter->layout, boardBefore->layout);
        EXPECT_EQ(boardAfter->board.stats, boardBefore->board.stats);
        EXPECT_EQ(boardAfter->board.settings, boardBefore->board.settings);
        std::vector<int> changed;
        for (int cell = 1; cell <= world::BOARD_CELLS; ++cell)
            if (boardAfter->board.element[cell] != boardBefore->board.element[cell] ||
                boardAfter->board.colour[cell] != boardBefore->board.colour[cell])
                changed.push_back(cell);
        EXPECT_THAT(changed, ::testing::ElementsAre(world::tileIndex(29, 13)));
    }
}

// On the unusual board itself, whose runs are not the writer's: the plots fall on the last tile
// of its first run of walls and the first of its second, with an empty run between them, and
// are undone again, at once or after the board was left and opened again (its record then
// holds the edit, in runs of its own).
TEST(UnchangedSave, AnEditUndoneSavesTheBytesOfBefore) {
    const std::string plots =
        repeated("<Up>", 11) + repeated("<Right>", 10) + "<Space><Right><Space>";
    for (const std::string& edit :
         {plots + "<Ctrl+Z><Ctrl+Z>", plots + OPEN_BOARD_1 + "B<Home><Enter><Ctrl+Z><Ctrl+Z>"}) {
        SCOPED_TRACE(edit);
        TempDir dir;
        const std::string original = unusualWorld();
        writeFile("ODD.ZZT", original);
        const std::string saved = savedAfter("ODD.ZZT", edit + visitEveryBoard(original));
        EXPECT_TRUE(sameBytes(marked(original), saved));
    }
}

}  // namespace
