// The test run's hand-off files, written by Alt+T and read back at start-up: what they hold,
// what a failed hand-off leaves (nothing), the editor's record of them in its state folder, and
// resuming from files that are missing, damaged or not the editor's own.
#include "shell/test_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/watched_machine.h"
#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "shell/hand_off/test_run_record.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/world_builder.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using dialog_tests::textOf;
using dialog_tests::WatchedMachine;
using font_fixtures::patternFont;
using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const font::Font STANDARD_FONT = patternFont(1);
const font::Font EDITED_FONT = patternFont(2);  // the working font, as if edited and not saved
constexpr int TESTED_BOARD = 4;

// Five boards, "Board 0" .. "Board 4"; board i holds a Solid wall of colour i + 1 at (i + 1, 1)
// among Empty tiles of alternating colours, so that every tile is a run of its own and the
// world is several times the size of a font program.
std::string fiveBoardWorld(const std::string& fontField = "") {
    std::vector<std::string> boards;
    for (int i = 0; i < 5; ++i) {
        BoardSpec board;
        board.title = "Board " + std::to_string(i);
        board.runs.clear();
        // 1500 cells are the 60 by 25 tiles of a board. A run takes three bytes (count, element,
        // colour), so with no two neighbours alike a board needs 4500 bytes and the five boards
        // more than 22500, well over the 5027 of a font program. The full disk test depends on
        // that gap.
        for (int cell = 1; cell <= 1500; ++cell) {
            const bool wall = cell == i + 1;
            board.runs.push_back({1, static_cast<uint8_t>(wall ? world::SOLID_WALL : world::EMPTY),
                                  static_cast<uint8_t>(wall ? i + 1 : cell % 2)});
        }
        boards.push_back(boardRecord(board));
    }
    WorldSpec world;
    world.name = "OLD NAME";
    world.fontField = fontField;
    return worldFile(world, boards);
}

// A folder of its own for the hand-off files, and a state folder of its own for the record.
struct HandOffFolder {
    // The variable's value is built from this folder's path, so dir has to be declared first; it
    // is then also destroyed last. The tests reach the same place by bare names such as
    // state/quillan, because the folder is the current one while it exists.
    TempDir dir;
    sdl_testing::ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
};

// The hand-off files present in the current folder.
std::vector<std::string> handOffFiles() {
    std::vector<std::string> present;
    for (const char* name : {shell::TEST_WORLD_FILE, shell::TEST_FONT_FILE, shell::TEST_STATE_FILE})
        if (fs::exists(name)) present.push_back(name);
    return present;
}

// An editor on TOWN.ZZT (five boards, starting board 0) with board 4 open and the edited font.
struct Editing {
    // Writes TOWN.ZZT into the current folder, so a temporary folder must exist before this is
    // built. Board 0 is stored before board 4 takes its place in the session, and the edited font
    // is set last so that nothing done by the load can replace it. The checks are EXPECT because
    // ASSERT returns from its function in a way a constructor does not allow.
    explicit Editing(std::string_view keys, const std::string& world = fiveBoardWorld())
        : m(keys), s(std::make_unique<world::Session>()) {
        writeFile("TOWN.ZZT", world);
        s->standardFont = STANDARD_FONT;
        s->editor.settings.worldNameIsFilename = false;
        EXPECT_TRUE(world::loadWorld(m, *s, "TOWN.ZZT"));
        EXPECT_TRUE(world::storeCurrentBoard(m, *s));
        EXPECT_TRUE(world::openStoredBoard(*s, TESTED_BOARD).opened);
        s->editor.workingFont = EDITED_FONT;
    }
    // Alt+T; the status the program ended with, or nothing when it went on.
    std::optional<int> startTestRun() {
        // A test run that starts does not return: it ends the program by throwing ProgramEnd,
        // caught here so that the test can look at the files and the session afterwards. A plain
        // return means that the hand-off was refused or failed and editing goes on.
        try {
            shell::startTestRun(m, *s, loop);
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
        return std::nullopt;
    }

    WatchedMachine m;
    std::unique_ptr<world::Session> s;
    shell::LoopState loop{tools::RandomSource(1)};
};

// A fresh editor started on the test world, resumed.
struct Resumed {
    // The order matters: the test world is loaded under its own name first, and the resume then
    // works on that session, replacing names, starting board and font where it may. Both fonts
    // begin as the standard one, so an edited working font must have come from the hand-off.
    Resumed() : m(""), s(std::make_unique<world::Session>()) {
        s->standardFont = STANDARD_FONT;
        s->editor.workingFont = STANDARD_FONT;
        loaded = world::loadWorld(m, *s, shell::TEST_WORLD_FILE);
        resume = shell::resumeTestRun(m, *s);
    }
    WatchedMachine m;
    std::unique_ptr<world::Session> s;
    bool loaded = false;
    shell::TestRunResume resume;
};

TEST(TestRun, WritesTheThreeFilesAndEndsTheProgram) {
    HandOffFolder folder;
    Editing e("");
    e.s->board.element[world::tileIndex(60, 25)] = world::NORMAL_WALL;  // not stored yet
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);

    // Three lines, each ended by CR LF: the starting board, the world's name and its file name,
    // all as they were before the run. They are kept here because the test world itself carries 4
    // and ~$TEST$~ instead.
    EXPECT_EQ(readFile(shell::TEST_STATE_FILE), "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
    const std::string program = readFile(shell::TEST_FONT_FILE);
    ASSERT_EQ(program.size(), 5027u);
    EXPECT_EQ(program.substr(1442, 3584), std::string(EDITED_FONT.begin(), EDITED_FONT.end()));
    EXPECT_EQ(font::readFontFile(shell::TEST_FONT_FILE), EDITED_FONT);

    const std::string testWorld = readFile(shell::TEST_WORLD_FILE);
    ASSERT_GT(testWorld.size(), 512u);
    // The header holds the number of boards less one, so five boards read as 4; the tested board
    // below is 4 for a reason of its own.
    EXPECT_EQ(wordAt(testWorld, 2), 4) << "five boards";
    EXPECT_EQ(wordAt(testWorld, 17), TESTED_BOARD) << "starting board";
    EXPECT_EQ(testWorld.substr(29, 9), "\x08~$TEST$~") << "world name";

    // The test world opens on the tested board as it was in memory.
    auto m = machineWithKeys("");
    const auto opened = std::make_unique<world::Session>();
    ASSERT_TRUE(world::loadWorld(m, *opened, shell::TEST_WORLD_FILE));
    EXPECT_EQ(opened->world.currentBoard, TESTED_BOARD);
    // Board i has its wall at (i + 1, 1), so a Solid wall at (5, 1) identifies board 4; on board 0
    // that tile is Empty. The Normal wall at (60, 25) was put on the open board without storing
    // it, so the hand-off itself must have stored the board.
    EXPECT_EQ(opened->board.element[world::tileIndex(5, 1)], world::SOLID_WALL);
    EXPECT_EQ(opened->board.element[world::tileIndex(60, 25)], world::NORMAL_WALL);
}

TEST(TestRun, LeavesTheWorldsOwnFontProgramAlone) {
    HandOffFolder folder;
    Editing e("", fiveBoardWorld("TOWN.COM"));
    ASSERT_TRUE(font::writeFontFile("TOWN.COM", STANDARD_FONT));
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    EXPECT_EQ(font::readFontFile("TOWN.COM"), STANDARD_FONT)
        << "the edited font goes to the test's font program only, not into the user's file";
    // The explicit length 9 keeps the zero byte that a plain literal would lose: TOWN.COM fills
    // bytes 267 to 274 and byte 275 must be zero, so a longer name that begins the same way does
    // not pass.
    EXPECT_EQ(readFile(shell::TEST_WORLD_FILE).substr(267, 9), std::string("TOWN.COM\0", 9))
        << "the test world names the world's font, so that it is kept after the resume";
}

TEST(TestRun, DoesNothingInCompatibilityMode) {
    HandOffFolder folder;
    Editing e("");
    e.s->editor.compatibilityMode = true;
    EXPECT_EQ(e.startTestRun(), std::nullopt);
    EXPECT_THAT(handOffFiles(), ElementsAre());
}

TEST(TestRun, WhereNoOtherProgramRunsSaysSoAndWritesNothing) {
    TempDir dir;
    Editing e("<Enter>");
    e.m.runsPrograms = false;
    EXPECT_EQ(e.startTestRun(), std::nullopt) << "the program goes on";
    EXPECT_THAT(handOffFiles(), ElementsAre());
    EXPECT_EQ(e.s->world.fileName, "TOWN.ZZT");
    EXPECT_EQ(e.s->world.currentBoard, TESTED_BOARD);

    ASSERT_FALSE(e.m.seen.empty());
    // All 25 rows are joined, so the text is found on whichever row the message box puts it.
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += textOf(e.m.seen.back(), row, 1, 80);
    EXPECT_THAT(shown, HasSubstr("The test run needs the desktop editor"));
}

// A hand-off file that cannot be written: a folder of its name stands in the way.
struct BlockedCase {
    const char* name;
    const char* blocked;
};

void PrintTo(const BlockedCase& c, std::ostream* out) {
    *out << c.name;
}

class BlockedHandOff : public ::testing::TestWithParam<BlockedCase> {};

TEST_P(BlockedHandOff, SaysSoLeavesNoHandOffFileAndEditingGoesOn) {
    HandOffFolder folder;
    // The folder is made before the hand-off starts and must survive it: the clean-up may remove
    // what the hand-off wrote, not whatever bears one of its names. With each of the three names
    // blocked in turn, the files that could be written must be gone again.
    fs::create_directory(GetParam().blocked);
    Editing e("<Enter>");
    EXPECT_EQ(e.startTestRun(), std::nullopt) << "the program goes on";

    std::vector<std::string> left = handOffFiles();
    EXPECT_THAT(left, ElementsAre(GetParam().blocked)) << "only the folder in the way";
    EXPECT_TRUE(fs::is_directory(GetParam().blocked));
    // The test world is written with starting board 4 and the name ~$TEST$~, so a failed hand-off
    // has to leave the session with its own values; otherwise the user's next save would put the
    // test's values into TOWN.ZZT.
    EXPECT_EQ(e.s->world.startingBoard, 0);
    EXPECT_EQ(e.s->world.name, "OLD NAME");
    EXPECT_EQ(e.s->world.fileName, "TOWN.ZZT");
    EXPECT_EQ(e.s->world.currentBoard, TESTED_BOARD);
    EXPECT_EQ(readFile("TOWN.ZZT"), fiveBoardWorld()) << "the world's file is untouched";

    // What the user saw while the message waited for the key.
    ASSERT_FALSE(e.m.seen.empty());
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += textOf(e.m.seen.back(), row, 1, 80) + "\n";
    EXPECT_THAT(shown, HasSubstr(GetParam().blocked));
}

INSTANTIATE_TEST_SUITE_P(Files, BlockedHandOff,
                         ::testing::Values(BlockedCase{"FontProgram", shell::TEST_FONT_FILE},
                                           BlockedCase{"StateFile", shell::TEST_STATE_FILE},
                                           BlockedCase{"TestWorld", shell::TEST_WORLD_FILE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TestRun, WithoutARecordInTheStateFolderDoesNotStart) {
    HandOffFolder folder;
    fs::create_directories("state");
    // The state folder exists, but a file takes the name the editor's own folder needs, so the
    // record cannot be written although the three hand-off files can. Without the record a resume
    // would take no names back, as the NoRecord case below shows, so the run is called off.
    writeFile("state/quillan", "a file where the folder would be");
    Editing e("<Enter>");
    EXPECT_EQ(e.startTestRun(), std::nullopt) << "the program goes on";
    EXPECT_THAT(handOffFiles(), ElementsAre()) << "what was written is removed again";
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += textOf(e.m.seen.back(), row, 1, 80) + "\n";
    EXPECT_THAT(shown, HasSubstr("The test run did not start"));
    EXPECT_EQ(readFile("state/quillan"), "a file where the folder would be");
}

TEST(TestRun, OnAFullDiskRemovesWhatItWroteAndKeepsTheWorldAsItWas) {
    HandOffFolder folder;
    Editing e("<Enter>");
    const size_t worldSize = fiveBoardWorld().size();
    ASSERT_GT(worldSize, 5027u + 100) << "the font program and state file fit, the world not";
    {
        // Room for the 5027 bytes of the font program but 100 bytes short of the world, so the
        // failure comes while writing rather than on opening the file. The block ends the limit
        // before the second attempt.
        FileSizeLimit full(worldSize - 100);
        EXPECT_EQ(e.startTestRun(), std::nullopt);
    }
    EXPECT_THAT(handOffFiles(), ElementsAre());
    EXPECT_EQ(e.s->world.startingBoard, 0);
    EXPECT_EQ(e.s->world.name, "OLD NAME");

    // Once there is room again, Alt+T goes through.
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    // 0 and OLD NAME here also show that the first attempt left no trace in the session: had it
    // kept 4 and ~$TEST$~, this second state file would carry them. The script's single <Enter> is
    // for the first attempt's message; a hand-off that succeeds needs no key.
    EXPECT_EQ(readFile(shell::TEST_STATE_FILE), "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
}

TEST(ResumeTestRun, TakesBackTheNamesTheStartingBoardAndTheFontAndDeletesTheFiles) {
    HandOffFolder folder;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    Resumed r;
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.s->world.currentBoard, TESTED_BOARD);
    // Two sources meet here: the current board 4 is the test world's starting board, while the 0
    // comes from the state file and replaces that 4 in the session.
    EXPECT_EQ(r.s->world.startingBoard, 0);
    EXPECT_EQ(r.s->world.name, "OLD NAME");
    EXPECT_EQ(r.s->world.fileName, "TOWN.ZZT");
    EXPECT_EQ(r.s->editor.workingFont, EDITED_FONT);
    EXPECT_EQ(r.m.displayGlyphs(), EDITED_FONT) << "installed";
    EXPECT_THAT(handOffFiles(), ElementsAre());
}

// Without the font program the resumed world has the font it brings itself: the font program
// its header names, or the standard font.
TEST(ResumeTestRun, WithoutTheFontProgramTakesTheTestWorldsOwnFont) {
    const font::Font WORLD_FONT = patternFont(3);
    const struct {
        const char* fontField;
        font::Font expected;
    } cases[] = {{"", STANDARD_FONT}, {"TOWN.COM", WORLD_FONT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontField);
        HandOffFolder folder;
        // Written in both cases, so that with an empty font field the file lies there unused: the
        // header's field decides, not the presence of a font program.
        ASSERT_TRUE(font::writeFontFile("TOWN.COM", WORLD_FONT));
        {
            Editing e("", fiveBoardWorld(c.fontField));
            ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
        }
        fs::remove(shell::TEST_FONT_FILE);
        Resumed r;
        EXPECT_EQ(r.s->editor.workingFont, c.expected);
        EXPECT_EQ(r.m.displayGlyphs(), c.expected);
        EXPECT_EQ(r.s->world.name, "OLD NAME") << "the state file is still read";
        EXPECT_THAT(handOffFiles(), ElementsAre());
    }
}

TEST(ResumeTestRun, PutsTheEditorBackInItsPlaceAndCarriesTheUndoHistoryAndTheBlock) {
    HandOffFolder folder;
    {
        Editing e("");
        e.s->editor.x = 12;
        e.s->editor.y = 7;
        e.s->editor.colour = 0x1E;
        e.s->editor.pattern = world::FIRST_SLOT_PATTERN + 2;
        e.s->editor.drawMode = true;
        e.s->editor.slots[3] = world::BufferSlot{world::OBJECT, 0x0F, statRecord(1, 1, "@kept\r")};
        // follow sees the board before the tile changes and record sees it after, which gives the
        // history one step from Empty to Water at (9, 9). The block is copied after the change, so
        // the comparison after the resume has to come before the undo.
        e.loop.undo.follow(TESTED_BOARD, e.s->board, "Board 4");
        e.s->board.element[world::tileIndex(9, 9)] = world::WATER;
        ASSERT_TRUE(e.loop.undo.record(e.s->board, "Board 4", "Plot", false));
        e.loop.clipboard = world::copyBlock(e.s->board, {8, 8, 3, 3});
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    Resumed r;
    ASSERT_TRUE(r.resume.record);
    const world::EditorState& editor = r.s->editor;
    EXPECT_EQ(editor.x, 12);
    EXPECT_EQ(editor.y, 7);
    EXPECT_EQ(editor.colour, 0x1E);
    EXPECT_EQ(editor.pattern, world::FIRST_SLOT_PATTERN + 2);
    EXPECT_FALSE(editor.drawMode) << "draw mode off";
    EXPECT_EQ(editor.slots[3].stat, statRecord(1, 1, "@kept\r"));
    EXPECT_EQ(world::encodeBlock(r.resume.record->clipboard),
              world::encodeBlock(world::copyBlock(r.s->board, {8, 8, 3, 3})));

    world::UndoHistory& undo = r.resume.record->undo;
    undo.follow(TESTED_BOARD, r.s->board, "Board 4");
    EXPECT_EQ(undo.shownSteps(TESTED_BOARD), 1u) << "the step fits the board resumed";
    std::string title = "Board 4";
    const std::optional<const char*> undone = undo.undo(r.s->board, title);
    ASSERT_TRUE(undone);
    EXPECT_STREQ(*undone, "Plot");
    EXPECT_EQ(r.s->board.element[world::tileIndex(9, 9)], world::EMPTY);
}

TEST(ResumeTestRun, WithoutAStateFileResumesNothingAndLeavesTheFilesAsTheyAre) {
    HandOffFolder folder;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    const std::string testWorld = readFile(shell::TEST_WORLD_FILE);
    const std::string fontProgram = readFile(shell::TEST_FONT_FILE);
    // Both rounds use the files of one hand-off, which works because a resume without a state file
    // deletes nothing. fs::remove does nothing for a name that does not exist and also takes an
    // empty folder, so the same call serves both rounds.
    for (const bool folderInstead : {false, true}) {
        SCOPED_TRACE(folderInstead ? "a folder of its name" : "missing");
        fs::remove(shell::TEST_STATE_FILE);
        if (folderInstead) fs::create_directory(shell::TEST_STATE_FILE);
        Resumed r;
        ASSERT_TRUE(r.loaded);
        EXPECT_FALSE(r.resume.record);
        EXPECT_EQ(r.s->world.fileName, shell::TEST_WORLD_FILE) << "its own name";
        EXPECT_EQ(r.s->world.name, shell::TEST_WORLD_NAME);
        EXPECT_EQ(r.s->world.startingBoard, TESTED_BOARD);
        EXPECT_EQ(r.s->editor.workingFont, STANDARD_FONT) << "no resume: not the font program";
        EXPECT_THAT(r.resume.message, ::testing::Contains(HasSubstr("missing")));
        EXPECT_EQ(readFile(shell::TEST_WORLD_FILE), testWorld);
        EXPECT_EQ(readFile(shell::TEST_FONT_FILE), fontProgram);
        fs::remove(shell::TEST_STATE_FILE);
    }
}

// A state file that is not the one the editor's record says it wrote: nothing of it is taken,
// least of all a file name that would send the next save elsewhere.
struct ForeignCase {
    std::string name;
    std::function<void()> change;  // done to the files of a test run that was handed off
};

void PrintTo(const ForeignCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeFromAForeignStateFile : public ::testing::TestWithParam<ForeignCase> {};

TEST_P(ResumeFromAForeignStateFile, TakesNoNameAndLeavesTheFiles) {
    HandOffFolder folder;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    // The hand-off is complete and valid up to here; the change alone makes it foreign. The list
    // and the text are read after it and before the resume, so they show what the resume leaves.
    GetParam().change();
    const std::vector<std::string> left = handOffFiles();
    const std::string state = readFile(shell::TEST_STATE_FILE);
    Resumed r;
    ASSERT_TRUE(r.loaded);
    EXPECT_FALSE(r.resume.record);
    EXPECT_EQ(r.s->world.fileName, shell::TEST_WORLD_FILE) << "the test world's own name";
    EXPECT_EQ(r.s->world.name, shell::TEST_WORLD_NAME);
    EXPECT_EQ(r.s->world.startingBoard, TESTED_BOARD);
    EXPECT_EQ(r.s->world.currentBoard, TESTED_BOARD);
    // Unlike the case with no state file, where the standard font stays, a state file that is
    // refused costs the names and the editor's record but not the font.
    EXPECT_EQ(r.s->editor.workingFont, EDITED_FONT) << "the font program is still taken";
    EXPECT_THAT(r.resume.message, ::testing::Contains(HasSubstr("no name is taken")));
    EXPECT_EQ(handOffFiles(), left) << "nothing deleted";
    EXPECT_EQ(readFile(shell::TEST_STATE_FILE), state);
}

// Leaves the editor's record alone, so its fingerprint still belongs to the text the hand-off
// wrote. Even a well-formed file with the right name is refused: changing the starting board from
// 0 to 2 is enough.
void replaceStateFile(const std::string& text) {
    writeFile(shell::TEST_STATE_FILE, text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResumeFromAForeignStateFile,
    ::testing::Values(
        ForeignCase{"APathOutOfTheFolder",
                    [] { replaceStateFile("0\r\nOLD NAME\r\n..\\..\\x.ZZT\r\n"); }},
        ForeignCase{"AnAbsolutePath", [] { replaceStateFile("0\r\nOLD NAME\r\n/tmp/x.ZZT\r\n"); }},
        ForeignCase{"AnotherName", [] { replaceStateFile("0\r\nOLD NAME\r\nCAVE.ZZT\r\n"); }},
        ForeignCase{"AnotherStartingBoard",
                    [] { replaceStateFile("2\r\nOLD NAME\r\nTOWN.ZZT\r\n"); }},
        ForeignCase{"Empty", [] { replaceStateFile(""); }},
        ForeignCase{
            "LargerThanAnyStateFile",
            [] { replaceStateFile("0\r\nOLD NAME\r\nTOWN.ZZT\r\n" + std::string(70000, 'x')); }},
        ForeignCase{"NoRecord",
                    [] { fs::remove(shell::testRunRecordPath(fs::current_path().string())); }},
        ForeignCase{"ADamagedRecord",
                    [] {
                        const std::string record =
                            shell::testRunRecordPath(fs::current_path().string());
                        std::string bytes = readFile(record);
                        // One byte less is enough, since the decoder accepts no shortened record;
                        // the state file itself is untouched.
                        bytes.resize(bytes.size() - 1);
                        writeFile(record, bytes);
                    }},
        ForeignCase{"ARecordOfAnotherFolder",
                    [] {
                        const std::string here = fs::current_path().string();
                        fs::create_directory("other");
                        // An intact record still exists, but at the path that belongs to the
                        // folder "other", so the resume in the current folder must not fall back
                        // on it.
                        fs::rename(shell::testRunRecordPath(here),
                                   shell::testRunRecordPath(here + "/other"));
                    }}),
    [](const auto& info) { return info.param.name; });

TEST(TestRunRecord, ReadsBackWhatWasWrittenAndRefusesEveryShorterOrLongerForm) {
    shell::TestRunRecord record;
    record.folder = "/somewhere";
    record.handOffFiles = {"A", "B", "C"};
    record.worldFileName = "TOWN.ZZT";
    record.stateFileFingerprint = 0x0123456789abcdefull;
    record.owner = {"/somewhere/TOWN.ZZT", false};
    record.pid = 4321;
    record.unsaved = true;
    record.place.x = 60;
    record.place.slots[9] = world::BufferSlot{world::OBJECT, 7, statRecord(2, 2, "text\r")};
    world::Board board;
    board.element[world::tileIndex(1, 1)] = world::BREAKABLE_WALL;
    record.clipboard = world::copyBlock(board, {1, 1, 2, 1});
    const std::string bytes = shell::encodeTestRunRecord(record);

    const std::optional<shell::TestRunRecord> back = shell::decodeTestRunRecord(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(shell::encodeTestRunRecord(*back), bytes);
    EXPECT_EQ(back->owner, record.owner);
    EXPECT_EQ(back->place.slots[9].stat, record.place.slots[9].stat);

    // Cuts the record at every length from 0 to one byte short, so a cut inside a number, a text
    // or a list is refused as well as one between two fields. ASSERT stops at the first length
    // accepted instead of reporting thousands.
    for (size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(shell::decodeTestRunRecord(bytes.substr(0, size))) << size << " bytes";
    EXPECT_FALSE(shell::decodeTestRunRecord(bytes + "x")) << "a byte too many";
}

}  // namespace
