// The sample world the editor is installed with: the committed files are exactly what its
// generator makes from the committed font and library, and the world is whole, linked and
// clean under the world check.
#include "sample_world/sample_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "font/glyphs/font_file.h"
#include "program_editor/language/library_file.h"
#include "sample_world/sample_names.h"
#include "support/program_run.h"
#include "support/snapshot_diff.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world_check/world_check.h"

namespace {

using namespace sample_world;
using ::testing::IsEmpty;

const std::string ASSETS = QUILLAN_SOURCE_DIR "/assets";

std::string asset(const std::string& name) {
    return testing_support::readFile(ASSETS + "/" + name);
}

TEST(SampleWorld, TheCommittedFilesAreWhatItsGeneratorMakes) {
    const auto standard = font::readStandardFontFrom({ASSETS});
    ASSERT_TRUE(standard) << standard.error().what;
    const SampleFiles made =
        makeSampleWorld(*standard, program_editor::parseLibrary(asset("OBJECTS.ZZL")));
    EXPECT_TRUE(testing_support::sameBytes(made.world, asset(SAMPLE_WORLD_FILE)))
        << "run scripts/make-sample-world";
    EXPECT_TRUE(testing_support::sameBytes(made.fontProgram, asset(SAMPLE_FONT_FILE)))
        << "run scripts/make-sample-world";
}

// The parsed world's records point into the file's bytes, which are kept for every test.
world::ParsedWorld sample() {
    static const std::string bytes = asset(SAMPLE_WORLD_FILE);
    const auto parsed = world::parseWorldFile(bytes, SAMPLE_WORLD_FILE);
    if (!parsed) ADD_FAILURE() << parsed.error().what;
    return parsed ? *parsed : world::ParsedWorld{};
}

TEST(SampleWorld, OpensWholeOnItsFirstBoardAfterTheTitleScreenWithItsFont) {
    const world::ParsedWorld world = sample();
    EXPECT_TRUE(world.isWhole());
    EXPECT_THAT(world.damaged, IsEmpty());
    EXPECT_GE(world.world.boardCount, 6) << "a title screen and five boards";
    EXPECT_EQ(world.world.startingBoard, VILLAGE);
    EXPECT_EQ(world.world.fontFileName, SAMPLE_FONT_FILE);
    EXPECT_EQ(world.world.name, "SAMPLE") << "the name a save after the file name keeps";
}

// The check also finds boards no exit or passage leads to, and passages without a partner, so
// a clean check says that the boards are linked.
TEST(SampleWorld, TheWorldCheckFindsNothing) {
    const world::ParsedWorld world = sample();
    for (const world_check::Finding& f :
         world_check::checkWorld(world_check::worldToCheck(world, std::nullopt)))
        ADD_FAILURE() << f.kind << " on board " << f.board << ", stat " << f.stat << ", line "
                      << f.line << " \"" << f.text << "\": " << f.message;
}

// Exits lead through the village, the forest and the tower; passages go on down to the cellar
// and up to the lantern room.
TEST(SampleWorld, ExitsAndPassagesLinkItsBoards) {
    const world::ParsedWorld world = sample();
    int exits = 0;
    int passages = 0;
    for (const std::string_view record : world.records) {
        const auto board = world::decodeBoardRecord(record);
        ASSERT_TRUE(board) << board.error().what;
        for (const uint8_t exit : board->board.settings.exits) exits += exit != 0;
        for (int cell = 1; cell <= world::BOARD_CELLS; ++cell)
            passages += board->board.element[cell] == world::PASSAGE;
    }
    EXPECT_GE(exits, 4);
    EXPECT_GE(passages, 4);
}

}  // namespace
