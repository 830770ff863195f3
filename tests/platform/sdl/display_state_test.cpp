// A refresh redraws the rows that changed and no others.
#include "platform/sdl/display_state.h"

#include <gtest/gtest.h>

namespace {

using platform::Cell;
using platform::DisplayState;
using platform::RowSet;

// Rows are counted from 1 here and from 0 in the set: rowsOf({5, 25}) sets bits 4 and 24.
RowSet rowsOf(std::initializer_list<int> rows) {
    RowSet set;
    for (const int row : rows) set.set(row - 1);
    return set;
}

// One blinking cell in the row's fourth column: bit 7 of attribute 0x8F is the text-mode blink
// bit. Row 7 puts it at 6 * 80 + 3 = 483.
DisplayState blinkingAt(int row) {
    DisplayState state;
    state.page[(row - 1) * platform::SCREEN_COLS + 3] = Cell{'*', 0x8F};
    return state;
}

TEST(DisplayStateTest, NothingChangedRedrawsNothing) {
    EXPECT_TRUE(platform::changedRows(blinkingAt(4), blinkingAt(4)).none());
}

// The cells sit at the edges of their rows, 399 and 1920, where an index off by one would name row
// 6 or 24; one changes its attribute, the other its character.
TEST(DisplayStateTest, ChangedCellsRedrawTheirRows) {
    const DisplayState shown;
    DisplayState wanted;
    wanted.page[4 * 80 + 79].attr = 0x1F;  // row 5, column 80
    wanted.page[24 * 80].ch = 'x';         // row 25, column 1
    EXPECT_EQ(platform::changedRows(shown, wanted), rowsOf({5, 25}));
}

TEST(DisplayStateTest, BlinkPhaseRedrawsOnlyRowsThatBlink) {
    const DisplayState shown = blinkingAt(7);
    DisplayState wanted = blinkingAt(7);
    wanted.blinkHidden = true;
    EXPECT_EQ(platform::changedRows(shown, wanted), rowsOf({7}));
}

TEST(DisplayStateTest, NewGlyphsRedrawEverything) {
    DisplayState wanted;
    wanted.glyphGeneration = 1;
    EXPECT_EQ(platform::changedRows(DisplayState{}, wanted).count(), 25u);
}

// A move touches two rows, since the old cursor must be erased too; hiding or reshaping touches
// one.
TEST(DisplayStateTest, CursorRedrawsWhereItWasAndWhereItIs) {
    DisplayState shown;
    shown.cursor = {true, 3, 10, {12, 13}};
    DisplayState moved = shown;
    moved.cursor.row = 9;
    EXPECT_EQ(platform::changedRows(shown, moved), rowsOf({3, 9}));
    DisplayState hidden = shown;
    hidden.cursor.visible = false;
    EXPECT_EQ(platform::changedRows(shown, hidden), rowsOf({3}));
    DisplayState reshaped = shown;
    reshaped.cursor.shape = {0, 13};
    EXPECT_EQ(platform::changedRows(shown, reshaped), rowsOf({3}));
}

}  // namespace
