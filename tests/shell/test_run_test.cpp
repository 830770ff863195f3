// The test run's hand-off files, written by Alt+T and read back at start-up: what they hold,
// what a failed hand-off leaves (nothing), and resuming from files that are missing or damaged.
#include "shell/test_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/watched_machine.h"
#include "font/glyphs/font_file.h"
#include "font/glyphs/font_fixtures.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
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

// The hand-off files present in the current folder.
std::vector<std::string> handOffFiles() {
    std::vector<std::string> present;
    for (const char* name : {shell::TEST_WORLD_FILE, shell::TEST_FONT_FILE, shell::TEST_STATE_FILE})
        if (fs::exists(name)) present.push_back(name);
    return present;
}

// An editor on TOWN.ZZT (five boards, starting board 0) with board 4 open and the edited font.
struct Editing {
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
        try {
            shell::startTestRun(m, *s);
        } catch (const platform::ProgramEnd& end) {
            return end.status;
        }
        return std::nullopt;
    }

    WatchedMachine m;
    std::unique_ptr<world::Session> s;
};

// A fresh editor started on the test world, resumed.
struct Resumed {
    Resumed() : m(""), s(std::make_unique<world::Session>()) {
        s->standardFont = STANDARD_FONT;
        s->editor.workingFont = STANDARD_FONT;
        loaded = world::loadWorld(m, *s, shell::TEST_WORLD_FILE);
        shell::resumeTestRun(m, *s);
    }
    WatchedMachine m;
    std::unique_ptr<world::Session> s;
    bool loaded = false;
};

TEST(TestRun, WritesTheThreeFilesAndEndsTheProgram) {
    TempDir dir;
    Editing e("");
    e.s->board.element[world::tileIndex(60, 25)] = world::NORMAL_WALL;  // not stored yet
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);

    EXPECT_EQ(readFile(shell::TEST_STATE_FILE), "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
    const std::string program = readFile(shell::TEST_FONT_FILE);
    ASSERT_EQ(program.size(), 5027u);
    EXPECT_EQ(program.substr(1442, 3584), std::string(EDITED_FONT.begin(), EDITED_FONT.end()));
    EXPECT_EQ(font::readFontFile(shell::TEST_FONT_FILE), EDITED_FONT);

    const std::string testWorld = readFile(shell::TEST_WORLD_FILE);
    ASSERT_GT(testWorld.size(), 512u);
    EXPECT_EQ(wordAt(testWorld, 2), 4) << "five boards";
    EXPECT_EQ(wordAt(testWorld, 17), TESTED_BOARD) << "starting board";
    EXPECT_EQ(testWorld.substr(29, 9), "\x08~$TEST$~") << "world name";

    // The test world opens on the tested board as it was in memory.
    auto m = machineWithKeys("");
    const auto opened = std::make_unique<world::Session>();
    ASSERT_TRUE(world::loadWorld(m, *opened, shell::TEST_WORLD_FILE));
    EXPECT_EQ(opened->world.currentBoard, TESTED_BOARD);
    EXPECT_EQ(opened->board.element[world::tileIndex(5, 1)], world::SOLID_WALL);
    EXPECT_EQ(opened->board.element[world::tileIndex(60, 25)], world::NORMAL_WALL);
}

TEST(TestRun, LeavesTheWorldsOwnFontProgramAlone) {
    TempDir dir;
    Editing e("", fiveBoardWorld("TOWN.COM"));
    ASSERT_TRUE(font::writeFontFile("TOWN.COM", STANDARD_FONT));
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    EXPECT_EQ(font::readFontFile("TOWN.COM"), STANDARD_FONT)
        << "the edited font goes to the test's font program only, not into the user's file";
    EXPECT_EQ(readFile(shell::TEST_WORLD_FILE).substr(267, 9), std::string("TOWN.COM\0", 9))
        << "the test world names the world's font, so that it is kept after the resume";
}

TEST(TestRun, DoesNothingInCompatibilityMode) {
    TempDir dir;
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
    TempDir dir;
    fs::create_directory(GetParam().blocked);
    Editing e("<Enter>");
    EXPECT_EQ(e.startTestRun(), std::nullopt) << "the program goes on";

    std::vector<std::string> left = handOffFiles();
    EXPECT_THAT(left, ElementsAre(GetParam().blocked)) << "only the folder in the way";
    EXPECT_TRUE(fs::is_directory(GetParam().blocked));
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

TEST(TestRun, OnAFullDiskRemovesWhatItWroteAndKeepsTheWorldAsItWas) {
    TempDir dir;
    Editing e("<Enter>");
    const size_t worldSize = fiveBoardWorld().size();
    ASSERT_GT(worldSize, 5027u + 100) << "the font program and state file fit, the world not";
    {
        FileSizeLimit full(worldSize - 100);
        EXPECT_EQ(e.startTestRun(), std::nullopt);
    }
    EXPECT_THAT(handOffFiles(), ElementsAre());
    EXPECT_EQ(e.s->world.startingBoard, 0);
    EXPECT_EQ(e.s->world.name, "OLD NAME");

    // Once there is room again, Alt+T goes through.
    EXPECT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    EXPECT_EQ(readFile(shell::TEST_STATE_FILE), "0\r\nOLD NAME\r\nTOWN.ZZT\r\n");
}

TEST(ResumeTestRun, TakesBackTheNamesTheStartingBoardAndTheFontAndDeletesTheFiles) {
    TempDir dir;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    Resumed r;
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.s->world.currentBoard, TESTED_BOARD);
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
        TempDir dir;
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

// A state file as it may be found: what is taken from it, line by line. Empty expectations
// keep the test world's own values (starting board 4, "~$TEST$~", "~$TEST$~.ZZT").
struct StateCase {
    std::string name;
    std::optional<std::string> file;  // nothing: no state file at all
    int startingBoard;
    std::string worldName;
    std::string fileName;
};

void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeFromStateFile : public ::testing::TestWithParam<StateCase> {};

TEST_P(ResumeFromStateFile, TakesWhatIsUsableAndKeepsTheRest) {
    TempDir dir;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    fs::remove(shell::TEST_STATE_FILE);
    if (GetParam().file) writeFile(shell::TEST_STATE_FILE, *GetParam().file);
    Resumed r;
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.s->world.startingBoard, GetParam().startingBoard);
    EXPECT_EQ(r.s->world.name, GetParam().worldName);
    EXPECT_EQ(r.s->world.fileName, GetParam().fileName);
    EXPECT_EQ(r.s->world.currentBoard, TESTED_BOARD);
    EXPECT_EQ(r.s->editor.workingFont, EDITED_FONT);
    EXPECT_THAT(handOffFiles(), ElementsAre());
}

const std::string TEST_NAME = "~$TEST$~";
const std::string TEST_FILE = "~$TEST$~.ZZT";

INSTANTIATE_TEST_SUITE_P(
    Files, ResumeFromStateFile,
    ::testing::Values(
        StateCase{"Missing", std::nullopt, TESTED_BOARD, TEST_NAME, TEST_FILE},
        StateCase{"Empty", "", TESTED_BOARD, TEST_NAME, TEST_FILE},
        StateCase{"Whole", "2\r\nTHE NAME\r\nCAVE.ZZT\r\n", 2, "THE NAME", "CAVE.ZZT"},
        StateCase{"LineEndsOfAnotherSystem", "2\nTHE NAME\nCAVE.ZZT\n", 2, "THE NAME", "CAVE.ZZT"},
        StateCase{"OnlyTheFirstLine", "3\r\n", 3, TEST_NAME, TEST_FILE},
        StateCase{"ALastLineCutShort", "3\r\nTHE NAME\r\nCAV", 3, "THE NAME", TEST_FILE},
        StateCase{"NoLineEndAtAll", "3", TESTED_BOARD, TEST_NAME, TEST_FILE},
        StateCase{"ANameThatIsNoNumber", "x\r\nN\r\nC.ZZT\r\n", TESTED_BOARD, "N", "C.ZZT"},
        StateCase{"ANumberWithABlank", " 1\r\nN\r\nC.ZZT\r\n", TESTED_BOARD, "N", "C.ZZT"},
        StateCase{"ANumberTooLarge", "99999\r\nN\r\nC.ZZT\r\n", TESTED_BOARD, "N", "C.ZZT"},
        StateCase{"ANegativeNumber", "-3\r\nN\r\nC.ZZT\r\n", -3, "N", "C.ZZT"},
        StateCase{"AnEmptyName", "1\r\n\r\nC.ZZT\r\n", 1, "", "C.ZZT"},
        StateCase{"ANameLongerThanAWorldName", "1\r\n" + std::string(21, 'N') + "\r\nC.ZZT\r\n", 1,
                  TEST_NAME, "C.ZZT"},
        StateCase{"AnEmptyFileName", "1\r\nN\r\n\r\n", 1, "N", TEST_FILE},
        StateCase{"ZeroBytesAndControlBytes", std::string("\0\x1A\xFF\r\n\0\r\n", 8), TESTED_BOARD,
                  std::string(1, '\0'), TEST_FILE},
        StateCase{"LargerThanAnyStateFile", "1\r\nN\r\nC.ZZT\r\n" + std::string(70000, 'x'),
                  TESTED_BOARD, TEST_NAME, TEST_FILE}),
    [](const auto& info) { return info.param.name; });

TEST(ResumeTestRun, AStateFileThatIsAFolderIsPassedOver) {
    TempDir dir;
    {
        Editing e("");
        ASSERT_EQ(e.startTestRun(), shell::TEST_RUN_STATUS);
    }
    fs::remove(shell::TEST_STATE_FILE);
    fs::create_directory(shell::TEST_STATE_FILE);
    fs::remove(shell::TEST_FONT_FILE);
    fs::create_directory(shell::TEST_FONT_FILE);
    fs::create_directory(std::string(shell::TEST_FONT_FILE) + "/inside");  // kept: not empty
    Resumed r;
    EXPECT_EQ(r.s->world.startingBoard, TESTED_BOARD);
    EXPECT_EQ(r.s->world.name, TEST_NAME);
    EXPECT_EQ(r.s->editor.workingFont, STANDARD_FONT);
    EXPECT_FALSE(fs::exists(shell::TEST_WORLD_FILE));
}

}  // namespace
