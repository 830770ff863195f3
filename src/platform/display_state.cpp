/*
 * Turns a page, a cursor and a clock reading into a comparable picture, and two such pictures into
 * the spans to redraw. Blink phases are worked out once, in displayAt, so changedCells compares
 * plain values and needs no clock. secondsToNextBlink works from the same phase rates, so a
 * display that sleeps for that long wakes when displayAt would give a different picture.
 */
#include "platform/display_state.h"

#include <algorithm>
#include <limits>

#include "platform/blink_clock.h"

namespace platform {

namespace {

bool anyBlinks(const Page& page) {
    return std::any_of(page.begin(), page.end(), [](const Cell& c) { return blinks(c.attr); });
}

}  // namespace

DisplayState displayAt(const Page& page, const TextCursor& cursor, uint64_t glyphGeneration,
                       double clockSeconds) {
    DisplayState state;
    state.page = page;
    state.cursor = cursor;
    state.cursor.visible =
        cursor.visible && !inDarkBlinkPhase(clockSeconds, TEXT_CURSOR_PHASES_PER_SECOND);
    state.blinkHidden = inDarkBlinkPhase(clockSeconds);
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
    // Redefined glyphs can alter cells whose character and attribute stayed the same, so comparing
    // cells would miss them.
    if (shown.glyphGeneration != wanted.glyphGeneration) return wholeScreen();
    Damage damage;
    const bool blinkChanged = shown.blinkHidden != wanted.blinkHidden;
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        for (int col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = wanted.page[row * SCREEN_COLS + col];
            // Columns in a span count from 1, while the page is indexed from 0. A change of blink
            // phase touches blinking cells even when their contents are equal.
            if (cell != shown.page[row * SCREEN_COLS + col] || (blinkChanged && blinks(cell.attr)))
                damage[row].cover(col + 1);
        }
    }
    // A moved cursor damages two cells: the one it must be erased from and the one it must be
    // drawn in.
    if (shown.cursor != wanted.cursor) {
        if (shown.cursor.visible) damage[shown.cursor.row - 1].cover(shown.cursor.col);
        if (wanted.cursor.visible) damage[wanted.cursor.row - 1].cover(wanted.cursor.col);
    }
    return damage;
}

double secondsToNextBlink(const Page& page, const TextCursor& cursor, double clockSeconds) {
    double next = std::numeric_limits<double>::infinity();
    // This needs the machine's own cursor, not the one from displayAt: that one is marked
    // invisible in a dark phase, and its return would go unscheduled.
    if (cursor.visible) next = nextBlinkPhase(clockSeconds, TEXT_CURSOR_PHASES_PER_SECOND);
    if (anyBlinks(page)) next = std::min(next, nextBlinkPhase(clockSeconds));
    return next - clockSeconds;
}

}  // namespace platform
