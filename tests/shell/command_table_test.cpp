#include "shell/command_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "shell_fixture.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/world_builder.h"

namespace {

using namespace world;
using platform::charKey;
using platform::extendedKey;
using platform::Key;
using shell::Changes;
using shell::Command;
using shell::findCommand;
using shell_test::Editor;

// The key-script text that presses the key a table entry names.
std::string scriptFor(const shell::KeyName& name) {
    // A scan code other than 0 marks an extended key; otherwise the character byte counts. Writing
    // it as a number, as in "<Byte:112>" for p, keeps characters with a meaning in the script
    // syntax from being misread.
    if (name.scan != 0) return "<Scan:" + std::to_string(name.scan) + ">";
    return "<Byte:" + std::to_string(name.ch) + ">";
}

// Plain ASCII ranges, so the result does not depend on the locale and bytes above 127 are never
// letters.
bool isLetter(uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

TEST(CommandTable, LettersMatchInEitherCaseAndPatternKeysKeepTheirCase) {
    for (const Command& command : shell::commandTable()) {
        if (command.key.exactCase || !isLetter(command.key.ch)) continue;
        // This relies on the table holding capitals for keys that match in either case: 'D' is 68
        // and gives 68 - 65 + 97 = 100, 'd'. An entry stored as a small letter would give a wrong
        // second key and fail here.
        const auto upper = static_cast<uint8_t>(command.key.ch);
        const auto lower = static_cast<uint8_t>(upper - 'A' + 'a');
        // Comparing addresses also catches a second entry for the same letter, since the lookup
        // can return only one of the two.
        EXPECT_EQ(findCommand(charKey(upper)), &command) << upper;
        EXPECT_EQ(findCommand(charKey(lower)), &command) << lower;
    }
    const Command* next = findCommand(charKey('p'));
    const Command* previous = findCommand(charKey('P'));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_NE(next, previous) << "p and P are different commands";
}

TEST(CommandTable, KeysNoCommandUsesFindNothing) {
    // Byte 24 is Ctrl+X. Del acts on a marked block in block mode, but it is no command of this
    // table.
    const Key unused[] = {charKey('e'),     charKey('J'),    charKey('k'),
                          charKey('R'),     charKey('u'),    charKey(24),
                          charKey('y'),     charKey('0'),    charKey('!'),
                          charKey(200),     extendedKey(64), extendedKey(platform::scan::DEL),
                          extendedKey(0x10)};
    for (const Key& key : unused)
        EXPECT_EQ(findCommand(key), nullptr) << testing::PrintToString(key);
    EXPECT_EQ(findCommand(extendedKey(platform::scan::HOME)),
              findCommand(extendedKey(platform::scan::HOME, true)))
        << "Shift does not choose another command";
}

// What a command could change of the board and the world, compared field by field.
struct Snapshot {
    // A full copy of the board, so later edits to the session do not reach it.
    Board board;
    std::string worldName;
    std::string fileName;
    int boardCount;
    int currentBoard;
    std::string title;

    // Of the board titles only that of board 0 is kept, so the world needs at least that one
    // board.
    explicit Snapshot(const Session& s)
        : board(s.board),
          worldName(s.world.name),
          fileName(s.world.fileName),
          boardCount(s.world.boardCount),
          currentBoard(s.world.currentBoard),
          title(s.world.boards[0].title) {}
};

// Each field has its own expectation, so a failure names the part of the board that changed.
void expectSameBoard(const Board& before, const Board& after) {
    EXPECT_EQ(before.element, after.element);
    EXPECT_EQ(before.colour, after.colour);
    EXPECT_EQ(before.statIndex, after.statIndex);
    EXPECT_EQ(before.stats, after.stats);
    EXPECT_EQ(before.statCount, after.statCount);
    EXPECT_EQ(before.settings, after.settings);
}

// A board with something of every kind the views, dialogs and board commands touch: walls a
// colour clean-up would change, text, an object.
void furnish(Session& s) {
    // A clean-up of colours would turn this 0x1E into 0x0E and the 0x4F below into 0, so one run
    // by mistake cannot go unnoticed.
    s.board.element[tileIndex(40, 5)] = SOLID_WALL;
    s.board.colour[tileIndex(40, 5)] = 0x1E;
    s.board.colour[tileIndex(41, 5)] = 0x4F;  // an Empty tile with a colour
    for (int x = 1; x <= 10; ++x) {
        s.board.element[tileIndex(x, 2)] = FAKE_WALL;
        s.board.colour[tileIndex(x, 2)] = 0x0E;
    }
    s.board.element[tileIndex(29, 13)] = WHITE_ON_BLACK_TEXT;
    // For a text tile the colour byte holds the character, not a colour.
    s.board.colour[tileIndex(29, 13)] = 'A';
    s.board.element[tileIndex(31, 13)] = OBJECT;
    s.board.colour[tileIndex(31, 13)] = 0x0B;
    StatRecord record(world::statfield::HEADER_SIZE, '\0');
    setStatByte(record, world::statfield::P1, 'o');
    attachStatAt(s.board, tileIndex(31, 13), 31, 13, record);
}

TEST(CommandTable, CommandsThatChangeNothingLeaveTheBoardAndTheWorldAlone) {
    testing_support::TempDir dir;  // the configuration dialog writes its file on Esc
    // A command added to the table and marked as changing nothing is covered here without touching
    // the test.
    for (const Command& command : shell::commandTable()) {
        if (command.changes != Changes::NOTHING) continue;
        // Esc closes whatever the command opened, or asks to quit, which the script's end
        // leaves unanswered.
        const std::string keys = scriptFor(command.key) + "<Esc>";
        SCOPED_TRACE(keys);
        Editor e(keys);
        furnish(e.s);
        // With the option on, a frame sets the world's name from the file name, and the comparison
        // would blame the command for that.
        e.s.editor.settings.worldNameIsFilename = false;
        const Snapshot before(e.s);
        e.run();
        const Snapshot after(e.s);
        expectSameBoard(before.board, after.board);
        EXPECT_EQ(before.worldName, after.worldName);
        EXPECT_EQ(before.fileName, after.fileName);
        EXPECT_EQ(before.boardCount, after.boardCount);
        EXPECT_EQ(before.currentBoard, after.currentBoard);
        EXPECT_EQ(before.title, after.title);
    }
}

TEST(CommandTable, UnusedKeysDoNothing) {
    // Much the same keys as in the lookup test above, now sent through the running loop, which
    // could react to a key without asking the table.
    Editor e("ejkruy0<Ctrl+X><F6><Del><Scan:16>");
    furnish(e.s);
    const Board before = e.s.board;
    const EditorState start = e.s.editor;
    e.run();
    expectSameBoard(before, e.s.board);
    EXPECT_EQ(e.s.editor.x, start.x);
    EXPECT_EQ(e.s.editor.y, start.y);
    EXPECT_EQ(e.s.editor.pattern, start.pattern);
    EXPECT_EQ(e.s.editor.colour, start.colour);
    EXPECT_EQ(e.s.editor.drawMode, start.drawMode);
    EXPECT_EQ(e.s.editor.defaultColours, start.defaultColours);
}

TEST(CommandTable, TheRedrawTheTableNamesFollowsTheCommand) {
    const struct {
        const char* keys;
        bool wholeBoard;
    } cases[] = {{"~", true},     {"`", true},  {"m", true},
                 {"<F9>x", true}, {"d", false}, {"p", false}};
    for (const auto& c : cases) {
        Editor e(c.keys);
        // Changed behind the renderer's back, far from the cursor: only a whole-board redraw
        // shows it.
        e.s.board.element[tileIndex(5, 20)] = NORMAL_WALL;
        e.s.board.colour[tileIndex(5, 20)] = 0x0C;
        e.run();
        const platform::Cell redrawn{178, 0x0C};
        const platform::Cell stale{0, 0};
        EXPECT_EQ(e.m.cell(platform::VISIBLE_PAGE, {20, 5}), c.wholeBoard ? redrawn : stale)
            << c.keys;
    }
}

TEST(CommandTable, DrawModePlotsAfterEveryCommandOfTheFrame) {
    // Draw mode on, then the pattern changes: the frame plots the new pattern where the
    // cursor stands, after the command.
    Editor e("<Right><Tab>p");
    // Tab already plots the solid wall of pattern 0 on (31, 13), so finding a normal wall there
    // proves that p was followed by another plot.
    e.run();
    EXPECT_EQ(e.s.board.element[tileIndex(31, 13)], NORMAL_WALL);
}

// The music tester's style is the loop's: V in the music of a program opened from the stat
// editor (Enter) changes the style the loop keeps for the next music test of the run.
TEST(CommandTable, TheMusicTestersStyleIsKeptByTheLoopAcrossTheStatEditor) {
    world::Session s;
    newWorld(s.world, s.board);
    s.board.element[tileIndex(31, 13)] = OBJECT;
    attachStatAt(s.board, tileIndex(31, 13), 31, 13,
                 testing_support::statRecord(31, 13, "#play wcccccc\r"));
    s.editor.x = 31;
    // Enter opens the program; the tester reads V during the first whole note.
    auto m = testing_support::machineWithKeys("<Enter><Alt+T><Wait:50>V<Wait:20000><Esc>");
    shell::LoopState loop{tools::RandomSource(1)};
    shell::CommandCall call{m, s, loop, charKey(platform::KEY_ENTER)};
    shell::runCommand(call, *findCommand(call.key));
    EXPECT_EQ(loop.musicTester.vuStyle, 3) << "Bars, the first test's style, and one V on";
}

}  // namespace
