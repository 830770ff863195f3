// The mouse as the editor sees it: a press, a release, a move with a button held, or a turn of
// the wheel, at a screen cell. Every backend turns its own events into these and hands them on
// in the key stream (a Key that carries one, key.h), so that loops get keys and the mouse from
// the one pollKey.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/screen_geometry.h"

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
    // The press this event belongs to, counted by the machine as it hands presses out (the
    // press itself, and the drags and the release after it), so that a loop knows which
    // gestures are its own (OwnGestures).
    unsigned press = 0;

    bool is(MouseAction a, MouseButton b = MouseButton::LEFT) const {
        return action == a && (isWheel() || button == b);
    }
    bool isWheel() const {
        return action == MouseAction::WHEEL_UP || action == MouseAction::WHEEL_DOWN;
    }
    ScreenPos pos() const { return {row, col}; }
};

struct CellStep {
    int col = 0;
    int row = 0;
    bool operator==(const CellStep&) const = default;
};
// The cells a drag passed from one event to the next, the first and the last included, each
// beside the one before it (a line, so that a fast drag leaves no gaps).
std::vector<CellStep> cellsBetween(CellStep from, CellStep to);

// The event as the editor takes it: a press or a turn of the wheel off the screen is nothing;
// a drag or a release there is held to the nearest cell of the screen, so that a drag that
// leaves the screen still ends where it left.
std::optional<Mouse> onScreen(Mouse event);

// The events of the gestures a loop began itself. A click that opens a dialog or closes one
// leaves the rest of its gesture to whatever loop reads next: the release, the drags, a double
// click's second press. That loop did not see the press and must not take them for its own
// (a second press in a picker just opened would pick the cell under it).
class OwnGestures {
public:
    // `adopted`: a press another loop took whose drags and release this one takes over (the
    // Shift+drag that opens block mode goes on there); 0 for none.
    explicit OwnGestures(unsigned adopted = 0) : lastPress_(adopted) {}
    // Whether the loop takes the event: every press but a double click whose first press
    // another loop took, a drag or a release of the last press it took, the wheel always.
    bool takes(const Mouse& event);

private:
    unsigned lastPress_ = 0;  // the press it took last; 0 for none
};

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
