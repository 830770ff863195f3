/*
 * Drives the settings dialog with scripted keys and checks what it draws, what it changes in the
 * session's settings and what ends up in KELPO.CFG. A test makes its TempDir first, because the
 * file is named without a folder, then builds an editor from the keys and runs the dialog.
 * Settings change while the dialog is open, but the file is written on Esc, so the tests look at
 * the two separately.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell_fixture.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using platform::VISIBLE_PAGE;
using shell_test::Editor;
using testing_support::readFile;
using testing_support::rowText;
using testing_support::TempDir;

// The machine throws ProgramEnd once the dialog wants a key and the script has none left. Catching
// it here lets a script without Esc leave the open dialog on the screen for the checks.
void runDialog(Editor& e) {
    try {
        shell::configDialog(e.m, e.s);
    } catch (const platform::ProgramEnd&) {
    }
}

TEST(ConfigDialog, ShowsTheSettingsWithThePointerOnTheFirstRow) {
    TempDir dir;
    Editor e("");
    e.s.editor.settings.standardBoard = "ROOM.BRD";
    e.s.editor.settings.enterGrabs = false;
    runDialog(e);
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 8, 24, 14), "Configuration:");
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 10, 15, 26), "[\xFB] World name is filename");
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 18, 15, 17), "[ ] [Enter] grabs");
    // The name is set to the right in twelve columns, 37 to 48, so the eight characters of
    // ROOM.BRD follow four blanks.
    EXPECT_EQ(rowText(e.m, VISIBLE_PAGE, 11, 37, 12), "    ROOM.BRD");
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {10, 16}).attr, 0x1F);
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {10, 15}).attr, 0x1B);
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {13, 46}), (platform::Cell{0, 0x07}));
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {16, 46}), (platform::Cell{176, 0x07}));
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {10, 13}), (platform::Cell{16, 0x1B}));
    EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {11, 13}).ch, ' ');
}

TEST(ConfigDialog, ChangesTakeEffectAtOnceAndAreWrittenOnEscape) {
    TempDir dir;
    // Enter switches off the first option, two Downs reach the character for empty tiles, and End
    // with Enter picks 255 there. Of the next four Downs two are enough to reach the last row,
    // where Space switches off the Enter option.
    Editor e("<Enter><Down><Down><Enter><End><Enter><Down><Down><Down><Down><Space><Esc>");
    runDialog(e);
    EXPECT_FALSE(e.s.editor.settings.worldNameIsFilename);
    EXPECT_EQ(e.s.editor.settings.charForEmpty, 255) << "picked with End and Enter";
    EXPECT_FALSE(e.s.editor.settings.enterGrabs) << "Down stops on the last row";
    // Both options are off, 0xFF is the picked character, 0xB0 the untouched default 176, and
    // twelve blanks stand for no standard board. The length 4 is needed because the literal holds
    // zero bytes.
    EXPECT_EQ(readFile("KELPO.CFG"), std::string("\x00\x00\xFF\xB0", 4) + std::string(12, ' '));
}

TEST(ConfigDialog, OnlyUpAndDownMoveThePointer) {
    const struct {
        const char* keys;
        int pointerRow;
    } cases[] = {
        {"<End>", 10},
        {"<PgDn>", 10},
        {"<Down><Down><Home>", 13},
        {"<Down><PgUp>", 11},
        {"<Down><Down><Down><Down><Down>", 18},
        {"<Down><Up><Up>", 10},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Editor e(c.keys);
        runDialog(e);
        // Looks at all five rows the pointer can stand on, so a pointer left behind on an earlier
        // row fails as well.
        for (const int row : {10, 11, 13, 16, 18}) {
            const platform::Cell expected =
                row == c.pointerRow ? platform::Cell{16, 0x1B} : platform::Cell{' ', 0x1F};
            EXPECT_EQ(e.m.cell(VISIBLE_PAGE, {row, 13}), expected) << c.keys << " row " << row;
        }
    }
}

TEST(ConfigDialog, PicksTheStandardBoardFromTheBoardFiles) {
    TempDir dir;
    // The count 7 keeps the leading zero bytes, at which a plain C string would end.
    testing_support::writeFile("ROOM.BRD", std::string("\x00\x00\x04ROOM", 7));
    Editor e("<Down><Enter><Enter><Esc>");
    runDialog(e);
    EXPECT_EQ(e.s.editor.settings.standardBoard, "ROOM.BRD");
    EXPECT_EQ(readFile("KELPO.CFG").substr(4), "ROOM.BRD    ");
}

TEST(ConfigDialog, WithoutEscapeNothingIsWritten) {
    TempDir dir;
    Editor e("<Enter>");
    runDialog(e);
    EXPECT_EQ(readFile("KELPO.CFG"), "");
}

}  // namespace

namespace {

TEST(ConfigDialog, SaysSoWhenTheSettingsCannotBeSaved) {
    testing_support::TempDir dir;
    // A folder that already has the file's name makes the write on Esc fail.
    std::filesystem::create_directory("KELPO.CFG");
    shell_test::Editor e("<Enter><Esc>");
    try {
        shell::configDialog(e.m, e.s);
    } catch (const platform::ProgramEnd&) {
    }
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(shell_test::screenText(e.m, row));
    EXPECT_THAT(rows, testing::Contains(testing::HasSubstr("Could not save the settings")))
        << "the message box is on the screen";
    EXPECT_FALSE(e.s.editor.settings.worldNameIsFilename) << "the change stays in effect";
}

}  // namespace
