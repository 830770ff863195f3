// The mouse as the editor sees it: a press, a release, a move with a button held, or a turn of
// the wheel, at a screen cell. Every backend turns its own events into these and hands them on
// in the key stream (a Key that carries one, key.h), so that loops get keys and the mouse from
// the one pollKey.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

enum class MouseAction : uint8_t {
    NONE,     // no mouse event: the Key is a key, or nothing
    PRESS,    // a button went down
    RELEASE,  // a button came up
    DRAG,     // the mouse moved to another cell with a button held
    WHEEL_UP,
    WHEEL_DOWN,
};

enum class MouseButton : uint8_t { LEFT, MIDDLE, RIGHT };

struct Mouse {
    MouseAction action = MouseAction::NONE;
    MouseButton button = MouseButton::LEFT;
    // The screen cell, 1-based as rows and columns are everywhere. A backend may report a cell
    // off the 80 x 25 screen; onScreen settles it before the editor sees it.
    int col = 0;
    int row = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    // A press that is the second of a double click (same button, same cell, soon after).
    bool doubleClick = false;

    bool is(MouseAction a, MouseButton b = MouseButton::LEFT) const {
        return action == a && (isWheel() || button == b);
    }
    bool isWheel() const {
        return action == MouseAction::WHEEL_UP || action == MouseAction::WHEEL_DOWN;
    }
    bool at(int r, int c) const { return row == r && col == c; }
};

// The event as the editor takes it: a press or a turn of the wheel off the screen is nothing;
// a drag or a release there is held to the nearest cell of the screen, so that a drag that
// leaves the screen still ends where it left.
std::optional<Mouse> onScreen(Mouse event);

// Tells the second press of a double click from a first, for backends whose events do not say
// (the terminal): the same button on the same cell within DOUBLE_CLICK_SECONDS of a first press.
// A third press starts again, so that clicks pair off.
class ClickCounter {
public:
    static constexpr double DOUBLE_CLICK_SECONDS = 0.4;
    // Marks `event` when it is a press that makes a double click; `seconds` on any steady clock.
    void count(Mouse& event, double seconds);

private:
    std::optional<Mouse> first_;  // the first press of a pair, waiting for its second
    double firstAt_ = 0;
};

}  // namespace platform
