/*
 * Expands one mouse name of a key script into the events it stands for. The name is cut into
 * modifier prefixes, a gesture word and arguments; the word picks a row of the gesture table, and
 * the row's kind decides how the arguments are read. The caller keeps the last mouse cell between
 * calls: a wheel turn reads it, the other gestures replace it.
 */
#include "platform/headless/mouse_script.h"

#include <charconv>

namespace platform {

namespace {

// Larger numbers are no screen position of any terminal.
constexpr int LARGEST_POSITION = 9999;

// "X,Y,..." as numbers; nothing when any of them is not a positive whole number.
std::optional<std::vector<int>> positions(std::string_view text) {
    std::vector<int> numbers;
    // Each round takes the piece before the next comma, or the whole rest when there is none. An
    // empty piece fails, so "3,4," gives nothing.
    for (;;) {
        const size_t comma = text.find(',');
        const std::string_view digits = text.substr(0, comma);
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < 1 || value > LARGEST_POSITION)
            return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos) return numbers;
        text.remove_prefix(comma + 1);
    }
}

struct Gesture {
    std::string_view name;
    MouseButton button;
    enum { CLICK, DOUBLE_CLICK, DRAG, WHEEL } kind;
};

constexpr Gesture GESTURES[] = {
    {"Click", MouseButton::LEFT, Gesture::CLICK},
    {"RightClick", MouseButton::RIGHT, Gesture::CLICK},
    {"DoubleClick", MouseButton::LEFT, Gesture::DOUBLE_CLICK},
    {"Drag", MouseButton::LEFT, Gesture::DRAG},
    {"RightDrag", MouseButton::RIGHT, Gesture::DRAG},
    {"Wheel", MouseButton::LEFT, Gesture::WHEEL},
};

// Takes the modifier prefixes off `name`, noting them in `held`.
void takeModifiers(std::string_view& name, Mouse& held) {
    // Prefixes may be stacked in any order: "Shift+Ctrl+Wheel:Up" leaves "Wheel:Up" with shift and
    // ctrl held.
    for (;;) {
        if (name.starts_with("Shift+"))
            held.shift = true;
        else if (name.starts_with("Ctrl+"))
            held.ctrl = true;
        else if (name.starts_with("Alt+"))
            held.alt = true;
        else
            return;
        name.remove_prefix(name.find('+') + 1);
    }
}

MouseGesture failed(std::string_view name, const char* what) {
    return {{}, "<" + std::string(name) + ">: " + what};
}

}  // namespace

std::optional<MouseGesture> mouseGesture(std::string_view name, Mouse& last) {
    Mouse held;
    std::string_view rest = name;
    takeModifiers(rest, held);
    const size_t colon = rest.find(':');
    // No colon means no mouse name: "Alt+Up" is down to "Up" here and is left for the caller to
    // try as a key.
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view word = rest.substr(0, colon);
    const std::string_view arguments = rest.substr(colon + 1);
    const Gesture* gesture = nullptr;
    for (const Gesture& g : GESTURES)
        if (g.name == word) gesture = &g;
    if (!gesture) return std::nullopt;

    // Starts from a copy of held, so every event of the gesture carries the same modifiers.
    const auto event = [&](MouseAction action, int col, int row) {
        Mouse e = held;
        e.action = action;
        e.button = gesture->button;
        e.col = col;
        e.row = row;
        return e;
    };
    MouseGesture result;
    if (gesture->kind == Gesture::WHEEL) {
        if (arguments != "Up" && arguments != "Down")
            return failed(name, "the wheel turns Up or Down");
        result.events.push_back(
            event(arguments == "Up" ? MouseAction::WHEEL_UP : MouseAction::WHEEL_DOWN, last.col,
                  last.row));
        return result;
    }
    const std::optional<std::vector<int>> numbers = positions(arguments);
    const size_t count = numbers ? numbers->size() : 0;
    const bool drag = gesture->kind == Gesture::DRAG;
    // A list that did not parse counts as 0 numbers and fails here, so numbers holds a value
    // below. A drag takes 4, 6, 8... numbers, the clicks exactly 2.
    if (count % 2 != 0 || count < (drag ? 4u : 2u) || (!drag && count != 2))
        return failed(name, drag ? "needs two or more cells: X1,Y1,X2,Y2..."
                                 : "needs one cell: X,Y (columns and rows from 1)");
    const std::vector<int>& at = *numbers;
    // "Drag:1,1,5,1,5,3" gives a press at 1,1, drags to 5,1 and 5,3, and a release at 5,3. A click
    // skips the loop and is released where it was pressed.
    result.events.push_back(event(MouseAction::PRESS, at[0], at[1]));
    for (size_t i = 2; i < count; i += 2)
        result.events.push_back(event(MouseAction::DRAG, at[i], at[i + 1]));
    result.events.push_back(event(MouseAction::RELEASE, at[count - 2], at[count - 1]));
    if (gesture->kind == Gesture::DOUBLE_CLICK) {
        // A click has made exactly a press and a release by now, so the result is press, release,
        // press marked as double, release.
        Mouse second = result.events[0];
        second.doubleClick = true;
        result.events.push_back(second);
        result.events.push_back(result.events[1]);
    }
    // Reached only on success, so a failed gesture leaves the last cell as it was.
    last = result.events.back();
    return result;
}

}  // namespace platform
