#include "platform/sdl/display_state.h"

#include <algorithm>

namespace platform {

RowSet changedRows(const DisplayState& shown, const DisplayState& wanted) {
    RowSet rows;
    if (shown.glyphGeneration != wanted.glyphGeneration) return rows.set();
    const bool blinkChanged = shown.blinkHidden != wanted.blinkHidden;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        const auto first = wanted.page.begin() + row * SCREEN_COLS;
        const auto last = first + SCREEN_COLS;
        const bool cellsChanged = !std::equal(first, last, shown.page.begin() + row * SCREEN_COLS);
        const bool blinkShows =
            blinkChanged && std::any_of(first, last, [](const Cell& c) { return blinks(c.attr); });
        rows[row] = cellsChanged || blinkShows;
    }
    if (shown.cursor != wanted.cursor) {
        if (shown.cursor.visible) rows.set(shown.cursor.row - 1);
        if (wanted.cursor.visible) rows.set(wanted.cursor.row - 1);
    }
    return rows;
}

}  // namespace platform
