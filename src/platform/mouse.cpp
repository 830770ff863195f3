/*
 * Turns raw mouse events into what loops can act on: positions held to the screen, gaps in a drag
 * filled, gestures matched to the loop that began them, and double clicks recognised. OwnGestures
 * and ClickCounter each remember one earlier press, so events must reach them in order.
 */
#include "platform/mouse.h"

#include <algorithm>
#include <cstdlib>

#include "platform/text_display.h"

namespace platform {

std::optional<Mouse> onScreen(Mouse event) {
    const bool inside =
        event.col >= 1 && event.col <= SCREEN_COLS && event.row >= 1 && event.row <= SCREEN_ROWS;
    switch (event.action) {
        case MouseAction::NONE: return std::nullopt;
        case MouseAction::PRESS:
        case MouseAction::WHEEL_UP:
        case MouseAction::WHEEL_DOWN:
            if (!inside) return std::nullopt;
            return event;
        case MouseAction::DRAG:
        case MouseAction::RELEASE:
            event.col = std::clamp(event.col, 1, SCREEN_COLS);
            event.row = std::clamp(event.row, 1, SCREEN_ROWS);
            return event;
    }
    return std::nullopt;
}

std::vector<CellStep> cellsBetween(CellStep from, CellStep to) {
    // Bresenham's line: one cell for each step along the longer axis.
    std::vector<CellStep> cells;
    const int dx = std::abs(to.col - from.col);
    const int dy = -std::abs(to.row - from.row);
    const int stepX = to.col > from.col ? 1 : -1;
    const int stepY = to.row > from.row ? 1 : -1;
    // From column 1, row 1 to column 4, row 2, dx is 3, dy is -1 and error starts at 2; the cells
    // are (1,1), (2,1), (3,2), (4,2), column first.
    int error = dx + dy;
    for (CellStep at = from;;) {
        cells.push_back(at);
        if (at == to) return cells;
        const int twice = 2 * error;  // both steps are judged by the error before either
        if (twice >= dy) {
            error += dy;
            at.col += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.row += stepY;
        }
    }
}

bool OwnGestures::takes(const Mouse& event) {
    switch (event.action) {
        case MouseAction::NONE: return false;
        case MouseAction::WHEEL_UP:
        case MouseAction::WHEEL_DOWN: return true;
        case MouseAction::PRESS:
            // A refused press leaves lastPress_ alone, so its drags and release are refused too.
            // With lastPress_ 5, a double click numbered 7 is refused, as press 6 went elsewhere.
            if (event.doubleClick && event.press != lastPress_ + 1) return false;
            lastPress_ = event.press;
            return true;
        case MouseAction::DRAG:
        case MouseAction::RELEASE: return lastPress_ != 0 && event.press == lastPress_;
    }
    return false;
}

void ClickCounter::count(Mouse& event, double seconds) {
    if (event.action != MouseAction::PRESS) return;
    // A clock that has gone back since the first press makes no pair.
    const bool second = first_ && first_->button == event.button && first_->pos() == event.pos() &&
                        seconds >= firstAt_ && seconds - firstAt_ <= DOUBLE_CLICK_SECONDS;
    event.doubleClick = second;
    if (second) {
        // Presses at 10.0, 10.3 and 10.5 seconds on one cell give first, double, first.
        first_.reset();
        return;
    }
    first_ = event;
    firstAt_ = seconds;
}

}  // namespace platform
