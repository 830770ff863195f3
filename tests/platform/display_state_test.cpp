// A refresh redraws the cells that changed and no others, and the window knows when a blink
// will next change its picture.
#include "platform/display_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace platform {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of ColumnSpan; in the anonymous namespace below, failures would not use it.
void PrintTo(const ColumnSpan& span, std::ostream* out) {
    if (span.empty())
        *out << "nothing";
    else
        *out << "columns " << span.first << ".." << span.last;
}
}  // namespace platform

namespace {

using platform::Cell;
using platform::ColumnSpan;
using platform::Damage;
using platform::DisplayState;

// Rows and columns count from 1, and both ends belong to the span: {5, 80, 80} is a single cell.
struct RowDamage {
    int row, first, last;
};

// Damage is indexed from 0, so row 5 goes to entry 4. Rows that are not listed keep the default
// span, which makes a comparison with the result also check that no other row was damaged.
Damage damageOf(std::initializer_list<RowDamage> rows) {
    Damage damage;
    for (const RowDamage& r : rows) damage[r.row - 1] = ColumnSpan{r.first, r.last};
    return damage;
}

// Bit 7 of the attribute 0x8F makes the cell blink. The page is one flat array, row after row: row
// 7, column 10 is index 6 * 80 + 9 = 489.
DisplayState blinkingAt(int row, int col = 4) {
    DisplayState state;
    state.page[(row - 1) * platform::SCREEN_COLS + col - 1] = Cell{'*', 0x8F};
    return state;
}

TEST(DisplayStateTest, NothingChangedRedrawsNothing) {
    EXPECT_FALSE(platform::anyDamage(platform::changedCells(blinkingAt(4), blinkingAt(4))));
}

TEST(DisplayStateTest, ChangedCellsRedrawTheSpanOfTheirRows) {
    const DisplayState shown;
    DisplayState wanted;
    wanted.page[4 * 80 + 79].attr = 0x1F;  // row 5, column 80
    wanted.page[24 * 80].ch = 'x';         // row 25, columns 1 and 9
    wanted.page[24 * 80 + 8].ch = 'y';
    EXPECT_EQ(platform::changedCells(shown, wanted), damageOf({{5, 80, 80}, {25, 1, 9}}));
}

// The two pages are equal and only the phase differs. A row has just one span, so the cells
// between columns 10 and 31 are redrawn as well, though they don't blink.
TEST(DisplayStateTest, BlinkPhaseRedrawsOnlyCellsThatBlink) {
    DisplayState shown = blinkingAt(7, 10);
    shown.page[6 * 80 + 30] = Cell{'+', 0x8E};  // row 7, column 31
    DisplayState wanted = shown;
    wanted.blinkHidden = true;
    EXPECT_EQ(platform::changedCells(shown, wanted), damageOf({{7, 10, 31}}));
}

// The cells are equal here, but a new glyph set can change how any of them looks, so comparing
// cells is not enough.
TEST(DisplayStateTest, NewGlyphsRedrawEverything) {
    DisplayState wanted;
    wanted.glyphGeneration = 1;
    EXPECT_EQ(platform::changedCells(DisplayState{}, wanted), platform::wholeScreen());
}

// A move has to repaint the cell that was left, or the old cursor would stay on the screen. Hiding
// or reshaping touches only the cell the cursor is in.
TEST(DisplayStateTest, CursorRedrawsWhereItWasAndWhereItIs) {
    DisplayState shown;
    shown.cursor = {true, 3, 10, {12, 13}};
    DisplayState moved = shown;
    moved.cursor.row = 9;
    moved.cursor.col = 70;
    EXPECT_EQ(platform::changedCells(shown, moved), damageOf({{3, 10, 10}, {9, 70, 70}}));
    DisplayState hidden = shown;
    hidden.cursor.visible = false;
    EXPECT_EQ(platform::changedCells(shown, hidden), damageOf({{3, 10, 10}}));
    DisplayState reshaped = shown;
    reshaped.cursor.shape = {0, 13};
    EXPECT_EQ(platform::changedCells(shown, reshaped), damageOf({{3, 10, 10}}));
}

// The cursor turns every 0.125 s and the text every 0.25 s, both starting out shown. At 10.26 s
// the cursor is in its phase 82, even and so shown, and the text in phase 41, odd and so hidden.
TEST(DisplayStateTest, BlinkPhasesFollowTheClock) {
    const platform::Page page{};
    const platform::TextCursor cursor{true, 1, 1, {}};
    struct Case {
        double since;
        bool cursorShown, textHidden;
    } cases[] = {
        {0.0, true, false},  {0.124, true, false}, {0.125, false, false}, {0.25, true, true},
        {0.374, true, true}, {0.375, false, true}, {0.5, true, false},    {10.26, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        const DisplayState state = platform::displayAt(page, cursor, 7, c.since);
        EXPECT_EQ(state.cursor.visible, c.cursorShown);
        EXPECT_EQ(state.blinkHidden, c.textHidden);
        EXPECT_EQ(state.glyphGeneration, 7u);
    }
    // At 0.0 the phase alone would show the cursor; one that the program has hidden must stay
    // hidden.
    platform::TextCursor hidden = cursor;
    hidden.visible = false;
    EXPECT_FALSE(platform::displayAt(page, hidden, 0, 0.0).cursor.visible);
}

TEST(DisplayStateTest, SleepsUntilTheNextBlinkThatChangesThePicture) {
    const platform::Page still{};
    // The page is copied out of the temporary state, since the cases below hold references to it.
    const platform::Page blinking = blinkingAt(12).page;
    const platform::TextCursor shown{true, 1, 1, {}};
    const platform::TextCursor hidden{false, 1, 1, {}};
    // The wait runs to the next multiple of the period: 0.25 - 0.1 = 0.15 for text. Exactly at a
    // turn it is a whole period, not zero, which would have the caller wake again at once. With
    // both blinking at 0.3, the cursor's turn at 0.375 comes before the text's at 0.5.
    struct Case {
        const char* what;
        const platform::Page& page;
        const platform::TextCursor& cursor;
        double since, seconds;
    } cases[] = {
        {"a blinking cell, no cursor", blinking, hidden, 0.1, 0.15},
        {"a blinking cell, at the turn", blinking, hidden, 0.25, 0.25},
        {"the cursor alone", still, shown, 0.1, 0.025},
        {"the cursor, in its dark half", still, shown, 0.2, 0.05},
        {"both: the cursor's turn comes first", blinking, shown, 0.3, 0.075},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(platform::secondsToNextBlink(c.page, c.cursor, c.since), c.seconds, 1e-9);
    }
    EXPECT_TRUE(std::isinf(platform::secondsToNextBlink(still, hidden, 0.1)))
        << "nothing blinks: no wake-up at all";
}

}  // namespace
