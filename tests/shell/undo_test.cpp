// Undo and redo in the main loop: every command that changes the open board is one step, undone
// to the byte of the saved world and redone to the same; each board keeps its history across
// board switches; the status line says what was undone and is gone again without a trace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "loop_fixture.h"
#include "shell/command_table.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"

namespace {

using namespace world;
using shell_test::LoopedEditor;
using shell_test::savedBytes;
using testing_support::rowText;

constexpr int STATUS_ROW = 3;

StatRecord objectRecord(uint8_t x, uint8_t y, const std::string& program, int16_t length) {
    return testing_support::statRecord(
        {.x = x, .y = y, .p1 = 'o', .program = program, .programLength = length});
}

void putObject(Board& board, int x, int y, const StatRecord& record) {
    const int cell = tileIndex(x, y);
    board.element[cell] = OBJECT;
    board.colour[cell] = 0x0B;
    attachStatAt(board, cell, x, y, record);
}

// Something of every kind the commands touch, around the player at (30, 13): walls a colour
// clean-up changes, an empty tile with a colour, fake walls, text, an object with a program and
// one bound to it, settings that are not a cleared board's.
void furnish(Session& s) {
    Board& b = s.board;
    b.element[tileIndex(40, 5)] = SOLID_WALL;
    b.colour[tileIndex(40, 5)] = 0x1E;
    b.colour[tileIndex(41, 5)] = 0x4F;
    for (int x = 1; x <= 10; ++x) {
        b.element[tileIndex(x, 2)] = FAKE_WALL;
        b.colour[tileIndex(x, 2)] = 0x0E;
    }
    b.element[tileIndex(29, 13)] = WHITE_ON_BLACK_TEXT;
    b.colour[tileIndex(29, 13)] = 'A';
    putObject(b, 31, 13, objectRecord(31, 13, "@one\r#end\r", 10));
    putObject(b, 33, 13, objectRecord(33, 13, "", -1));  // uses slot 2's program
    b.settings.maxShots = 7;
    b.settings.timeLimit = 300;
}

// A board file to import: a wall across row 1 and an object with a program.
void writeBoardFile(const std::string& name) {
    Session s;
    newWorld(s.world, s.board);
    for (int x = 1; x <= BOARD_WIDTH; ++x) s.board.element[tileIndex(x, 1)] = NORMAL_WALL;
    putObject(s.board, 5, 5, objectRecord(5, 5, "@imported\r", 10));
    testing_support::writeFile(name, *encodeBoardRecord(s.board, "Imported"));
}

std::string statusOf(const LoopedEditor& e) {
    return rowText(e.m, platform::VISIBLE_PAGE, STATUS_ROW, 61, 20);
}

struct UndoCase {
    const char* name;
    const char* keys;  // from the cursor on the player at (30, 13)
};

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

// The board as saved, its stat-index layer and its stat count.
struct BoardState {
    std::string saved;
    std::array<uint8_t, OFF_GRID_CELL + 1> statIndex;
    int statCount;
    bool operator==(const BoardState&) const = default;
};

BoardState stateOf(const Session& s) {
    return {savedBytes(s), s.board.statIndex, s.board.statCount};
}

void PrintTo(const BoardState& state, std::ostream* out) {
    *out << state.saved.size() << " bytes saved, " << state.statCount << " stats";
}

class UndoEveryCommand : public ::testing::TestWithParam<UndoCase> {
protected:
    // Runs the command's keys and then `more` on the furnished board.
    BoardState run(const std::string& more, BoardState* start = nullptr,
                   std::string* status = nullptr) {
        LoopedEditor e(std::string(GetParam().keys) + more);
        furnish(e.s);
        if (start) *start = stateOf(e.s);
        e.runLoop();
        if (status) *status = statusOf(e);
        steps_ = e.loop.undo.shownSteps(0);
        return stateOf(e.s);
    }

    testing_support::TempDir dir_;
    size_t steps_ = 0;
};

TEST_P(UndoEveryCommand, IsOneStepUndoneToTheByteAndRedone) {
    writeBoardFile("ROOM.BRD");
    testing_support::writeFile("CHECK.ZZL",
                               "Written for the test\r\n"
                               "Bell\r\n2,5,14,1,0,0,4\r\n@Bell\r\n#play c\r\n");
    BoardState start;
    const BoardState done = run("", &start);
    ASSERT_NE(done.saved, start.saved) << "the keys change the board";
    EXPECT_EQ(steps_, 1u) << "one step as the user sees it";

    std::string status;
    EXPECT_EQ(run("<Ctrl+Z>", nullptr, &status), start);
    EXPECT_THAT(status, ::testing::StartsWith(" Undo: "));
    run("<Ctrl+Z><Ctrl+Z>", nullptr, &status);
    EXPECT_THAT(status, ::testing::StartsWith(" Nothing to undo"));
    EXPECT_EQ(run("<Ctrl+Z><Ctrl+Y>", nullptr, &status), done);
    EXPECT_THAT(status, ::testing::StartsWith(" Redo: "));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoEveryCommand,
    ::testing::Values(
        UndoCase{"plot", "<Up><Space>"},
        UndoCase{"draw-mode stroke", "<Up><Tab><Right><Right><Alt+Right><Down><Tab>"},
        UndoCase{"draw-mode stroke ended by a command", "<Up><Tab><Right><Right>d"},
        UndoCase{"Shift+arrow run", "<Up><Up><Shift+Right><Shift+Right><Shift+Up>"},
        UndoCase{"replace-all", "<Up><Ctrl+C>"}, UndoCase{"colour clean-up", "m"},
        UndoCase{"clear board", "zy"}, UndoCase{"flood fill", "<Up>x"},
        UndoCase{"fade rectangle",
                 "f<Alt+Left><Alt+Left><Right><Alt+Up><Alt+Up><Enter>"
                 "<Alt+Right><Left><Alt+Down><Down><Down><Down><Down><Enter><Enter>"},
        UndoCase{"fade region", "<Up><Alt+X><Enter>"},
        UndoCase{"text entry", "<Up><F4>hello<Enter>there<Esc>"},
        UndoCase{"item palette", "<Up><F1>G"},
        UndoCase{"creature palette with a program", "<Up><F2>O<Enter>@new<Enter>#end<Esc>"},
        UndoCase{"terrain palette", "<Up><F3>T<Esc>"},
        UndoCase{"character of a text tile", "<Left><Enter>z<Enter>"},
        UndoCase{"stat editor",
                 "<Right><Enter><End><Enter><Del><Del><Del><Del><Del><Del>33<Enter><Esc>"},
        UndoCase{"program editor", "<Right><Enter><Enter><End>!<Esc>"},
        UndoCase{"board info", "a<Enter><End> board<Enter><Down><Down><Enter><Esc>"},
        UndoCase{"board import", "t<Enter><Enter>"},
        UndoCase{"object library", "<Up><F5><Enter><Enter>"},
        UndoCase{"block cut", "v<Right><Right><Right><Down>x"},
        UndoCase{"block clear", "<Left>v<Right><Right><Right><Right><Del>"},
        UndoCase{"paste", "<Left>v<Right><Right><Right><Right>c<Up><Up><Ctrl+V>"}),
    [](const ::testing::TestParamInfo<UndoCase>& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Undo, StepsUndoOneByOneToTheStartAndRedoToTheEnd) {
    const std::string edits =
        "<Up><Space><Right><Space><Up>xp<Down><Down><Down><Tab><Right><Right><Tab>m";
    LoopedEditor plain("");
    furnish(plain.s);
    const BoardState start = stateOf(plain.s);

    LoopedEditor done(edits);
    furnish(done.s);
    done.runLoop();
    EXPECT_EQ(done.loop.undo.shownSteps(0), 5u) << "plot, plot, fill, stroke, clean-up";

    LoopedEditor undone(edits + "<Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z>");
    furnish(undone.s);
    undone.runLoop();
    EXPECT_EQ(stateOf(undone.s), start);

    LoopedEditor redone(edits + "<Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z>" +
                        "<Ctrl+Y><Ctrl+Y><Ctrl+Y><Ctrl+Y><Ctrl+Y><Ctrl+Y>");
    furnish(redone.s);
    redone.runLoop();
    EXPECT_EQ(stateOf(redone.s), stateOf(done.s));
    EXPECT_EQ(statusOf(redone), " Nothing to redo    ");
}

TEST(Undo, ANewChangeAfterUndoDropsTheStepsUndone) {
    LoopedEditor e("<Up><Space><Right><Space><Ctrl+Z><Down><Space><Ctrl+Y>");
    e.runLoop();
    EXPECT_EQ(statusOf(e), " Nothing to redo    ");
    EXPECT_EQ(e.s.board.element[tileIndex(31, 12)], EMPTY) << "the undone plot stays undone";
    EXPECT_EQ(e.s.board.element[tileIndex(31, 13)], SOLID_WALL);
    EXPECT_EQ(e.loop.undo.shownSteps(0), 2u);
}

TEST(Undo, LeavesDrawModeSoThatTheCursorIsNotPlottedAgain) {
    LoopedEditor e("<Up><Tab><Right><Right><Ctrl+Z>");
    e.runLoop();
    EXPECT_FALSE(e.s.editor.drawMode);
    for (int x = 30; x <= 32; ++x) EXPECT_EQ(e.s.board.element[tileIndex(x, 12)], EMPTY) << x;
}

TEST(Undo, CommandsThatChangeNothingMakeNoStep) {
    LoopedEditor e("<Right><Right>gpdcc<Esc><F9>a<Esc>i<Esc><Up><Up>");
    e.runLoop();
    EXPECT_EQ(e.loop.undo.shownSteps(0), 0u);
}

// Each board keeps its steps while another is open, a board whose stats were renumbered by its
// way through the store (an object erased from the middle of the slots) included.
TEST(Undo, EveryBoardKeepsItsStepsAcrossBoardSwitches) {
    testing_support::TempDir dir;
    const std::string addBoard = "b<Down><Enter>";
    const std::string toBoard0 = "b<Up><Enter>";
    const std::string toBoard1 = "b<Down><Enter>";
    const std::string undoAll = "<Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z><Ctrl+Z>";
    // On board 0: erase the object in slot 2, plot; on the new board 1: a fill and a stroke;
    // back on board 0: one plot more.
    const std::string edits = "<Right><Space><Space><Up><Space>" + addBoard +
                              "<Up><Up><Space><Down>x" + toBoard0 + "<Down><Down><Space>";
    LoopedEditor plain(addBoard + toBoard0);
    furnish(plain.s);
    plain.runLoop();
    ASSERT_EQ(plain.s.world.boardCount, 2);

    LoopedEditor e(edits + undoAll + toBoard1 + undoAll);
    furnish(e.s);
    e.runLoop();
    ASSERT_EQ(e.s.world.currentBoard, 1);
    EXPECT_EQ(savedBytes(e.s), savedBytes(plain.s))
        << "both boards undone to the start save as the world without the edits";
    EXPECT_EQ(e.loop.undo.shownSteps(0), 4u) << "erase, plot, plot and the plot after the return";
    EXPECT_EQ(e.loop.undo.shownSteps(1), 2u);

    LoopedEditor redone(edits + undoAll + toBoard1 + undoAll + toBoard0 +
                        "<Ctrl+Y><Ctrl+Y><Ctrl+Y><Ctrl+Y>" + toBoard1 + "<Ctrl+Y><Ctrl+Y>");
    furnish(redone.s);
    redone.runLoop();
    LoopedEditor done(edits + toBoard1);
    furnish(done.s);
    done.runLoop();
    EXPECT_EQ(savedBytes(redone.s), savedBytes(done.s)) << "and redone to the end";
}

TEST(Undo, AnotherWorldForgetsTheSteps) {
    LoopedEditor e("<Up><Space>ny<Ctrl+Z>");
    e.runLoop();
    EXPECT_EQ(statusOf(e), " Nothing to undo    ");
}

// The keys undo, redo and blocks take are ones no other command uses: each entry of the table is
// the one its key finds, in either case of a letter.
TEST(UndoKeys, TakeNoKeyAnotherCommandUses) {
    for (const shell::Command& command : shell::commandTable()) {
        const shell::KeyName& key = command.key;
        std::vector<platform::Key> presses;
        if (key.scan != 0) {
            presses.push_back(platform::extendedKey(key.scan));
        } else {
            presses.push_back(platform::charKey(key.ch));
            if (!key.exactCase && key.ch >= 'A' && key.ch <= 'Z')
                presses.push_back(platform::charKey(static_cast<uint8_t>(key.ch - 'A' + 'a')));
        }
        for (const platform::Key& press : presses)
            EXPECT_EQ(shell::findCommand(press), &command) << testing::PrintToString(press);
    }
    const struct {
        platform::Key key;
        shell::Changes changes;
    } added[] = {{platform::charKey(platform::KEY_CTRL_Z), shell::Changes::HISTORY},
                 {platform::charKey(platform::KEY_CTRL_Y), shell::Changes::HISTORY},
                 {platform::charKey('V'), shell::Changes::BOARD},
                 {platform::charKey(platform::KEY_CTRL_V), shell::Changes::BOARD}};
    for (const auto& a : added) {
        const shell::Command* command = shell::findCommand(a.key);
        ASSERT_NE(command, nullptr) << testing::PrintToString(a.key);
        EXPECT_EQ(command->changes, a.changes);
    }
}

TEST(StatusLine, SaysWhatWasUndoneForAMomentOnTheRowTheSidebarLeavesBlank) {
    LoopedEditor shown("<Up><Space><Ctrl+Z>");
    shown.runLoop();
    EXPECT_EQ(statusOf(shown), " Undo: Plot         ");
    EXPECT_EQ(shown.m.cell(platform::VISIBLE_PAGE, {STATUS_ROW, 62}).attr, 0x1B);

    LoopedEditor gone("<Up><Space><Ctrl+Z><Wait:2100>");
    gone.runLoop();
    EXPECT_EQ(statusOf(gone), std::string(20, ' '));
}

// The moment belongs to the main loop: a dialog never shows it, and it is over when the dialog
// closes, however soon.
TEST(StatusLine, IsNotShownByADialogNorAfterIt) {
    const std::string undo = "<Up><Space><Down><Ctrl+Z>";
    const std::string programEditor = "<Right><Enter><Enter>";  // from the player to (31, 13)
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"in the program editor", undo + programEditor},
        {"after the program editor", undo + programEditor + "<Esc><Esc>"},
        {"in a message", undo + "<F8>"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        LoopedEditor e(c.keys);
        furnish(e.s);
        e.runLoop();
        ASSERT_LT(e.m.clock(), 36000 + board_view::StatusLine::SHOWN_SECONDS)
            << "within the moment";
        EXPECT_EQ(statusOf(e), std::string(20, ' ')) << c.name;
    }
    LoopedEditor moving(undo + "<Right><Right>");
    moving.runLoop();
    EXPECT_EQ(statusOf(moving), " Undo: Plot         ") << "moves keep it";
}

// A text longer than the status row takes the title's row above it, broken between words.
TEST(StatusLine, ALongTextTakesTheTitlesRowToo) {
    LoopedEditor e("");
    board_view::showStatus(e.loop.status, "Pasted 12 x 5: 3 columns left out", e.m.clock());
    e.runLoop();
    EXPECT_EQ(rowText(e.m, platform::VISIBLE_PAGE, 2, 61, 20), " Pasted 12 x 5: 3   ");
    EXPECT_EQ(statusOf(e), " columns left out   ");
    LoopedEditor gone("<Wait:2100>");
    board_view::showStatus(gone.loop.status, "Pasted 12 x 5: 3 columns left out", gone.m.clock());
    gone.runLoop();
    EXPECT_EQ(rowText(gone.m, platform::VISIBLE_PAGE, 2, 61, 20), "  Quillan           ");
}

// With the status line gone, nothing on the screen tells an undo and a redo happened: the
// editor's own screen is as it would be without them.
TEST(StatusLine, LeavesTheScreenAsItWasOnceItIsGone) {
    const std::string edits = "<Up><Space><Right><Tab><Right><Tab>";
    LoopedEditor plain(edits + "<Wait:3000>");
    plain.runLoop();
    LoopedEditor undone(edits + "<Ctrl+Z><Ctrl+Y><Wait:2980>");
    undone.runLoop();
    platform::Page a = plain.m.page(platform::VISIBLE_PAGE);
    platform::Page b = undone.m.page(platform::VISIBLE_PAGE);
    // The cursor blinks by the clock; its cell is left out.
    const int cursor = (plain.s.editor.y - 1) * platform::SCREEN_COLS + plain.s.editor.x - 1;
    a[cursor] = b[cursor] = {};
    EXPECT_EQ(a, b);
    for (int col = 61; col <= 80; ++col)
        EXPECT_EQ(plain.m.cell(platform::VISIBLE_PAGE, {STATUS_ROW, col}),
                  (platform::Cell{' ', 0x1F}))
            << "the row stays blank while nothing was undone, column " << col;
}

}  // namespace
