// The program editor's screen, as the user sees it after scripted keys.
#include "program_editor/program_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor_fixture.h"
#include "program_editor/language/syntax_colouring.h"
#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/snapshot_diff.h"

namespace {

using namespace program_editor_test;
using platform::Cell;
using testing::StartsWith;

// Exactly 42 bytes, one for each text column from 10 to 51, so a row can be compared with it
// whole. The 0xC4 bars run 1, 2, 3, 4, 8, 4, 3, 2, 1 and mirror around the middle.
const std::string SEPARATOR =
    " \xFA \xC4 \xC4\xC4 \xC4\xC4\xC4 \xC4\xC4\xC4\xC4 \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 "
    "\xC4\xC4\xC4\xC4 \xC4\xC4\xC4 \xC4\xC4 \xC4 \xFA ";

// The attributes of `length` cells of a row.
std::string attributesOf(const platform::Page& page, int row, int col, int length) {
    // One byte per cell lets a run be compared with std::string(length, attr) in a single
    // expectation. Attributes above 0x7F may turn negative as char, which does no harm while the
    // expected side is cast the same way.
    std::string attributes;
    for (int c = col; c < col + length; ++c)
        attributes += static_cast<char>(cellAt(page, row, c).attr);
    return attributes;
}

// Checks the opening screen with no keys pressed, so the positions and starting states found here
// are the ones the other tests build on.
TEST(ProgramView, OpeningShowsTheFramesLegendsStatesAndTheFirstLine) {
    const EditorRun run = runEditor(recordWith("#end\r"), "");
    const platform::Page& s = run.screen;

    // Row 8 is left out because its legend holds the wrap value; it is checked on its own below.
    // keyBox is compared only with the first cell of the legend, at column 62.
    const struct {
        int row;
        std::string text;
        uint8_t keyBox;
    } legends[] = {
        {5, " F1  Help", 0x70},           {6, " F2  Import", 0x30},
        {7, " F3  Export program", 0x70}, {9, " F5  Syntax", 0x70},
        {10, " F6  Insert char", 0x30},   {11, " F7  Block start", 0x70},
        {12, " F8  Block end", 0x30},     {13, " F9  Remove block", 0x70},
        {14, " F10  Export block", 0x30}, {15, " Ins  Insert", 0x70},
        {16, " Alt+T  Test music", 0x30}, {17, " Ctrl+Y  Del line", 0x70},
    };
    for (const auto& legend : legends) {
        EXPECT_EQ(rowText(s, legend.row, 62, static_cast<int>(legend.text.size())), legend.text);
        EXPECT_EQ(cellAt(s, legend.row, 62).attr, legend.keyBox) << legend.row;
    }
    // Wrapping starts at 42, the width of the text area. The label begins at column 62, so its
    // last digit, at index 15, falls on column 77, the cell checked next. White on blue (0x1F) is
    // how a state shows that it is on.
    EXPECT_EQ(rowText(s, 8, 62, 18), " F4  Wrap at: 42  ");
    EXPECT_EQ(cellAt(s, 8, 77), (Cell{'2', 0x1F}));
    EXPECT_EQ(cellAt(s, 9, 67), (Cell{'S', 0x1F}));
    EXPECT_EQ(cellAt(s, 15, 68), (Cell{'I', 0x1F}));
    for (int row = 18; row <= 21; ++row) EXPECT_EQ(rowText(s, row, 61, 20), std::string(20, ' '));

    // Two nested frames: the outer runs from row 3, column 6 to row 23, column 55, the inner from
    // row 5, column 8 to row 21, column 53. Their shading is opposite: the outer is light blue at
    // the top left and black at the bottom right, the inner the other way round.
    EXPECT_EQ(cellAt(s, 3, 6), (Cell{218, 0x19}));
    EXPECT_EQ(cellAt(s, 23, 55), (Cell{217, 0x10}));
    EXPECT_EQ(cellAt(s, 5, 8), (Cell{218, 0x10}));
    EXPECT_EQ(cellAt(s, 21, 53), (Cell{217, 0x19}));
    EXPECT_EQ(rowText(s, 4, 20, 21), "Object Program Editor");
    EXPECT_EQ(cellAt(s, 4, 20).attr, 0x1B);
    // Five bytes: the four of "#end" and the carriage return that ends the line.
    EXPECT_EQ(statusRow(s), "Line: 1/1                             Bytes: 5");
    EXPECT_EQ(cellAt(s, 22, 8).attr, 0x19);
    EXPECT_EQ(cellAt(s, 22, 53).attr, 0x19);
    // Codes 16 and 17 are the triangles pointing right and left. They stand in the gaps between
    // the two frames and mark row 13, where the current line is shown.
    EXPECT_EQ(cellAt(s, 13, 7), (Cell{16, 0x1B}));
    EXPECT_EQ(cellAt(s, 13, 54), (Cell{17, 0x1B}));

    // The line, coloured, on row 13 between the separators; the rows beyond stay blank.
    EXPECT_EQ(rowText(s, 12, 10, 42), SEPARATOR);
    EXPECT_EQ(attributesOf(s, 12, 10, 42), std::string(42, '\x19'));
    EXPECT_EQ(rowText(s, 14, 10, 42), SEPARATOR);
    EXPECT_EQ(rowText(s, 13, 10, 4), "#end");
    // Starts at column 11 because the cursor recolours column 10. The four cells are "end" and the
    // blank that the colouring prints after the last word, which takes the word's light cyan.
    EXPECT_EQ(attributesOf(s, 13, 11, 4), std::string(4, '\x1B'));
    // The 44 columns from 9 to 52 are the whole inside of the inner frame, one more on each side
    // than the text area.
    for (int row : {6, 11, 15, 20}) EXPECT_EQ(rowText(s, row, 9, 44), std::string(44, ' ')) << row;

    // The cursor: the first cell shown black on cyan, its character kept.
    EXPECT_EQ(cellAt(s, 13, 10), (Cell{'#', 0x30}));
    // The helper counts from the text area's first column: 1 here is screen column 10.
    EXPECT_EQ(shownCursorColumn(s), 1);
}

// F4 steps from 42 to no wrap, then to 1 and upwards, so two presses give 1 and eleven give 10. F5
// and Ins are plain toggles. The blanks at the end of the wrap labels belong to the check: "No
// wrap" is shorter than "Wrap at: 42" and must leave none of it behind.
TEST(ProgramView, TheStateLabelsFollowTheirKeys) {
    const struct {
        const char* keys;
        int row;
        int col;
        std::string text;
        uint8_t attr;
    } cases[] = {
        {"<F4>", 8, 67, "No wrap     ", 0x17},
        {"<F4><F4>", 8, 67, "Wrap at: 1  ", 0x1F},
        {"<F4><F4><F4><F4><F4><F4><F4><F4><F4><F4><F4>", 8, 67, "Wrap at: 10  ", 0x1F},
        {"<F5>", 9, 67, "Syntax", 0x17},
        {"<F5><F5>", 9, 67, "Syntax", 0x1F},
        {"<Ins>", 15, 68, "Insert", 0x17},
        {"<Ins><Ins>", 15, 68, "Insert", 0x1F},
    };
    for (const auto& c : cases) {
        // A fresh editor for each case, so the presses count from the opening states and not from
        // what the previous case left.
        const EditorRun run = runEditor(recordWith("x\r"), c.keys);
        EXPECT_EQ(rowText(run.screen, c.row, c.col, static_cast<int>(c.text.size())), c.text)
            << c.keys;
        // The blanks that pad a label must have its attribute too, not only its letters.
        EXPECT_EQ(attributesOf(run.screen, c.row, c.col, static_cast<int>(c.text.size())),
                  std::string(c.text.size(), static_cast<char>(c.attr)))
            << c.keys;
    }
}

TEST(ProgramView, TheCurrentLineStaysOnRow13) {
    const struct {
        const char* keys;
        std::string status;
        std::string row13;
        int cursor;
    } cases[] = {
        {"<Down><Down><Down><Down><Down><Down><Down><Down><Down><PgDn>", "Line: 12/12", "line 12",
         1},
        {"<PgDn><PgUp>", "Line: 1/12", "line 1 ", 1},
        {"<End><End>", "Line: 12/12", "line 12", 8},
        {"<End><End><Home>", "Line: 12/12", "line 12", 1},
        {"<End><End><Home><Home>", "Line: 1/12", "line 1 ", 1},
        {"<Up><Left>", "Line: 1/12", "line 1 ", 1},
        {"<Right><Right><Right><Right><Right><Right><Right><Right><Right>", "Line: 1/12", "line 1 ",
         7},
    };
    for (const auto& c : cases) {
        const EditorRun run = runEditor(recordWith(numberedLines(12)), c.keys);
        EXPECT_THAT(statusRow(run.screen), StartsWith(c.status)) << c.keys;
        EXPECT_EQ(rowText(run.screen, 13, 10, static_cast<int>(c.row13.size())), c.row13) << c.keys;
        EXPECT_EQ(shownCursorColumn(run.screen), c.cursor) << c.keys;
    }
}

TEST(ProgramView, RowsShowTheLinesAroundTheCurrentOneAndSeparatorsPastTheEnds) {
    const EditorRun run = runEditor(recordWith(numberedLines(12)), "<Down><Down>");
    const platform::Page& s = run.screen;
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(rowText(s, row, 10, 42), std::string(42, ' '));
    EXPECT_EQ(rowText(s, 10, 10, 42), SEPARATOR);
    for (int line = 1; line <= 10; ++line) {
        const std::string text = "line " + std::to_string(line);
        EXPECT_EQ(rowText(s, 10 + line, 10, static_cast<int>(text.size())), text);
    }
}

TEST(ProgramView, AWrapPutsTheCursorAfterTheCharacterOnTheNewLine) {
    // 37 letters, a blank and "bbbb" fill the 42 columns exactly, so the typed x is the 43rd
    // character and forces the wrap. The last word moves down together with the x, and the cursor
    // follows to column 6, just after "bbbbx".
    const EditorRun run = runEditor(recordWith(std::string(37, 'a') + " bbbb\r"), "<End>x");
    EXPECT_THAT(statusRow(run.screen), StartsWith("Line: 2/2"));
    EXPECT_EQ(rowText(run.screen, 13, 10, 6), "bbbbx ");
    EXPECT_EQ(shownCursorColumn(run.screen), 6);
    EXPECT_EQ(rowText(run.screen, 12, 10, 42), std::string(37, 'a') + std::string(5, ' '));
}

// The end is marked above the start here, so the block has to be the lines between the two marks
// whichever of them comes first.
TEST(ProgramView, TheBlockIsShownOnLightGreyPaddedTo42Columns) {
    // F7 on line 5, then F8 on line 3: lines 3 to 5.
    const EditorRun run =
        runEditor(recordWith(numberedLines(8)), "<Down><Down><Down><Down><F7><Up><Up><F8>");
    const platform::Page& s = run.screen;
    for (int line = 1; line <= 8; ++line) {
        const int row = 13 + line - 3;
        const bool inBlock = line >= 3 && line <= 5;
        const uint8_t expected = inBlock ? 0x70 : 0x13;
        const std::string text = "line " + std::to_string(line);
        EXPECT_EQ(rowText(s, row, 10, 6), text) << line;
        // Column 11 and not 10, since the cursor recolours column 10 of the current line.
        EXPECT_EQ(cellAt(s, row, 11).attr, expected) << line;
        // Column 51 is the last of the 42 and lies far past the text. Inside the block it must be
        // grey as well; elsewhere it keeps the blank background, 0x10, not the text's 0x13.
        EXPECT_EQ(cellAt(s, row, 51).attr, inBlock ? 0x70 : 0x10) << line;
    }
    EXPECT_EQ(cellAt(s, 13, 10), (Cell{'l', 0x30}));  // the cursor over the block
}

// A label shows the difference best: coloured, it has a black bar that reaches column 51; with
// colouring off, the bar must be gone along with the colours. Row 13 is checked from column 11
// because the cursor is on column 10.
TEST(ProgramView, ColouringOffShowsEveryLineInCyan) {
    const EditorRun on = runEditor(recordWith(":touch\r#end\r"), "");
    EXPECT_EQ(cellAt(on.screen, 13, 11), (Cell{'t', 0x0B}));
    EXPECT_EQ(cellAt(on.screen, 13, 51), (Cell{' ', 0x0B}));
    EXPECT_EQ(cellAt(on.screen, 14, 10), (Cell{'#', 0x1E}));

    const EditorRun off = runEditor(recordWith(":touch\r#end\r"), "<F5>");
    EXPECT_EQ(attributesOf(off.screen, 13, 11, 5), std::string(5, '\x13'));
    EXPECT_EQ(cellAt(off.screen, 13, 51), (Cell{' ', 0x10}));
    EXPECT_EQ(attributesOf(off.screen, 14, 10, 4), std::string(4, '\x13'));
}

// Takes colourLine itself as the expected picture, so it tests that the screen agrees with the
// colouring after each line is typed key by key. What the colours should be is tested with the
// colouring.
TEST(ProgramView, TypedLinesShowInTheColouringOfTheirCharacters) {
    const char* const lines[] = {
        "#if blocked n #shoot s", "#change red gem blue key", "/n/s hello",
        "!shop;Buy it",           "#if x then #give ammo 1",  ":touch",
        "#give ammo five",
    };
    for (const char* line : lines) {
        const EditorRun run = runEditor(recordWith(""), line);
        // Index 0, because the typed line is the first of an empty program.
        const program_editor::ColouredLine coloured = program_editor::colourLine(line, 0);
        for (size_t i = 0; i < coloured.cells.size(); ++i) {
            const int col = 10 + static_cast<int>(i);
            Cell expected = coloured.cells[i];
            // True for the cell just after the last typed character, where the cursor waits. A
            // line whose colouring prints no blank after it, such as "!shop;Buy it", has no such
            // cell, so its cursor is not compared here.
            if (i + 1 == std::string(line).size() + 1) expected.attr = 0x30;  // the cursor
            EXPECT_EQ(cellAt(run.screen, 13, col), expected) << line << " column " << col;
        }
    }
}

// A line longer than the text area (from a file written elsewhere) shows as its first 42
// characters would, with the mark in column 52: nothing reaches the frame or the sidebar.
TEST(ProgramView, ALineLongerThanTheTextAreaIsCutWithAMark) {
    // 80 characters, 38 more than fit. The opening quote makes the line a comment.
    const std::string longLine = "'" + std::string(79, 'z');
    const std::string cutLine = longLine.substr(0, 42);
    // Column 52 lies between the text area's last column, 51, and the inner frame at 53, so the
    // mark covers neither text nor frame.
    const Cell mark{175, 0x1B};
    const struct {
        const char* name;
        const char* keys;
        int row;  // the long line's row
    } cases[] = {
        {"coloured", "", 14},
        {"not coloured", "<F5>", 14},
        {"in the block", "<Down><F7>", 13},
        {"the current line", "<Down>", 13},
    };
    for (const auto& c : cases) {
        // The same keys on a program that holds only the first 42 characters give the expected
        // screen, so the whole page can be compared and a stray cell is found wherever it lands.
        const EditorRun cut = runEditor(recordWith("a\r" + cutLine + "\rb\r"), c.keys);
        const EditorRun run = runEditor(recordWith("a\r" + longLine + "\rb\r"), c.keys);
        EXPECT_EQ(cellAt(run.screen, c.row, 52), mark) << c.name;
        // Two things may differ from the cut program's screen: the mark, at index 51 of the row
        // for column 52, and status row 22, which is copied from the tested run and so is not
        // really compared.
        platform::Page expected = cut.screen;
        expected[(c.row - 1) * 80 + 51] = mark;
        // "Bytes:" counts the whole line.
        std::copy_n(run.screen.begin() + 21 * 80, 80, expected.begin() + 21 * 80);
        EXPECT_TRUE(testing_support::sameScreen(expected, run.screen)) << c.name;
    }
}

// Scrolling past a long line leaves none of it behind: the screen after Down is the one the
// editor opens with on that line.
TEST(ProgramView, ScrollingPastALongLineLeavesNoStaleCells) {
    // Lines of 70 and 60 characters alternate with single letters, so each scroll puts a short
    // line on a row that a long one has just left.
    const world::StatRecord record =
        recordWith("a\r" + std::string(70, 'x') + "\rb\r" + std::string(60, 'y') + "\rc\r");
    for (int line = 1; line <= 3; ++line) {
        std::string downs;
        for (int i = 0; i < line; ++i) downs += "<Down>";
        const EditorRun scrolled = runEditor(record, downs);
        // The last argument counts lines from 0: opening at 1 must match one Down from the first
        // line.
        const EditorRun opened = runEditorAt(record, "", line);
        EXPECT_TRUE(testing_support::sameScreen(opened.screen, scrolled.screen)) << line;
    }
    // Scrolling back up must clean up too, ending on the very screen the program opened with.
    const EditorRun back = runEditor(record, "<Down><Down><Down><Up><Up><Up>");
    EXPECT_TRUE(testing_support::sameScreen(runEditor(record, "").screen, back.screen));
}

TEST(ProgramView, TheCursorPastTheTextAreaStandsOnTheMark) {
    // End puts the cursor after character 60, far outside the text area. It is shown at the first
    // column past it, shown column 43, which is screen column 52, and recolours the mark there
    // without hiding it.
    const EditorRun run = runEditor(recordWith(std::string(60, 'q') + "\r"), "<End>");
    EXPECT_EQ(cellAt(run.screen, 13, 52), (Cell{175, 0x30}));
    EXPECT_EQ(cellAt(run.screen, 13, 53), (Cell{179, 0x19}));  // the frame stays
    EXPECT_EQ(shownCursorColumn(run.screen), 43);
}

// Under the 1024th line of a longer program: how many more lines it holds unseen.
TEST(ProgramView, TheLinesPastTheLimitAreCountedUnderTheLastLine) {
    // An unfinished last line counts as a line: two ended lines and "no line end" make 3. A single
    // line takes the singular.
    const struct {
        std::string tail;
        std::string note;
    } cases[] = {
        {"line 1025\r", "... 1 more line kept"},
        {"line 1025\rline 1026\rno line end", "... 3 more lines kept"},
    };
    for (const auto& c : cases) {
        const EditorRun run = runEditor(recordWith(numberedLines(1024) + c.tail), "<End><End>");
        const std::string row = rowText(run.screen, 14, 10, 42);
        // Centred, with an odd blank left over on the right: the 20 characters of the first note
        // start after 11 blanks, the 21 of the second after 10.
        EXPECT_EQ(row.find_first_not_of(' '), (42 - c.note.size()) / 2) << c.note;
        EXPECT_THAT(row, testing::HasSubstr(c.note));
        EXPECT_EQ(attributesOf(run.screen, 14, 10, 42), std::string(42, '\x19'));
    }
    // With exactly 1024 lines nothing is left unseen, and the usual separator returns.
    EXPECT_EQ(rowText(runEditor(recordWith(numberedLines(1024)), "<End><End>").screen, 14, 10, 42),
              SEPARATOR);
}

// Reads the work page, not the visible screen that the other editor tests look at.
TEST(ProgramView, ClosingPutsTheCleanPageBackOnTheWorkPage) {
    const EditorRun run = runEditor(recordWith("x\r"), "<Esc>");
    ASSERT_TRUE(run.closed);
    // The clean page of a fresh machine: blanks in light grey on black.
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(rowText(run.work, row, 1, 80), std::string(80, ' ')) << row;
    // The row comparison sees characters only, so the attribute is checked here on a cell that
    // held the current line.
    EXPECT_EQ(cellAt(run.work, 13, 10), (Cell{' ', 0x07}));
}

TEST(ColouredProgramLine, PrintsAtThePrinterAndChangesNothingElse) {
    auto m = testing_support::machineWithKeys("");
    // A copy taken before printing, to compare cell by cell with the page afterwards.
    const platform::Page before = m.page(platform::WORK_PAGE);
    m.gotoRC({7, 10});
    program_editor::colourProgramLine(m, "#end", 3, 80);
    // Five cells are printed from column 10, the four characters and the blank after them, so the
    // cursor ends on column 15 of the same row and the last colour stays set.
    EXPECT_EQ(m.cursorPos().row, 7);
    EXPECT_EQ(m.cursorPos().col, 15);
    EXPECT_EQ(m.colour(), 0x1B);
    const platform::Page& after = m.page(platform::WORK_PAGE);
    for (int i = 0; i < platform::PAGE_CELLS; ++i) {
        const int row = i / 80 + 1;
        const int col = i % 80 + 1;
        if (row == 7 && col >= 10 && col <= 14) continue;
        // ASSERT stops at the first changed cell instead of reporting each one of a spoilt page.
        ASSERT_EQ(after[i], before[i]) << "row " << row << " column " << col;
    }
    EXPECT_EQ(m.cell(platform::WORK_PAGE, {7, 10}), (platform::Cell{'#', 0x1E}));
    EXPECT_EQ(m.cell(platform::WORK_PAGE, {7, 11}), (platform::Cell{'e', 0x1B}));
}

TEST(ColouredProgramLine, ALongLineStopsAtTheLastColumnItIsGiven) {
    // 51 ends the editor's text area and 80 ends the screen. The 91 characters from column 10
    // would reach column 100, so both limits cut the line.
    for (const int lastColumn : {51, 80}) {
        auto m = testing_support::machineWithKeys("");
        const platform::Cell nextRow = m.cell(platform::WORK_PAGE, {8, 1});
        const platform::Cell pastTheEnd = m.cell(platform::WORK_PAGE, {7, 52});
        m.gotoRC({7, 10});
        program_editor::colourProgramLine(m, "'" + std::string(90, 'x'), 1, lastColumn);
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {7, lastColumn}), (platform::Cell{'x', 0x1A}));
        // There is no column 81 to look at; for 80 the check of the next row's first cell shows
        // that nothing wrapped round.
        if (lastColumn < 80) {
            EXPECT_EQ(m.cell(platform::WORK_PAGE, {7, lastColumn + 1}), pastTheEnd);
        }
        EXPECT_EQ(m.cell(platform::WORK_PAGE, {8, 1}), nextRow) << lastColumn;
    }
}

}  // namespace
