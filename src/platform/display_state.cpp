#include "platform/display_state.h"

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

Damage wholeScreen() {
    Damage damage;
    damage.fill(WHOLE_ROW);
    return damage;
}

bool anyDamage(const Damage& damage) {
    return std::any_of(damage.begin(), damage.end(),
                       [](const ColumnSpan& s) { return !s.empty(); });
}

Damage changedCells(const DisplayState& shown, const DisplayState& wanted) {
    if (shown.glyphGeneration != wanted.glyphGeneration) return wholeScreen();
    Damage damage;
    const bool blinkChanged = shown.blinkHidden != wanted.blinkHidden;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = wanted.page[row * SCREEN_COLS + col];
            if (cell != shown.page[row * SCREEN_COLS + col] || (blinkChanged && blinks(cell.attr)))
                damage[row].cover(col + 1);
        }
    }
    if (shown.cursor != wanted.cursor) {
        if (shown.cursor.visible) damage[shown.cursor.row - 1].cover(shown.cursor.col);
        if (wanted.cursor.visible) damage[wanted.cursor.row - 1].cover(wanted.cursor.col);
    }
    return damage;
}

double secondsToNextBlink(const Page& page, const TextCursor& cursor, double since) {
    double next = std::numeric_limits<double>::infinity();
    if (cursor.visible) next = toNextHalf(since, CURSOR_BLINK_SECONDS);
    if (anyBlinks(page)) next = std::min(next, toNextHalf(since, TEXT_BLINK_SECONDS));
    return next;
}

}  // namespace platform
