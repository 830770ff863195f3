/*
 * Works out what the window should show at a given moment and which text rows need redrawing to
 * get there. displayAt() folds the blink phases into a DisplayState, changedRows() compares two
 * such states, and secondsToNextBlink() tells how long a picture lasts before a blink alters it.
 */
#include "platform/sdl/display_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool inSecondHalf(double seconds, double period) {
    return std::fmod(seconds, period) >= period / 2;
}

// Seconds from `since` to the next half of a blink of `period`.
double toNextHalf(double since, double period) {
    const double half = period / 2;
    // With a period of 1 and `since` 0.7, half is 0.5 and floor(1.4) + 1 is 2, giving 1.0 - 0.7 =
    // 0.3. On a boundary the result is a whole half, not 0.
    return (std::floor(since / half) + 1) * half - since;
}

bool anyBlinks(const Page& page) {
    return std::any_of(page.begin(), page.end(), [](const Cell& c) { return blinks(c.attr); });
}

}  // namespace

DisplayState displayAt(const Page& page, const TextCursor& cursor, uint64_t glyphGeneration,
                       double since) {
    DisplayState state;
    state.page = page;
    state.cursor = cursor;
    state.cursor.visible = cursor.visible && !inSecondHalf(since, CURSOR_BLINK_SECONDS);
    state.blinkHidden = inSecondHalf(since, TEXT_BLINK_SECONDS);
    state.glyphGeneration = glyphGeneration;
    return state;
}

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
        // The old row is redrawn to erase the cursor and the new one to draw it. Cursor rows count
        // from 1, bits from 0.
        if (shown.cursor.visible) rows.set(shown.cursor.row - 1);
        if (wanted.cursor.visible) rows.set(wanted.cursor.row - 1);
    }
    return rows;
}

double secondsToNextBlink(const Page& page, const TextCursor& cursor, double since) {
    // Stays infinite when nothing blinks, so there is no moment to wake up for.
    double next = std::numeric_limits<double>::infinity();
    if (cursor.visible) next = toNextHalf(since, CURSOR_BLINK_SECONDS);
    if (anyBlinks(page)) next = std::min(next, toNextHalf(since, TEXT_BLINK_SECONDS));
    return next;
}

}  // namespace platform
