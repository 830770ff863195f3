// Whole-program runs of the test run: Alt+T from board 4 of a five-board world, the font
// program it writes run on an emulated 8086, and the start on the test world that resumes.
#include "shell/test_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/dos_emulator.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::vector<std::string> HAND_OFF_FILES = {"~$TEST$~.ZZT", "~$TEST$~.COM", "~$TEST$~.KLP"};
using shell::TEST_RUN_STATUS;
constexpr int SCRIPT_USED_UP_STATUS = 3;

std::vector<std::string> handOffFilesLeft() {
    std::vector<std::string> left;
    for (const std::string& name : HAND_OFF_FILES)
        if (fs::exists(name)) left.push_back(name);
    return left;
}

// Five boards, "Board 0" .. "Board 4", starting on board 0; board i has a Solid wall of colour
// i + 1 at (i + 1, 1) among Empty tiles of alternating colours (every tile a run of its own,
// which makes the world far larger than a font program).
std::string fiveBoardWorld() {
    std::vector<std::string> boards;
    for (int i = 0; i < 5; ++i) {
        BoardSpec board;
        board.title = "Board " + std::to_string(i);
        board.runs.clear();
        for (int cell = 1; cell <= 1500; ++cell)
            board.runs.push_back(cell == i + 1 ? TileRun{1, 21, static_cast<uint8_t>(i + 1)}
                                               : TileRun{1, 0, static_cast<uint8_t>(cell % 2)});
        boards.push_back(boardRecord(board));
    }
    WorldSpec world;
    world.name = "OLD NAME";
    return worldFile(world, boards);
}

// The settings file with "World name is filename" off, so that the world name is its own.
void writeConfigWithOwnWorldNames() {
    writeFile("KELPO.CFG", std::string("\x00\x01\x00\xB0", 4) + std::string(12, ' '));
}

std::string worldNameField(const std::string& world) {
    return world.substr(30, static_cast<uint8_t>(world.at(29)));
}

// Alt+C and Space toggle the top left pixel of character 0: a font edited and never saved.
// B and four Downs choose board 4.
const std::string HAND_OFF_KEYS = "<Alt+C><Space><Esc>B<Down><Down><Down><Down><Enter><Alt+T>";

TEST(TestRunProgram, HandsOffFromBoard4AndResumesThereWithTheOldNamesAndTheEditedFont) {
    TempDir dir;
    writeConfigWithOwnWorldNames();
    writeFile("TOWN.ZZT", fiveBoardWorld());
    ProgramResult result = runHeadless(HAND_OFF_KEYS, {"&TOWN.ZZT"}, {"--dump-font", "edited.bin"});
    ASSERT_EQ(result.status, TEST_RUN_STATUS) << result.output;
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is discarded";
    const platform::Page ended = pageOfDump(readFile("screen.bin"));
    EXPECT_THAT(std::vector<platform::Cell>(ended.begin(), ended.end()),
                ::testing::Each(platform::Cell{' ', 0x07}))
        << "the screen is cleared, light grey on black";

    const std::string edited = readFile("edited.bin");
    ASSERT_EQ(edited.size(), 3584u);
    ASSERT_NE(edited, readFile(QUILLAN_SOURCE_DIR "/assets/STANDARD.CHR")) << "the font was edited";

    EXPECT_EQ(readFile("~$TEST$~.KLP"), "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
    const std::string testWorld = readFile("~$TEST$~.ZZT");
    ASSERT_GT(testWorld.size(), 512u);
    EXPECT_EQ(wordAt(testWorld, 17), 4) << "the test starts on the board being edited";
    EXPECT_EQ(worldNameField(testWorld), "~$TEST$~");
    EXPECT_EQ(testWorld.substr(512), fiveBoardWorld().substr(512)) << "the boards as they are";
    EXPECT_EQ(readFile("TOWN.ZZT"), fiveBoardWorld()) << "the world's own file is not saved";

    // The font program, run as DOS runs it, installs the edited font.
    const DosRun run = runUnderDos(readFile("~$TEST$~.COM"), Adapter::VGA_COLOUR);
    EXPECT_THAT(run.faults, ElementsAre());
    ASSERT_TRUE(run.fontAtEsBp);
    EXPECT_EQ(*run.fontAtEsBp, edited);
    EXPECT_EQ(run.exitStatus, 0);

    // Started again on the test world: S saves under the world's own name (and says that the
    // edited font, which the world names no file for, is not saved: "~" closes that), I shows
    // the names.
    result = runHeadless("S<Enter>~I", {"&~$TEST$~.ZZT"}, {"--dump-font", "resumed.bin"});
    ASSERT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
    EXPECT_THAT(handOffFilesLeft(), ElementsAre()) << "the three files are deleted";
    EXPECT_EQ(readFile("resumed.bin"), edited) << "the edited font is still in effect";
    const platform::Page info = pageOfDump(readFile("screen.bin"));
    EXPECT_THAT(screenRow(info, 10), HasSubstr("Current world file: TOWN.ZZT"));
    EXPECT_THAT(screenRow(info, 11), HasSubstr("Current world name: OLD NAME"));
    EXPECT_THAT(screenRow(info, 13), HasSubstr("Board 4"));
    EXPECT_THAT(screenRow(info, 16), HasSubstr("Boardnumber: 4"));
    const std::string saved = readFile("TOWN.ZZT");
    EXPECT_EQ(wordAt(saved, 17), 0) << "the starting board is the world's own again";
    EXPECT_EQ(worldNameField(saved), "OLD NAME");
    EXPECT_EQ(saved.substr(512), fiveBoardWorld().substr(512));
}

TEST(TestRunProgram, IsNotOfferedInCompatibilityMode) {
    TempDir dir;
    writeFile("TOWN.ZZT", fiveBoardWorld());
    const ProgramResult result = runHeadless("Y<Alt+T>", {"TOWN.ZZT"});
    EXPECT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
    EXPECT_THAT(handOffFilesLeft(), ElementsAre());
}

TEST(TestRunProgram, OnAFullDiskSaysSoLeavesNoTestWorldAndEditingGoesOn) {
    TempDir dir;
    writeFile("TOWN.ZZT", fiveBoardWorld());
    ProgramResult message;
    ProgramResult after;
    {
        // The font program (5027 bytes) and the state file fit; the world does not.
        ASSERT_GT(fiveBoardWorld().size(), 8000u);
        FileSizeLimit full(8000);
        message = runHeadless("<Alt+T>", {"&TOWN.ZZT"});
        ASSERT_EQ(message.status, SCRIPT_USED_UP_STATUS) << message.output;
        EXPECT_THAT(screenRows(pageOfDump(readFile("screen.bin")), 1, 25),
                    Contains(HasSubstr("Could not save ~$TEST$~.ZZT:")));
        after = runHeadless("<Alt+T><Enter>I", {"&TOWN.ZZT"});
    }
    ASSERT_EQ(after.status, SCRIPT_USED_UP_STATUS) << after.output;
    EXPECT_THAT(screenRow(pageOfDump(readFile("screen.bin")), 11),
                HasSubstr("Current world name: TOWN"))
        << "editing went on, with the world's own name";
    EXPECT_THAT(handOffFilesLeft(), ElementsAre());
    EXPECT_EQ(readFile("TOWN.ZZT"), fiveBoardWorld());

    const ProgramResult roomAgain = runHeadless("<Alt+T>", {"&TOWN.ZZT"});
    EXPECT_EQ(roomAgain.status, TEST_RUN_STATUS) << roomAgain.output;
    EXPECT_EQ(handOffFilesLeft(), HAND_OFF_FILES);
}

// A test world that is missing, or is no world, resumes nothing: the state file's names must
// not pass to a new world, where S would save it over the world tested.
TEST(TestRunProgram, ATestWorldThatCannotBeOpenedTakesNoNamesFromTheStateFile) {
    const struct {
        const char* what;
        std::optional<std::string> testWorld;
        const char* fileShown;
    } cases[] = {{"missing", std::nullopt, "~$TEST$~.ZZT"},
                 {"not a world", std::string("not a world"), "UNTITLED.ZZT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFile("TOWN.ZZT", fiveBoardWorld());
        writeFile("~$TEST$~.KLP", "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
        if (c.testWorld) writeFile("~$TEST$~.ZZT", *c.testWorld);
        const ProgramResult result = runHeadless("<Enter>I", {"&~$TEST$~.ZZT"});
        ASSERT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
        EXPECT_THAT(screenRow(pageOfDump(readFile("screen.bin")), 10),
                    HasSubstr(std::string("Current world file: ") + c.fileShown));
        EXPECT_EQ(readFile("TOWN.ZZT"), fiveBoardWorld());
    }
}

}  // namespace
