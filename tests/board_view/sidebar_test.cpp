/*
 * Draws the sidebar into an Editor's work page and compares it with pictures written as text, one
 * string for the characters of a row and one for their attribute codes. Row 24 holds patterns and
 * buffer slots, which depend on the editor's state, so it is compared cell by cell; further tests
 * change the colour, modes, pattern and slots. Rows and columns count from 1.
 */
#include "board_view/sidebar.h"

#include <gtest/gtest.h>

#include <string>

#include "support/editor_fixture.h"
#include "support/headless_fixture.h"

namespace {

using namespace world;
using platform::Cell;
using platform::WORK_PAGE;
using testing_support::Editor;
using testing_support::rowText;

// The sidebar begins right of the 60 board columns and runs to column 80.
constexpr int FIRST_COLUMN = 61;
constexpr int WIDTH = 20;

// Attribute codes of the pictures below.
uint8_t attributeOf(char code) {
    switch (code) {
        case 'W': return 0x1F;  // white on blue
        case 'b': return 0x19;  // light blue on blue
        case 'd': return 0x17;  // light grey on blue
        case 'g': return 0x70;  // black on light grey
        case 'c': return 0x30;  // black on cyan
        // A mistyped code fails the test but does not stop it: the failure is recorded and 0
        // returned for the comparison to go on with.
        default: ADD_FAILURE() << "unknown code " << code; return 0;
    }
}

// A hex escape takes in every hex digit after it, so each one here must be followed by a space or
// a backslash.
const std::string SEPARATOR = " \xFA \xC4 \xC4\xC4 \xC4\xC4\xC4\xC4 \xC4\xC4 \xC4 \xFA ";
const std::string SEPARATOR_COLOURS = "WbbbbbbbbbbbbbbbbbbW";
const std::string BLANK(WIDTH, ' ');
const std::string WHITE(WIDTH, 'W');

// The two strings run in parallel: character i of both describes column 61 + i.
struct SidebarRow {
    int row;
    std::string text;     // columns 61..80
    std::string colours;  // one attribute code per column
};

// Every row but 24, which holds the patterns and buffer slots.
const SidebarRow NEW_WORLD_SIDEBAR[] = {
    {1, SEPARATOR, SEPARATOR_COLOURS},
    {2, "  Quillan           ", WHITE},
    {3, BLANK, WHITE},
    {4, SEPARATOR, SEPARATOR_COLOURS},
    {5, "  N  New    H  Help ", "WgggWWWWWWWcccWWWWWW"},
    {6, "  L  Load   Q  Quit ", "WcccWWWWWWWgggWWWWWW"},
    {7, "  S  Save   I  Info ", "WgggWWWWWWWcccWWWWWW"},
    {8, SEPARATOR, SEPARATOR_COLOURS},
    {9, "  W  World info     ", "WgggWWWWWWWWWWWWWWWW"},
    {10, "  A  Board info     ", "WcccWWWWWWWWWWWWWWWW"},
    {11, "  Z  Clear board    ", "WgggWWWWWWWWWWWWWWWW"},
    {12, SEPARATOR, SEPARATOR_COLOURS},
    {13, "  F  Fade tool      ", "WgggWWWWWWWWWWWWWWWW"},
    {14, "  Tab  Draw         ", "WcccccWddddWWWWWWWWW"},
    {15, "  C  Select color   ", "WgggWWWWWWWWWWWWWWWW"},
    {16, SEPARATOR, SEPARATOR_COLOURS},
    {17, "  F1  Item          ", "WggggWWWWWWWWWWWWWWW"},
    {18, "  F2  Creature      ", "WccccWWWWWWWWWWWWWWW"},
    {19, "  F3  Terrain       ", "WggggWWWWWWWWWWWWWWW"},
    {20, "  F4  Enter text    ", "WccccWWWWWWWWWWWWWWW"},
    {21, "  F5  Object lib    ", "WggggWWWWWWWWWWWWWWW"},
    {22, SEPARATOR, SEPARATOR_COLOURS},
    {23, " \x19                  ", WHITE},
    {25, SEPARATOR, SEPARATOR_COLOURS},
};

TEST(Sidebar, NewWorldMatchesThePictureCellForCell) {
    Editor e("");
    // Leftovers of a dialog in the sidebar columns must be painted over; the board stays.
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
        for (int col = 58; col <= platform::SCREEN_COLS; ++col)
            e.m.cell(WORK_PAGE, {row, col}) = {'#', 0x4E};
    board_view::drawSidebar(e.m, e.s);

    for (const SidebarRow& expected : NEW_WORLD_SIDEBAR) {
        // Both strings must fill the width exactly. A short one would be read past its end by the
        // loop below, so a wrong length ends the test here.
        ASSERT_EQ(expected.text.size(), size_t(WIDTH)) << expected.row;
        ASSERT_EQ(expected.colours.size(), size_t(WIDTH)) << expected.row;
        EXPECT_EQ(rowText(e.m, WORK_PAGE, expected.row, FIRST_COLUMN, WIDTH), expected.text)
            << "row " << expected.row;
        for (int i = 0; i < WIDTH; ++i)
            EXPECT_EQ(e.m.cell(WORK_PAGE, {expected.row, FIRST_COLUMN + i}).attr,
                      attributeOf(expected.colours[i]))
                << "row " << expected.row << ", column " << FIRST_COLUMN + i;
    }

    // Row 24: patterns in the current colour (white on black), the Empty pattern black
    // because the char for empty is 0, the nine empty buffer slots, and "D" lit.
    const Cell blank{' ', 0x1F};
    // Character 0 on attribute 0, as an empty slot is drawn; it is not equal to the blue blank,
    // though both look empty.
    const Cell nothing{0, 0};
    // Entry i is column 61 + i: the patterns take 62 to 67, the slots 69 to 77 and the "D" 79,
    // with blanks between them.
    const Cell row24[WIDTH] = {blank,   {219, 0x0F}, {178, 0x0F}, {177, 0x0F}, {176, 0x0F},
                               nothing, {206, 0x0F}, blank,       nothing,     nothing,
                               nothing, nothing,     nothing,     nothing,     nothing,
                               nothing, nothing,     blank,       {'D', 0x1F}, blank};
    for (int i = 0; i < WIDTH; ++i)
        EXPECT_EQ(e.m.cell(WORK_PAGE, {24, FIRST_COLUMN + i}), row24[i])
            << "row 24, column " << FIRST_COLUMN + i;

    // The leftovers were put from column 58 on, so finding them still in column 60 shows that the
    // sidebar does not draw over the board's last column.
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
        EXPECT_EQ(e.m.cell(WORK_PAGE, {row, 60}), (Cell{'#', 0x4E})) << "board column, row " << row;
}

TEST(Sidebar, PatternsTakeTheCurrentColourBlinkIncluded) {
    Editor e("");
    e.s.editor.colour = 0x9E;  // yellow on blue, blinking
    e.s.editor.settings.charForEmpty = 250;
    board_view::drawSidebar(e.m, e.s);
    // In the order of the columns. The char for empty is the fifth, at column 66, and takes the
    // current colour here because it is not 0.
    const uint8_t glyphs[] = {219, 178, 177, 176, 250, 206};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 62 + i}), (Cell{glyphs[i], 0x9E})) << 62 + i;
}

TEST(Sidebar, EmptyPatternIsBlackWhenTheCharForEmptyIsZero) {
    // Black must not depend on the current colour, so three are tried; the line pattern beside it,
    // at column 67, still takes each of them.
    for (const uint8_t colour : {uint8_t(0x9E), uint8_t(0x0F), uint8_t(0x70)}) {
        Editor e("");
        e.s.editor.colour = colour;
        e.s.editor.settings.charForEmpty = 0;
        board_view::drawSidebar(e.m, e.s);
        EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 66}), (Cell{0, 0})) << int(colour);
        EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 67}), (Cell{206, colour})) << int(colour);
    }
}

TEST(Sidebar, DrawModeAndDefaultColoursAreWhiteWhenOn) {
    // One flag sets both modes, and each case expects the same attribute for both.
    const struct {
        bool on;
        uint8_t attr;
    } cases[] = {{true, 0x1F}, {false, 0x17}};
    for (const auto& c : cases) {
        Editor e("");
        e.s.editor.drawMode = c.on;
        e.s.editor.defaultColours = c.on;
        board_view::drawSidebar(e.m, e.s);
        EXPECT_EQ(rowText(e.m, WORK_PAGE, 14, 68, 4), "Draw");
        // The word "Draw" alone, without the key name before it, changes with the mode.
        for (int col = 68; col <= 71; ++col)
            EXPECT_EQ(e.m.cell(WORK_PAGE, {14, col}).attr, c.attr) << "draw mode " << c.on;
        EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 79}), (Cell{'D', c.attr})) << "default colours " << c.on;
    }
}

TEST(Sidebar, PointerStandsAboveThePatternInUse) {
    // The pointer's column is 62 + pattern: 5 gives 67 and 15 gives 77. The count runs on over the
    // blank at column 68, so the first buffer slot, at column 69, is pattern 7.
    const struct {
        int pattern;
        int column;
    } cases[] = {{0, 62}, {5, 67}, {7, 69}, {11, 73}, {15, 77}};
    for (const auto& c : cases) {
        Editor e("");
        e.s.editor.pattern = c.pattern;
        board_view::drawSidebar(e.m, e.s);
        std::string expected(WIDTH, ' ');
        // 25 is the arrow \x19 of the picture's row 23. For column 73 it goes to index 73 - 61 =
        // 12, and the other cells must stay blank, so a second pointer would fail.
        expected[c.column - FIRST_COLUMN] = 25;
        EXPECT_EQ(rowText(e.m, WORK_PAGE, 23, FIRST_COLUMN, WIDTH), expected) << c.pattern;
        EXPECT_EQ(e.m.cell(WORK_PAGE, {23, c.column}).attr, 0x1F) << c.pattern;
    }
}

TEST(Sidebar, ShowsTheBufferSlotsAndKeepsThemOnTheCleanPage) {
    Editor e("");
    e.s.editor.slots[1] = {SOLID_WALL, 0x4E, std::nullopt};
    // A text slot keeps its character in the colour field, like a text tile; the attribute 0x0F
    // comes from the element.
    e.s.editor.slots[9] = {WHITE_ON_BLACK_TEXT, 'A', std::nullopt};
    board_view::drawSidebar(e.m, e.s);
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 69}), (Cell{219, 0x4E}));
    EXPECT_EQ(e.m.cell(WORK_PAGE, {24, 77}), (Cell{'A', 0x0F}));
    EXPECT_EQ(e.m.page(platform::CLEAN_PAGE), e.m.page(WORK_PAGE))
        << "the next frame's redraw starts from the sidebar as drawn";
}

}  // namespace
