/*
 * Checks how lines of an object's program are coloured, cell by cell, and how they are printed.
 * Most of the work is one table: each line goes through colourLine, and the helpers turn the
 * resulting cells into strings of letters for text colour, background and character, which are
 * compared with the strings in the table. Further tests cover the cursor and colour left after a
 * line, and the length of a label's bar. Two tests print through colourProgramLine on a headless
 * machine and compare its work page, and the last calls parseMovement directly.
 */
#include "program_editor/syntax_colouring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/headless_fixture.h"

namespace {

using program_editor::ColouredLine;
using program_editor::colourLine;
using program_editor::parseMovement;

// One letter per cell for its text colour.
char colourLetter(int foreground) {
    // Case matters in these letters: 'c' is cyan and 'C' light cyan, 'g' is grey and 'G' green. A
    // colour outside the list becomes '?', which no expected string contains, so it always fails
    // the comparison.
    switch (foreground) {
        case 14: return 'Y';  // yellow: the marks
        case 11: return 'C';  // light cyan
        case 9: return 'B';   // light blue: colour words
        case 13: return 'M';  // light magenta: element words, the object's name
        case 3: return 'c';   // cyan
        case 15: return 'W';  // white: numbers
        case 7: return 'g';   // light grey
        case 10: return 'G';  // light green: comments
        default: return '?';
    }
}

// Keeps the low four bits, the text colour; the background is compared apart from it, so a failure
// tells which of the two is wrong.
std::string coloursOf(const ColouredLine& line) {
    std::string letters;
    for (const platform::Cell& cell : line.cells) letters += colourLetter(cell.attr & 0x0F);
    return letters;
}

// 'b' for a cell on blue, 'k' on black.
std::string backgroundsOf(const ColouredLine& line) {
    // The shift keeps the upper four bits, blinking included, so 0x1F gives 'b' and 0x0B gives
    // 'k', while a blinking cell gives '?'.
    std::string letters;
    for (const platform::Cell& cell : line.cells)
        letters += cell.attr >> 4 == 1 ? 'b' : cell.attr >> 4 == 0 ? 'k' : '?';
    return letters;
}

// The line's own characters, then the blanks printed after them.
std::string charactersOf(const ColouredLine& line) {
    std::string text;
    for (const platform::Cell& cell : line.cells) text += static_cast<char>(cell.ch);
    return text;
}

// The defaults keep the table short: a row names only the line and its colours unless it is
// rejected, stands on another line or has black cells.
struct ColouringCase {
    const char* line;
    // A letter per printed cell (see colourLetter), blanks printed past the line included.
    std::string colours;
    // Set when a command or movement matches no accepted form. Such a line is still coloured to
    // its end, with the part that was not understood in cyan.
    bool rejected = false;
    // Not 0 by default, because the first line is special: "@Guard" is the object's name there and
    // plain text on the lines below.
    int lineIndex = 1;
    // Empty: every cell on blue. Otherwise a letter per cell, 'b' blue or 'k' black.
    std::string backgrounds = "";
};

std::string times(size_t count, char letter) {
    return std::string(count, letter);
}

// A label from column 10: black from its ":" to the bar's end at column 51.
std::string onBlackFrom(size_t first) {
    // For "#if x :here" the colon is at index 6, giving 6 blue cells and 36 black ones. first must
    // not pass 42, or the unsigned subtraction wraps round.
    return times(first, 'b') + times(42 - first, 'k');
}

// Where the colours are split into two literals, the second holds the blanks printed past the
// line. "#give ammo 5" has 12 characters and 12 letters, then one more 'W' for the blank after the
// number; "#if x then" gets two blanks.
TEST(SyntaxColouring, ColoursEveryCharacterOfEveryKindOfLine) {
    const ColouringCase cases[] = {
        // Accepted commands, words coloured by their class, one blank after the last word.
        {"#give ammo 5",
         "YCCCCgggggWW"
         "W"},
        {"#GIVE AMMO 5",
         "YCCCCgggggWW"
         "W"},
        {"#give ammo five", "Yccccccccccccccc", true},
        {"#give  ammo 5",  // a double blank
         "Ycccccccccccc"
         "c",
         true},
        {"#put n ammo",  // ammo is an item, never an element
         "Ycccccccccc"
         "c",
         true},
        {"#put n gem",
         "YCCCCCMMMM"
         "M"},
        {"#change red gem blue key",
         "YCCCCCCBBBBMMMMBBBBBMMMM"
         "M"},
        {"#change red gem red key",  // only the first red is a colour
         "Yccccccccccccccccccccccc", true},
        {"#go cw n",  // modifiers are not directions in a command
         "Ycccccccc", true},
        {"#if alligned then give ammo 5",
         "YCCcccccccccccccccCCCCgggggWW"
         "W"},
        {"#if blocked n #shoot s",
         "YCCCCCCCCCCCCCYCCCCCCC"
         "C"},
        {"#if x then",
         "YCCccccccc"
         "cc"},
        {"#try n",
         "YCCCCC"
         "Cc"},
        {"#end",
         "YCCC"
         "C"},
        {"#end ",  // a trailing blank typed
         "YCCCC"},
        {"#",
         "Y"
         "c",
         true},
        {"#give ammo", "Ycccccccccc", true},
        {"#char 05", "Ycccccccc", true},
        {"#char -12",
         "YCCCCWWWW"
         "W"},
        {"#char 0",
         "YCCCCWW"
         "W"},
        {"#char -0", "Ycccccccc", true},
        {"#GO N",
         "YCCCC"
         "C"},
        {"#put n n",  // the second n is a word
         "Ycccccccc", true},
        {"#change ammo ammo", "Yccccccccccccccccc", true},
        {"#take gems 5",  // form 38 with an empty rest takes it before form 39
         "YCCCCgggggWW"
         "Wc"},
        {"#if x then y",  // the rest is a command no form accepts
         "YCCccccccccc"
         "cc",
         true},

        // Every accepted form.
        {"#become red gem",
         "YCCCCCCBBBBMMMM"
         "M"},
        {"#become gem",
         "YCCCCCCMMMM"
         "M"},
        {"#bind guard",
         "YCCCCcccccc"
         "c"},
        {"#change gem blue key",
         "YCCCCCCMMMMBBBBBMMMM"
         "M"},
        {"#change red gem key",
         "YCCCCCCBBBBMMMMMMMM"
         "M"},
        {"#change gem key",
         "YCCCCCCMMMMMMMM"
         "M"},
        {"#char 65",
         "YCCCCWWW"
         "W"},
        {"#clear door1",
         "YCCCCCcccccc"
         "c"},
        {"#cycle 3",
         "YCCCCCWW"
         "W"},
        {"#die",
         "YCCC"
         "C"},
        {"#endgame",
         "YCCCCCCC"
         "C"},
        {"#give gems 10",
         "YCCCCgggggWWW"
         "W"},
        {"#go seek",
         "YCCCCCCC"
         "C"},
        {"#idle",
         "YCCCC"
         "C"},
        {"#if x then die",
         "YCCccccccccCCC"
         "C"},
        {"#if x die",
         "YCCcccCCC"
         "C"},
        {"#if any red gem then die",
         "YCCCCCCBBBBMMMMMMMMMMCCC"
         "C"},
        {"#if any red gem die",
         "YCCCCCCBBBBMMMMMCCC"
         "C"},
        {"#if any gem then die",
         "YCCCCCCMMMMMMMMMMCCC"
         "C"},
        {"#if any gem die",
         "YCCCCCCMMMMMCCC"
         "C"},
        {"#if not x then die",
         "YCCCCCCccccccccCCC"
         "C"},
        {"#if not x die",
         "YCCCCCCcccCCC"
         "C"},
        {"#if not any red gem then die",
         "YCCCCCCCCCCBBBBMMMMMMMMMMCCC"
         "C"},
        {"#if not any red gem die",
         "YCCCCCCCCCCBBBBMMMMMCCC"
         "C"},
        {"#if not any gem then die",
         "YCCCCCCCCCCMMMMMMMMMMCCC"
         "C"},
        {"#if not any gem die",
         "YCCCCCCCCCCMMMMMCCC"
         "C"},
        {"#lock",
         "YCCCC"
         "C"},
        {"#play cdef",
         "YCCCCccccc"
         "c"},
        {"#put n red gem",
         "YCCCCCBBBBMMMM"
         "M"},
        {"#restart",
         "YCCCCCCC"
         "C"},
        {"#restore touch",
         "YCCCCCCCcccccc"
         "c"},
        {"#send guard",
         "YCCCCcccccc"
         "c"},
        {"#set flag",
         "YCCCccccc"
         "c"},
        {"#shoot s",
         "YCCCCCCC"
         "C"},
        {"#take gems 5 die",
         "YCCCCgggggWWWCCC"
         "C"},
        {"#throwstar seek",
         "YCCCCCCCCCCCCCC"
         "C"},
        {"#try n die",
         "YCCCCCCCCC"
         "C"},
        {"#unlock",
         "YCCCCCC"
         "C"},
        {"#walk e",
         "YCCCCCC"
         "C"},
        {"#zap touch",
         "YCCCcccccc"
         "c"},
        {"#zap 2",
         "YCCCWW"
         "W"},
        {"#restore 3",
         "YCCCCCCCWW"
         "W"},
        {"#send 3",
         "YCCCCWW"
         "W"},
        {"#play 3",
         "YCCCCWW"
         "W"},
        {"#if blocked n then die",
         "YCCCCCCCCCCCCCCCCCCCCC"
         "C"},
        {"#if blocked n die",
         "YCCCCCCCCCCCCCCCC"
         "C"},
        {"#if not blocked n then die",
         "YCCCCCCCCCCCCCCCCCCCCCCCCC"
         "C"},
        {"#if not blocked n die",
         "YCCCCCCCCCCCCCCCCCCCC"
         "C"},

        // A rest that begins with another line's mark is coloured as that kind of line.
        {"#if x then #give ammo 1",
         "YCCccccccccYCCCCgggggWW"
         "W"},
        {"#if x /n",
         "YCCcccYC"
         "c"},
        {"#if x $hi",
         "YCCcccYgg"
         "g"},
        {"#if x !a;b",
         "YCCcccYCYg"
         "g"},
        {"#if x 'hi",
         "YCCcccccc"
         "cc",
         true},  // not one of them: a command no form accepts
        {"#if x :here", "YCCcccYcccc" + times(31, 'c'), false, 1, onBlackFrom(6)},

        // Movements.
        {"/n/s hello", "YCYCcccccc"},
        {"/opp cw n", "YCCCCCCCC"},
        {"?rndp n", "YCCCCCC"},
        {"/N", "YC"},
        {"/", "Y"},
        {"/cw", "Ycc", true},
        {"/ n", "Ycc", true},
        {"/opp", "Yccc", true},
        {"/opp/n", "Yccccc", true},
        {"/x", "Yc", true},
        {"/north#play c",
         "YCCCCCYCCCCcc"
         "c"},
        {"/n:x", "YCYc" + times(38, 'c'), false, 1, onBlackFrom(2)},
        {"/n'note", "YCGGGGG"},

        // Labels: a black bar to column 51.
        {":touch", "YCCCCC" + times(36, 'C'), false, 1, times(42, 'k')},
        {":TOUCH", "YCCCCC" + times(36, 'C'), false, 1, times(42, 'k')},
        {":Shot", "YCCCC" + times(37, 'C'), false, 1, times(42, 'k')},
        {":energize", "YCCCCCCCC" + times(33, 'C'), false, 1, times(42, 'k')},
        {":hello", "Yccccc" + times(36, 'c'), false, 1, times(42, 'k')},
        {":touchy", "Ycccccc" + times(35, 'c'), false, 1, times(42, 'k')},
        {":a_label_that_runs_past_column_fifty_one_of_it", "Y" + times(45, 'c'), false, 1,
         times(46, 'k')},

        // Messages, centred text, comments, names and plain text.
        {"!shop;Buy it", "YCCCCYgggggg"},
        {"!;x", "YYg"},
        {"!shop", "ccccc"},
        {"$Hello", "Yggggg"},
        {"'note", "GGGGG"},
        {"@Guard", "YMMMMM", false, 0},
        {"@Guard", "cccccc", false, 1},
        {"Hello there", "ccccccccccc"},
        {"", ""},
    };
    for (const ColouringCase& c : cases) {
        // Names the line in each failure; the strings of letters alone would not tell which row of
        // the table went wrong.
        SCOPED_TRACE(testing::Message() << "line \"" << c.line << "\" on line " << c.lineIndex);
        const ColouredLine coloured = colourLine(c.line, c.lineIndex);
        EXPECT_EQ(coloursOf(coloured), c.colours);
        // An empty background stands for blue throughout, expanded here to one 'b' for each
        // expected cell.
        EXPECT_EQ(backgroundsOf(coloured),
                  c.backgrounds.empty() ? times(c.colours.size(), 'b') : c.backgrounds);
        const std::string text = c.line;
        // The colouring must keep the characters as they were written and add nothing but blanks.
        // The row's colours have to be at least as long as its line, since the unsigned difference
        // would otherwise wrap round.
        EXPECT_EQ(charactersOf(coloured), text + times(c.colours.size() - text.size(), ' '));
        EXPECT_EQ(coloured.rejected, c.rejected);
    }
}

// The cursor is counted in cells from the start of the line, not in screen columns, and includes
// the blanks printed after the text: 12 characters and one blank give 13, and a label gives its
// full bar of 42. The colour is the whole attribute, background included. An empty line prints
// nothing and still leaves cyan on blue, 0x13.
TEST(SyntaxColouring, LeavesTheCursorAfterThePrintedCellsInTheLastColour) {
    const struct {
        const char* line;
        size_t cursor;
        uint8_t colour;
    } cases[] = {
        {"#give ammo 5", 13, 0x1F},
        {"#if x then", 12, 0x13},
        {":touch", 42, 0x0B},
        {"$Hi", 3, 0x17},
        {"", 0, 0x13},
    };
    for (const auto& c : cases) {
        const ColouredLine coloured = colourLine(c.line, 1);
        EXPECT_EQ(coloured.cursor, c.cursor) << c.line;
        EXPECT_EQ(coloured.colour, c.colour) << c.line;
    }
}

// The third argument is the screen column where the line starts. From 40 the bar covers columns 40
// to 51, 12 cells, and from 50 only two. From 51 there is room for one cell, but both characters
// are still returned: the bar pads a label and never cuts it.
TEST(SyntaxColouring, TheLabelBarEndsAtColumn51WhereverTheLineStarts) {
    EXPECT_EQ(colourLine(":x", 1, 40).cells.size(), 12u);
    EXPECT_EQ(colourLine(":x", 1, 50).cells.size(), 2u);
    EXPECT_EQ(colourLine(":x", 1, 51).cells.size(), 2u);
}

TEST(SyntaxColouring, PrintsAtThePrinterAndChangesNothingElse) {
    auto m = testing_support::machineWithKeys("");
    // Held as a copy, since the printing below changes the page it is compared with.
    const platform::Page before = m.page(platform::WORK_PAGE);
    m.gotoRC(7, 10);
    program_editor::colourProgramLine(m, "#end", 3);
    // The cursor stays on its row and moves five columns, over "#end" and the blank after it, and
    // the last colour remains set for whatever is printed next.
    EXPECT_EQ(m.cursorRow(), 7);
    EXPECT_EQ(m.cursorCol(), 15);
    EXPECT_EQ(m.color(), 0x1B);
    const platform::Page& after = m.page(platform::WORK_PAGE);
    for (int i = 0; i < platform::PAGE_CELLS; ++i) {
        // Turns the index into a row and column counted from 1, as gotoRC takes them.
        const int row = i / 80 + 1;
        const int col = i % 80 + 1;
        // Skips the five printed cells; the first two of them are checked after the loop.
        if (row == 7 && col >= 10 && col <= 14) continue;
        ASSERT_EQ(after[i], before[i]) << "row " << row << " column " << col;
    }
    EXPECT_EQ(m.cell(platform::WORK_PAGE, 7, 10), (platform::Cell{'#', 0x1E}));
    EXPECT_EQ(m.cell(platform::WORK_PAGE, 7, 11), (platform::Cell{'e', 0x1B}));
}

TEST(SyntaxColouring, ALongLineStopsAtTheScreenEdgeInsteadOfTheNextRow) {
    auto m = testing_support::machineWithKeys("");
    const platform::Cell nextRow = m.cell(platform::WORK_PAGE, 8, 1);
    // From column 10 only 71 of the 91 characters fit. The other 20 would run into row 8, so its
    // first cell is compared with what it held before.
    m.gotoRC(7, 10);
    program_editor::colourProgramLine(m, "'" + std::string(90, 'x'), 1);
    // Column 80 is still printed, in the light green of a comment: the line loses only what lies
    // past the edge.
    EXPECT_EQ(m.cell(platform::WORK_PAGE, 7, 80), (platform::Cell{'x', 0x1A}));
    EXPECT_EQ(m.cell(platform::WORK_PAGE, 8, 1), nextRow);
}

// The length counts the leading mark and stops before the blank, mark or text that follows: "/n/s"
// gives 2, its first movement only. Modifiers belong to the movement and need a direction after
// them, so "/opp cw n" is taken whole, 9 characters, while "/cw" and "/opp/n" give none.
TEST(ParseMovement, FindsTheItemAtTheStart) {
    const struct {
        const char* text;
        // No value means that the text does not start with a movement. The mark alone gives none
        // too, not a length of 1.
        std::optional<size_t> length;
    } cases[] = {
        {"/n", 2},
        {"?seek", 5},
        {"/N hello", 2},
        {"/n/s", 2},
        {"/north#play c", 6},
        {"/opp cw n", 9},
        {"/rndp rndne", 11},
        {"/e:x", 2},
        {"/i'x", 2},
        {"/cw", std::nullopt},
        {"/ n", std::nullopt},
        {"/opp/n", std::nullopt},
        {"/x", std::nullopt},
        {"/", std::nullopt},
        {"/cw ", std::nullopt},
        {"/flowx", std::nullopt},
    };
    // The whole optional is compared, so a length found where none is expected fails just as a
    // wrong length does.
    for (const auto& c : cases) EXPECT_EQ(parseMovement(c.text), c.length) << c.text;
}

}  // namespace
