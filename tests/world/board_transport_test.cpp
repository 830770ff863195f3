/*
 * Runs the dialog that imports and exports single boards, with a whole key script given up front.
 * Each test prepares the folder and the Session, calls run, and then checks the screen, the files
 * or the board in memory. Export has to leave a well-formed record behind, and import has to
 * replace the open board completely or not at all.
 */
#include "world/board_transport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/world_writer.h"

namespace {

using namespace world;
using platform::VISIBLE_PAGE;
using testing_support::machineWithKeys;
using testing_support::readFile;
using testing_support::rowText;
using testing_support::TempDir;
using testing_support::writeFile;

// The keys are fixed at construction, while the world starts out new and can still be edited
// through s before run is called.
struct Transport {
    explicit Transport(const char* keys) : m(machineWithKeys(keys)) { newWorld(s.world, s.board); }
    // Runs the dialog; false when the script ran out with the dialog still open.
    bool run() {
        try {
            transportDialog(m, s);
            return true;
        } catch (const platform::ProgramEnd&) {
            // Catching the end of the script keeps the machine alive, so a test can look at the
            // menu as it stood.
            return false;
        }
    }
    platform::HeadlessMachine m;
    Session s;
};

TEST(Transport, ShowsTheMenuWithThePointerOnImport) {
    Transport t("<Down>");
    EXPECT_FALSE(t.run());
    EXPECT_EQ(rowText(t.m, VISIBLE_PAGE, 11, 26, 9), "Transport");
    EXPECT_EQ(rowText(t.m, VISIBLE_PAGE, 13, 25, 12), "Import board");
    EXPECT_EQ(rowText(t.m, VISIBLE_PAGE, 14, 25, 12), "Export board");
    EXPECT_EQ(t.m.cell(VISIBLE_PAGE, {14, 23}), (platform::Cell{16, 0x1B}));
    EXPECT_EQ(t.m.cell(VISIBLE_PAGE, {13, 23}).ch, ' ');
}

TEST(Transport, EscapeAndCancelledChoicesChangeNothing) {
    TempDir dir;
    // Backs out of import, then out of export, and last deletes the offered name: ten Del keys for
    // the ten characters of EXPORT.BRD, so Enter confirms an empty name.
    Transport t(
        "<Enter><Esc><Down><Enter><Esc><End><Enter><Del><Del><Del><Del><Del><Del><Del>"
        "<Del><Del><Del><Enter><Esc>");
    t.s.board.element[7] = SOLID_WALL;
    EXPECT_TRUE(t.run());
    EXPECT_EQ(t.s.board.element[7], SOLID_WALL);
    EXPECT_TRUE(std::filesystem::is_empty(".")) << "nothing was exported";
}

TEST(Transport, ExportWritesTheBoardAndItsSize) {
    TempDir dir;
    Transport t("<PgDn><Enter><Enter>");
    EXPECT_TRUE(t.run());
    const std::string exported = readFile("EXPORT.BRD");
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(t.s.world.boards[0].recordSize, static_cast<int>(exported.size()));
    // The size word at the start does not count its own two bytes.
    EXPECT_EQ(testing_support::wordAt(exported, 0), static_cast<int>(exported.size()) - 2);
}

TEST(Transport, ImportReplacesTheBoardAndItsTitleButKeepsTheIndex) {
    TempDir dir;
    testing_support::BoardSpec spec;
    spec.title = "Imported";
    spec.runs = testing_support::uniformRuns(WATER, 0x19);
    writeFile("ROOM.BRD", testing_support::boardRecord(spec));
    Transport t("<Enter><Enter>");
    EXPECT_TRUE(t.run());
    EXPECT_EQ(t.s.world.currentBoard, 0);
    EXPECT_EQ(t.s.world.boards[0].title, "Imported");
    // Cell 1500 is the last tile, so the runs were read to their end.
    EXPECT_EQ(t.s.board.element[1500], WATER);
}

TEST(Transport, ADamagedBoardFileIsRefusedWhole) {
    TempDir dir;
    // The size word announces 0x40 = 64 bytes, but only 7 follow it. The explicit length keeps the
    // zero byte inside the string.
    writeFile("BAD.BRD", std::string("\x40\x00\x04Room\x01\x02", 9));
    Transport t("<Enter><Enter>x");
    t.s.board.element[7] = SOLID_WALL;
    t.s.world.boards[0].title = "Mine";
    EXPECT_TRUE(t.run()) << "the message waits for a key, then the dialog closes";
    EXPECT_EQ(t.s.board.element[7], SOLID_WALL);
    EXPECT_EQ(t.s.world.boards[0].title, "Mine");
}

}  // namespace
