/*
 * Pins down how one program line is coloured, cell by cell, and how a movement such as "/n" is
 * measured. colourLine turns the text, its line index and a start column into cells, a cursor
 * position, a last colour and a rejected flag. Small helpers flatten the cells into strings with
 * one letter per cell, so a table row can state the expected picture and a failure shows the place
 * that differs. The text alone does not decide the result: index 0 makes "@" introduce the
 * object's name, and the start column sets the length of a label's bar.
 */
#include "program_editor/language/syntax_colouring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using program_editor::ColouredLine;
using program_editor::colourLine;
using program_editor::parseMovement;

// One letter per cell for its text colour.
char colourLetter(int foreground) {
    // Expects the low four attribute bits, 0 to 15. No table row uses '?', so a colour without a
    // letter of its own fails the comparison instead of slipping through.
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

std::string coloursOf(const ColouredLine& line) {
    std::string letters;
    for (const platform::Cell& cell : line.cells) letters += colourLetter(cell.attr & 0x0F);
    return letters;
}

// 'b' for a cell on blue, 'k' on black.
std::string backgroundsOf(const ColouredLine& line) {
    std::string letters;
    // The high four bits hold the background: 0x1F >> 4 is 1, blue, and 0x0B >> 4 is 0, black. A
    // set blink bit would give 8 or more and so a '?', which matches no expected string.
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

// One row of the table: what goes into colourLine and the picture expected back. The defaults
// describe an accepted line that is not the program's first and lies wholly on blue, so a row
// names just its departures from that.
struct ColouringCase {
    const char* line;
    // A letter per printed cell (see colourLetter): the line's own characters, then after a "|"
    // the blanks printed past it.
    std::string colours;
    // True where the command or movement fits no form. Such a line is still coloured to its end:
    // "#give ammo five" is rejected, yet has a letter for each character and one blank.
    bool rejected = false;
    // Index 0 is the first line of the program, where "@Guard" is the object's name with a yellow
    // mark. At index 1 the same text is plain cyan, mark included.
    int lineIndex = 1;
    // Counted in cells from the start of the line. In "/n:x" it is 2, since the label begins
    // behind the two cells of the movement, and in "#if x :here" it is 6.
    int blackFrom = -1;  // the first cell on black (a label); -1: every cell on blue
};

// The rows follow a line through its parts, since a command may hold another one: in "#if x then
// #give ammo 1" the rest starts again with a yellow mark and its own word colours. A rest that may
// follow but is empty still prints a blank of its own, so "#try n" has 6 characters and 8 cells,
// the last one cyan. Rejection is not undone by a good start: "#if x then y" keeps the light cyan
// "if" but is rejected for its rest.
TEST(SyntaxColouring, ColoursEveryCharacterOfEveryKindOfLine) {
    // clang-format off
    const ColouringCase cases[] = {
        // Commands: the words coloured by their classes, and a blank printed after the last word.
        {"#give ammo 5",              "YCCCCgggggWW|W"},
        {"#GIVE AMMO 5",              "YCCCCgggggWW|W"},
        {"#give ammo five",           "Ycccccccccccccc|c", true},
        // a double blank:
        {"#give  ammo 5",             "Ycccccccccccc|c", true},
        // ammo is an item, never an element:
        {"#put n ammo",               "Ycccccccccc|c", true},
        {"#put n gem",                "YCCCCCMMMM|M"},
        {"#change red gem blue key",  "YCCCCCCBBBBMMMMBBBBBMMMM|M"},
        // only the first red is a colour:
        {"#change red gem red key",   "Ycccccccccccccccccccccc|c", true},
        // modifiers are not directions in a command:
        {"#go cw n",                  "Yccccccc|c", true},
        {"#if alligned then give ammo 5", "YCCcccccccccccccccCCCCgggggWW|W"},
        {"#if blocked n #shoot s",    "YCCCCCCCCCCCCCYCCCCCCC|C"},
        {"#if x then",                "YCCccccccc|cc"},
        {"#try n",                    "YCCCCC|Cc"},
        {"#end",                      "YCCC|C"},
        // a blank typed after it:
        {"#end ",                     "YCCCC"},
        {"#",                         "Y|c", true},
        {"#give ammo",                "Yccccccccc|c", true},
        {"#char 05",                  "Yccccccc|c", true},
        {"#char -12",                 "YCCCCWWWW|W"},
        {"#char 0",                   "YCCCCWW|W"},
        {"#char -0",                  "Yccccccc|c", true},
        {"#GO N",                     "YCCCC|C"},
        // the second n is a word:
        {"#put n n",                  "Yccccccc|c", true},
        {"#change ammo ammo",         "Ycccccccccccccccc|c", true},
        // form 38 with an empty rest wins over form 39:
        {"#take gems 5",              "YCCCCgggggWW|Wc"},
        // the rest is a command no form accepts:
        {"#if x then y",              "YCCccccccccc|cc", true},
        // Every accepted form.
        {"#become red gem",           "YCCCCCCBBBBMMMM|M"},
        {"#become gem",               "YCCCCCCMMMM|M"},
        {"#bind guard",               "YCCCCcccccc|c"},
        {"#change gem blue key",      "YCCCCCCMMMMBBBBBMMMM|M"},
        {"#change red gem key",       "YCCCCCCBBBBMMMMMMMM|M"},
        {"#change gem key",           "YCCCCCCMMMMMMMM|M"},
        {"#char 65",                  "YCCCCWWW|W"},
        {"#clear door1",              "YCCCCCcccccc|c"},
        {"#cycle 3",                  "YCCCCCWW|W"},
        {"#die",                      "YCCC|C"},
        {"#endgame",                  "YCCCCCCC|C"},
        {"#give gems 10",             "YCCCCgggggWWW|W"},
        {"#go seek",                  "YCCCCCCC|C"},
        {"#idle",                     "YCCCC|C"},
        {"#if x then die",            "YCCccccccccCCC|C"},
        {"#if x die",                 "YCCcccCCC|C"},
        {"#if any red gem then die",  "YCCCCCCBBBBMMMMMMMMMMCCC|C"},
        {"#if any red gem die",       "YCCCCCCBBBBMMMMMCCC|C"},
        {"#if any gem then die",      "YCCCCCCMMMMMMMMMMCCC|C"},
        {"#if any gem die",           "YCCCCCCMMMMMCCC|C"},
        {"#if not x then die",        "YCCCCCCccccccccCCC|C"},
        {"#if not x die",             "YCCCCCCcccCCC|C"},
        {"#if not any red gem then die", "YCCCCCCCCCCBBBBMMMMMMMMMMCCC|C"},
        {"#if not any red gem die",   "YCCCCCCCCCCBBBBMMMMMCCC|C"},
        {"#if not any gem then die",  "YCCCCCCCCCCMMMMMMMMMMCCC|C"},
        {"#if not any gem die",       "YCCCCCCCCCCMMMMMCCC|C"},
        {"#lock",                     "YCCCC|C"},
        {"#play cdef",                "YCCCCccccc|c"},
        {"#put n red gem",            "YCCCCCBBBBMMMM|M"},
        {"#restart",                  "YCCCCCCC|C"},
        {"#restore touch",            "YCCCCCCCcccccc|c"},
        {"#send guard",               "YCCCCcccccc|c"},
        {"#set flag",                 "YCCCccccc|c"},
        {"#shoot s",                  "YCCCCCCC|C"},
        {"#take gems 5 die",          "YCCCCgggggWWWCCC|C"},
        {"#throwstar seek",           "YCCCCCCCCCCCCCC|C"},
        {"#try n die",                "YCCCCCCCCC|C"},
        {"#unlock",                   "YCCCCCC|C"},
        {"#walk e",                   "YCCCCCC|C"},
        {"#zap touch",                "YCCCcccccc|c"},
        {"#zap 2",                    "YCCCWW|W"},
        {"#restore 3",                "YCCCCCCCWW|W"},
        {"#send 3",                   "YCCCCWW|W"},
        {"#play 3",                   "YCCCCWW|W"},
        {"#if blocked n then die",    "YCCCCCCCCCCCCCCCCCCCCC|C"},
        {"#if blocked n die",         "YCCCCCCCCCCCCCCCC|C"},
        {"#if not blocked n then die", "YCCCCCCCCCCCCCCCCCCCCCCCCC|C"},
        {"#if not blocked n die",     "YCCCCCCCCCCCCCCCCCCCC|C"},
        // A rest that begins with the mark of another kind of line is coloured as that line.
        {"#if x then #give ammo 1",   "YCCccccccccYCCCCgggggWW|W"},
        {"#if x /n",                  "YCCcccYC|c"},
        {"#if x $hi",                 "YCCcccYgg|g"},
        {"#if x !a;b",                "YCCcccYCYg|g"},
        // a rest of another mark is a command no form accepts:
        {"#if x 'hi",                 "YCCcccccc|cc", true},
        {"#if x :here",               "YCCcccYcccc|ccccccccccccccccccccccccccccccc", false, 1, 6},
        // Movements.
        {"/n/s hello",                "YCYCcccccc"},
        {"/opp cw n",                 "YCCCCCCCC"},
        {"?rndp n",                   "YCCCCCC"},
        {"/N",                        "YC"},
        {"/",                         "Y"},
        {"/cw",                       "Ycc", true},
        {"/ n",                       "Ycc", true},
        {"/opp",                      "Yccc", true},
        {"/opp/n",                    "Yccccc", true},
        {"/x",                        "Yc", true},
        {"/north#play c",             "YCCCCCYCCCCcc|c"},
        {"/n:x",                      "YCYc|cccccccccccccccccccccccccccccccccccccc", false, 1, 2},
        {"/n'note",                   "YCGGGGG"},
        // Labels: a black bar up to column 51.
        {":touch",                    "YCCCCC|CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", false, 1, 0},
        {":TOUCH",                    "YCCCCC|CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", false, 1, 0},
        {":Shot",                     "YCCCC|CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", false, 1, 0},
        {":energize",                 "YCCCCCCCC|CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", false, 1, 0},
        {":hello",                    "Yccccc|cccccccccccccccccccccccccccccccccccc", false, 1, 0},
        {":touchy",                   "Ycccccc|ccccccccccccccccccccccccccccccccccc", false, 1, 0},
        {":a_label_that_runs_past_column_fifty_one_of_it", "Yccccccccccccccccccccccccccccccccccccccccccccc", false, 1, 0},
        // Messages, centred text, comments, the object's name and plain text.
        {"!shop;Buy it",              "YCCCCYgggggg"},
        {"!;x",                       "YYg"},
        {"!shop",                     "ccccc"},
        {"$Hello",                    "Yggggg"},
        {"'note",                     "GGGGG"},
        {"@Guard",                    "YMMMMM", false, 0},
        {"@Guard",                    "cccccc"},
        {"Hello there",               "ccccccccccc"},
        {"",                          ""},
    };
    // clang-format on
    for (const ColouringCase& c : cases) {
        // The rows share one loop body, so the trace is what ties a failure to its row. The line
        // index belongs in it because "@Guard" appears twice, with different results.
        SCOPED_TRACE(testing::Message() << "line \"" << c.line << "\" on line " << c.lineIndex);
        const std::string text = c.line;
        const size_t bar = c.colours.find('|');
        // A miscounted row stops the test here instead of looking like a colouring error. For
        // "#give ammo 5" the bar stands at position 12, the length of the text; a row without a
        // bar expects no blanks, so its whole string must match the text.
        ASSERT_EQ(bar == std::string::npos ? c.colours.size() : bar, text.size()) << "the table";
        std::string colours = c.colours;
        // Without the bar the string has exactly one letter per cell: 12 and 1 make the 13 cells
        // of "#give ammo 5".
        if (bar != std::string::npos) colours.erase(bar, 1);
        const size_t cells = colours.size();
        // With -1 the change to black falls behind the last cell and the expected background is
        // 'b' throughout. For ":touch" it is 0, so the whole bar is 'k'.
        const size_t black = c.blackFrom < 0 ? cells : static_cast<size_t>(c.blackFrom);

        const ColouredLine coloured = colourLine(c.line, c.lineIndex);
        EXPECT_EQ(coloursOf(coloured), colours);
        EXPECT_EQ(backgroundsOf(coloured),
                  std::string(black, 'b') + std::string(cells - black, 'k'));
        // Cells past the text must hold real blanks, not leftovers: ":touch" is 6 characters
        // followed by 36 blanks.
        EXPECT_EQ(charactersOf(coloured), text + std::string(cells - text.size(), ' '));
        EXPECT_EQ(coloured.rejected, c.rejected);
    }
}

// The cursor counts the blanks as well as the text: "#if x then" is 10 characters plus two blanks,
// hence 12. An empty line prints nothing, so its cursor stays at 0 and its colour is the cyan on
// blue that plain text has.
TEST(SyntaxColouring, LeavesTheCursorAfterThePrintedCellsInTheLastColour) {
    const struct {
        const char* line;
        size_t cursor;
        // The whole attribute byte, background included: 0x1F is white on blue after a number,
        // 0x0B light cyan on black after a known label.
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

// The third argument is the screen column of the first character, and column 51 is the last one
// filled. From 40 that makes 51 - 40 + 1 = 12 cells. From 50 the two characters just fit, and from
// 51 they pass the end: the bar adds no blanks then, but the text is not cut. The 42 cells of
// ":touch" elsewhere correspond to a start at column 10.
TEST(SyntaxColouring, TheLabelBarEndsAtColumn51WhereverTheLineStarts) {
    EXPECT_EQ(colourLine(":x", 1, 40).cells.size(), 12u);
    EXPECT_EQ(colourLine(":x", 1, 50).cells.size(), 2u);
    EXPECT_EQ(colourLine(":x", 1, 51).cells.size(), 2u);
}

// One item is a mark, then modifiers with a blank after them, then a direction that must end as a
// word. So "/n/s" gives 2, the first item alone, while "/opp cw n" is one item of 9. "/e:x" ends
// at the colon, but "/flowx" fails because the x runs on from the direction.
TEST(ParseMovement, FindsTheItemAtTheStart) {
    const struct {
        const char* text;
        // Counts the mark too, so it is also the offset at which the rest of the line begins.
        // Without a complete item there is no length, even for a lone "/", which colourLine does
        // not reject.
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
    for (const auto& c : cases) EXPECT_EQ(parseMovement(c.text), c.length) << c.text;
}

}  // namespace
