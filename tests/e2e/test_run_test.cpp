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
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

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

// What the launcher said while the editor was away reaches the user after the resume, in a
// message box over the resumed board, broken between words; a key closes it.
TEST(TestRunProgram, TheResumeShowsWhatTheLauncherSaid) {
    TempDir dir;
    writeFile("TOWN.ZZT", fiveBoardWorld());
    ASSERT_EQ(runHeadless("<Alt+T>", {"&TOWN.ZZT"}).status, TEST_RUN_STATUS);
    const std::string note =
        "kelpo: no game to test with; write its command, one argument a line, in "
        "/home/someone/.config/quillan/game";
    const ProgramResult result = runHeadless("", {"--launcher-note", note, "&~$TEST$~.ZZT"});
    ASSERT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
    EXPECT_THAT(handOffFilesLeft(), ElementsAre()) << "resumed";
    std::string shown;
    for (const std::string& row : screenRows(pageOfDump(readFile("screen.bin")), 11, 15, 2, 59))
        shown += row + "\n";
    EXPECT_THAT(shown, HasSubstr("kelpo: no game to test with; write its command, one"));
    EXPECT_THAT(shown, HasSubstr("argument a line, in /home/someone/.config/quillan/game"));
    EXPECT_THAT(shown, HasSubstr("Press any key."));

    const ProgramResult closed = runHeadless("x", {"--launcher-note", note, "&TOWN.ZZT"});
    ASSERT_EQ(closed.status, SCRIPT_USED_UP_STATUS) << closed.output;
    EXPECT_THAT(screenRow(pageOfDump(readFile("screen.bin")), 11), Not(HasSubstr("kelpo")));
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

// A state file that the editor's record does not vouch for sends no save elsewhere: the test
// world keeps its own name, says so, and S saves it under that name; every file stays whole.
// The folder is two levels down, so that "..\\..\\x.ZZT" stays inside the test's own folder.
TEST(TestRunProgram, AStateFileNotWrittenByTheEditorSendsNoSaveElsewhere) {
    TempDir dir;
    const std::string outside = fs::current_path().string() + "/x.ZZT";
    const struct {
        const char* name;
        std::string stateFile;
        bool recordOfAnotherFolder = false;
    } cases[] = {
        {"a path out of the folder", "0\r\nOLD NAME\r\n..\\..\\x.ZZT\r\n"},
        {"an absolute path", "0\r\nOLD NAME\r\n" + outside + "\r\n"},
        {"the record of another folder", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path here = dir.path() + "/a/b/" + std::to_string(&c - cases);
        fs::create_directories(here);
        fs::current_path(here);
        writeConfigWithOwnWorldNames();
        writeFile("TOWN.ZZT", fiveBoardWorld());
        ASSERT_EQ(runHeadless(HAND_OFF_KEYS, {"&TOWN.ZZT"}).status, TEST_RUN_STATUS);
        if (!c.stateFile.empty()) writeFile("~$TEST$~.KLP", c.stateFile);
        if (c.recordOfAnotherFolder)  // the hand-off files moved here from where they were made
            for (const std::string& name : HAND_OFF_FILES) fs::rename(name, "../" + name);
        if (c.recordOfAnotherFolder) fs::current_path("..");
        const std::string testWorld = readFile("~$TEST$~.ZZT");
        const std::string state = readFile("~$TEST$~.KLP");

        const ProgramResult shown = runHeadless("", {"&~$TEST$~.ZZT"});
        EXPECT_THAT(screenRows(pageOfDump(readFile("screen.bin")), 1, 25),
                    Contains(HasSubstr("no name is taken from it")));
        EXPECT_EQ(readFile("~$TEST$~.ZZT"), testWorld);
        EXPECT_EQ(readFile("~$TEST$~.KLP"), state);

        // The edited font cannot be saved with a world that names no font file: that is said.
        const ProgramResult saved = runHeadless("<Enter>S<Enter><Enter>I", {"&~$TEST$~.ZZT"});
        ASSERT_EQ(saved.status, SCRIPT_USED_UP_STATUS) << saved.output;
        EXPECT_THAT(screenRow(pageOfDump(readFile("screen.bin")), 10),
                    HasSubstr("Current world file: ~$TEST$~.ZZT"));
        EXPECT_FALSE(fs::exists(outside));
        EXPECT_FALSE(fs::exists(dir.path() + "/a/x.ZZT"));
        EXPECT_EQ(readFile(here.string() + "/TOWN.ZZT"), fiveBoardWorld());
        EXPECT_EQ(readFile("~$TEST$~.KLP"), state);
        fs::current_path(dir.path());
    }
}

// Without its state file the test world is not resumed: it opens under its own name and says
// so, and the test world and font program stay as they are.
TEST(TestRunProgram, AMissingStateFileResumesNothingAndLeavesTheOtherFiles) {
    TempDir dir;
    writeFile("TOWN.ZZT", fiveBoardWorld());
    ASSERT_EQ(runHeadless(HAND_OFF_KEYS, {"&TOWN.ZZT"}).status, TEST_RUN_STATUS);
    fs::remove("~$TEST$~.KLP");
    const std::string testWorld = readFile("~$TEST$~.ZZT");
    const std::string fontProgram = readFile("~$TEST$~.COM");

    ProgramResult result = runHeadless("", {"&~$TEST$~.ZZT"});
    EXPECT_THAT(screenRows(pageOfDump(readFile("screen.bin")), 1, 25),
                Contains(HasSubstr("~$TEST$~.KLP is missing")));
    result = runHeadless("<Enter>I", {"&~$TEST$~.ZZT"});
    ASSERT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
    EXPECT_THAT(screenRow(pageOfDump(readFile("screen.bin")), 10),
                HasSubstr("Current world file: ~$TEST$~.ZZT"));
    EXPECT_EQ(readFile("~$TEST$~.ZZT"), testWorld);
    EXPECT_EQ(readFile("~$TEST$~.COM"), fontProgram);
    EXPECT_EQ(readFile("TOWN.ZZT"), fiveBoardWorld());
}

// On board 4: a block of the wall at (5, 1) and the empty tile beside it copied, a colour
// picked, the wall grabbed into buffer slot 3 and plotted below it at (5, 2), the last step.
const std::string EDITOR_PLACE_KEYS =
    "B<Down><Down><Down><Down><Enter><Home><Right><Right><Right><Right>V<Right>C<Left>"
    "C<Right><Enter>3G<Down><Space><Wait:3000>";

TEST(TestRunProgram, TheEditorComesBackAsItWasWithItsUndoHistoryAndBlock) {
    TempDir dir;
    writeConfigWithOwnWorldNames();
    writeFile("TOWN.ZZT", fiveBoardWorld());
    // What the sidebar shows of the editor before the test run (colour, pattern, slots).
    ASSERT_EQ(runHeadless(EDITOR_PLACE_KEYS, {"&TOWN.ZZT"}).status, SCRIPT_USED_UP_STATUS);
    const platform::Page before = pageOfDump(readFile("screen.bin"));

    ASSERT_EQ(runHeadless(EDITOR_PLACE_KEYS + "<Alt+T>", {"&TOWN.ZZT"}).status, TEST_RUN_STATUS);
    ASSERT_EQ(runHeadless("", {"&~$TEST$~.ZZT"}).status, SCRIPT_USED_UP_STATUS);
    const platform::Page after = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(screenRows(after, 1, 25), screenRows(before, 1, 25))
        << "the same board, sidebar, colour, pattern and slots";

    // Undo takes back the plot made before the test run; three Rights from the cursor (5, 2),
    // the block pastes at (8, 2); Space plots slot 3 there, over the block's first tile.
    ASSERT_EQ(runHeadless(EDITOR_PLACE_KEYS + "<Alt+T>", {"&TOWN.ZZT"}).status, TEST_RUN_STATUS);
    const ProgramResult result = runHeadless(
        "<Ctrl+Z><Right><Right><Right><Ctrl+V><Right><Right><Space>S<Enter>", {"&~$TEST$~.ZZT"});
    ASSERT_EQ(result.status, SCRIPT_USED_UP_STATUS) << result.output;
    const std::string saved = readFile("TOWN.ZZT");
    ASSERT_EQ(wordAt(saved, 2), 4) << "five boards";
    const std::string expected = fiveBoardWorld();
    world::Parsed<world::ParsedWorld> parsed = world::parseWorldFile(saved, "TOWN.ZZT");
    ASSERT_TRUE(parsed);
    const auto board = world::decodeBoardRecord(parsed->records[4]);
    ASSERT_TRUE(board);
    const auto at = [&](int x, int y) {
        const int cell = world::tileIndex(x, y);
        return std::pair{int(board->board.element[cell]), int(board->board.colour[cell])};
    };
    EXPECT_EQ(at(5, 2), std::pair(int(world::EMPTY), world::tileIndex(5, 2) % 2))
        << "undone across the test run";
    EXPECT_EQ(at(5, 1), std::pair(int(world::SOLID_WALL), 5));
    EXPECT_EQ(at(8, 2), std::pair(int(world::SOLID_WALL), 5)) << "the block, pasted at the cursor";
    EXPECT_EQ(at(10, 2), std::pair(int(world::SOLID_WALL), 5)) << "slot 3, plotted";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parsed->records[static_cast<size_t>(i)],
                  world::parseWorldFile(expected, "T.ZZT")->records[static_cast<size_t>(i)])
            << "board " << i;
}

}  // namespace
