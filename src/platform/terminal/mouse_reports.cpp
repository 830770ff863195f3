#include "platform/terminal/mouse_reports.h"

namespace platform {

namespace {

constexpr int BUTTON_BITS = 3;
constexpr int NO_BUTTON = 3;
constexpr int SHIFT_BIT = 4;
constexpr int ALT_BIT = 8;
constexpr int CTRL_BIT = 16;
constexpr int MOTION_BIT = 32;
constexpr int WHEEL_BIT = 64;
constexpr int EXTRA_BUTTONS = 128;  // buttons 8 to 11: no event of the editor's

}  // namespace

std::optional<Mouse> mouseFromReport(int code, int col, int row, bool released,
                                     MouseButton& pressed) {
    if (code < 0 || (code & EXTRA_BUTTONS)) return std::nullopt;
    Mouse event;
    event.col = col;
    event.row = row;
    event.shift = (code & SHIFT_BIT) != 0;
    event.alt = (code & ALT_BIT) != 0;
    event.ctrl = (code & CTRL_BIT) != 0;
    const int button = code & BUTTON_BITS;
    if (code & WHEEL_BIT) {
        // Only the turn itself: some terminals also report the wheel's "release".
        if (released || (code & MOTION_BIT) || button > 1) return std::nullopt;
        event.action = button == 0 ? MouseAction::WHEEL_UP : MouseAction::WHEEL_DOWN;
        return event;
    }
    if (button == NO_BUTTON) {
        // The older form's release, which does not say of which button; a move with no button
        // held (all-motion tracking) is no event.
        if (code & MOTION_BIT) return std::nullopt;
        event.action = MouseAction::RELEASE;
        event.button = pressed;
        return event;
    }
    event.button = static_cast<MouseButton>(button);  // 0, 1, 2: LEFT, MIDDLE, RIGHT
    if (released)
        event.action = MouseAction::RELEASE;
    else if (code & MOTION_BIT)
        event.action = MouseAction::DRAG;
    else {
        event.action = MouseAction::PRESS;
        pressed = event.button;
    }
    return event;
}

}  // namespace platform
