// The S command: the prompt, the name it saves under, and a long name kept whole and inside
// the prompt's box.
#include "world/save_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dialogs/watched_machine.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"

namespace {

using dialog_tests::cellOf;
using dialog_tests::textOf;
using dialog_tests::WatchedMachine;
using platform::Cell;
using testing_support::readFile;

// Far wider than the prompt's twelve-column field, so the field has to scroll; the ending differs
// from the run of L's, which tells the two ends of the name apart on screen.
const std::string LONG_NAME = std::string(66, 'L') + ".ZZT";  // 70 characters

// The tests name files relative to the current folder and expect it to start out empty, so a file
// written under a wrong name shows up.
class SaveDialog : public ::testing::Test {
protected:
    SaveDialog() : s(std::make_unique<world::Session>()) {
        world::newWorld(s->world, s->board);
        s->editor.settings.worldNameIsFilename = false;
        s->world.name = "Kept";
    }

    // What is under the prompt: a pattern that shows any cell the prompt should not touch.
    static void coverScreen(platform::Machine& m) {
        // The letter changes with the column ('b' in column 1, 'p' in column 41), so a cell
        // blanked or shifted sideways no longer compares equal.
        for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
            for (int col = 1; col <= platform::SCREEN_COLS; ++col)
                m.cell(platform::WORK_PAGE, {row, col}) = {static_cast<uint8_t>('a' + col % 26),
                                                           0x4E};
    }

    testing_support::TempDir dir;
    std::unique_ptr<world::Session> s;
};

TEST_F(SaveDialog, SavesUnderTheTypedNameAndMakesItTheWorldFileName) {
    // Four Backspaces from the end take off ".ZZT", leaving "SAMPLE" for ".OUT" to follow.
    WatchedMachine m("<End><Backspace><Backspace><Backspace><Backspace>.OUT<Enter>");
    s->world.fileName = "SAMPLE.ZZT";
    ASSERT_TRUE(world::saveWorldAs(m, *s));
    EXPECT_EQ(s->world.fileName, "SAMPLE.OUT");
    EXPECT_TRUE(std::filesystem::exists("SAMPLE.OUT"));
    EXPECT_FALSE(std::filesystem::exists("SAMPLE.ZZT"));
}

TEST_F(SaveDialog, EscOrAnEmptiedNameWritesNothingAndKeepsTheName) {
    // The ten Dels match the ten characters of SAMPLE.ZZT and empty the field only because the
    // cursor starts on the first one.
    for (const char* keys :
         {"X<Esc>", "<Del><Del><Del><Del><Del><Del><Del><Del><Del><Del><Enter>"}) {
        WatchedMachine m(keys);
        s->world.fileName = "SAMPLE.ZZT";
        EXPECT_FALSE(world::saveWorldAs(m, *s)) << keys;
        EXPECT_EQ(s->world.fileName, "SAMPLE.ZZT") << keys;
        EXPECT_TRUE(std::filesystem::is_empty(".")) << keys;
        EXPECT_EQ(m.displayedPage(), platform::VISIBLE_PAGE) << keys;
    }
}

TEST_F(SaveDialog, AShortNameIsShownInTheTwelveColumnFieldOnTheWorkPage) {
    WatchedMachine m("<End><Enter>");
    coverScreen(m);
    s->world.fileName = "TWELVE12.ZZT";
    ASSERT_TRUE(world::saveWorldAs(m, *s));
    // Enter ends the prompt without another pass, so two keys give two pages, and the front one
    // shows the field before any key was taken.
    ASSERT_EQ(m.seen.size(), 2u) << "one pass for the first draw, one after End";
    const platform::Page& first = m.seen.front();
    EXPECT_EQ(m.displayed.front(), platform::WORK_PAGE);
    EXPECT_EQ(textOf(first, 11, 24, 14), "Type filename:");
    EXPECT_EQ(cellOf(first, 11, 24).attr, 0x1F);
    EXPECT_EQ(textOf(first, 13, 25, 12), "TWELVE12.ZZT");
    EXPECT_EQ(cellOf(first, 13, 25).attr, 0x1B);
    EXPECT_EQ(cellOf(first, 13, 37), (Cell{' ', 0x10})) << "inside the sunken box";
    EXPECT_EQ(cellOf(first, 13, 38), (Cell{179, 0x19})) << "the sunken box's right edge";
    EXPECT_EQ(m.cursorShape(), (platform::CursorShape{12, 13}));
    EXPECT_TRUE(std::filesystem::exists("TWELVE12.ZZT"));
}

TEST_F(SaveDialog, ALongNameIsSavedWholeAndScrollsInsideTheBox) {
    WatchedMachine m("<End><Left><Left><Left><Home><Enter>");
    coverScreen(m);
    // A copy taken before the prompt draws, to compare with each pass later.
    const platform::Page covered = m.page(platform::WORK_PAGE);
    s->world.fileName = LONG_NAME;
    ASSERT_TRUE(world::saveWorldAs(m, *s));

    EXPECT_EQ(s->world.fileName, LONG_NAME);
    ASSERT_TRUE(std::filesystem::exists(LONG_NAME)) << "the whole name, .ZZT included";
    // A ZZT world file opens with the 16-bit value -1, so these two bytes show that a world was
    // written and not just an empty file.
    EXPECT_EQ(readFile(LONG_NAME).substr(0, 2), "\xFF\xFF");

    ASSERT_EQ(m.seen.size(), 6u) << "the first draw and one pass per key";
    for (const platform::Page& seen : m.seen) {
        EXPECT_EQ(cellOf(seen, 13, 37), (Cell{' ', 0x10})) << "the field stops at column 36";
        EXPECT_EQ(cellOf(seen, 13, 38), (Cell{179, 0x19}));
        for (int col = 41; col <= platform::SCREEN_COLS; ++col)
            EXPECT_EQ(cellOf(seen, 13, col), cellOf(covered, 13, col)) << col;
    }
    EXPECT_EQ(textOf(m.seen[0], 13, 25, 12), std::string(12, 'L')) << "the start at first";
    // With the cursor after character 70, the twelve columns show the last seven L's, the four
    // characters of ".ZZT" and a blank for the cursor: 7 + 4 + 1 = 12.
    EXPECT_EQ(textOf(m.seen[1], 13, 25, 12), std::string(7, 'L') + ".ZZT ") << "after End";
    // Page 4 follows the third Left: the cursor has moved back three characters but is still
    // within the twelve shown, so the text must not scroll.
    EXPECT_EQ(textOf(m.seen[4], 13, 25, 12), std::string(7, 'L') + ".ZZT ") << "Left in view";
    EXPECT_EQ(textOf(m.seen[5], 13, 25, 12), std::string(12, 'L')) << "after Home";
}

TEST_F(SaveDialog, TheEndOfALongNameCanBeEdited) {
    // Only "ZZT" is deleted and the dot stays, so the edited name is again 70 characters long.
    WatchedMachine m("<End><Backspace><Backspace><Backspace>BRD<Enter>");
    s->world.fileName = LONG_NAME;
    ASSERT_TRUE(world::saveWorldAs(m, *s));
    const std::string edited = std::string(66, 'L') + ".BRD";
    EXPECT_EQ(s->world.fileName, edited);
    EXPECT_TRUE(std::filesystem::exists(edited));
}

TEST_F(SaveDialog, AFailedSaveKeepsTheWorldFileName) {
    // Ten Backspaces clear all of SAMPLE.ZZT, and the name typed instead lies in a folder that
    // does not exist, so the save fails on disk after the prompt was accepted.
    WatchedMachine m(
        "<End><Backspace><Backspace><Backspace><Backspace><Backspace><Backspace>"
        "<Backspace><Backspace><Backspace><Backspace>NODIR\\X<Enter><Space>");
    s->world.fileName = "SAMPLE.ZZT";
    EXPECT_FALSE(world::saveWorldAs(m, *s));
    EXPECT_EQ(s->world.fileName, "SAMPLE.ZZT");
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
