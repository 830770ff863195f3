/*
 * Turns SDL mouse events into the editor's mouse keys and appends them to the caller's queue.
 * feed() maps a button or motion event to a text cell and decides whether there is something to
 * report; add() packs the result with the modifiers into one key. dragging_, pointer_ and
 * reported_ carry a drag from one event to the next, so events must arrive in SDL's order.
 */
#include "platform/sdl/mouse_translator.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

std::optional<MouseButton> buttonOf(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MouseButton::LEFT;
        case SDL_BUTTON_MIDDLE: return MouseButton::MIDDLE;
        case SDL_BUTTON_RIGHT: return MouseButton::RIGHT;
        default: return std::nullopt;  // the side buttons
    }
}

Uint32 maskOf(MouseButton button) {
    switch (button) {
        case MouseButton::LEFT: return SDL_BUTTON_LMASK;
        case MouseButton::MIDDLE: return SDL_BUTTON_MMASK;
        case MouseButton::RIGHT: return SDL_BUTTON_RMASK;
    }
    return 0;
}

// A fast turn of the wheel reports several notches at once; more than this is a flick.
constexpr int MOST_NOTCHES = 5;

}  // namespace

void MouseTranslator::add(MouseAction action, MouseButton button, CellPoint at, SDL_Keymod held,
                          std::deque<Key>& keys, bool doubleClick) {
    Mouse event;
    event.action = action;
    event.button = button;
    event.col = at.col;
    event.row = at.row;
    event.shift = (held & KMOD_SHIFT) != 0;
    event.ctrl = (held & KMOD_CTRL) != 0;
    event.alt = (held & KMOD_ALT) != 0;
    event.doubleClick = doubleClick;
    keys.push_back(mouseKey(event));
}

void MouseTranslator::feed(const SDL_Event& event, SDL_Keymod held, const CellMapping& mapping,
                           std::deque<Key>& keys) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            pointer_ = cellAtPoint(mapping, event.button.x, event.button.y);
            const std::optional<MouseButton> button = buttonOf(event.button.button);
            // A side button yields no key, though pointer_ has already moved to its cell.
            if (!button) return;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A second button pressed during a drag is reported as a press but does not take
                // the drag over.
                if (!dragging_) dragging_ = *button;
                // The press counts as reported, so motion inside its cell adds no drag.
                reported_ = pointer_;
                // SDL counts on past two (a triple click is 3): clicks pair off.
                const bool second = event.button.clicks >= 2 && event.button.clicks % 2 == 0;
                add(MouseAction::PRESS, *button, pointer_, held, keys, second);
            } else {
                if (dragging_ == *button) dragging_.reset();
                add(MouseAction::RELEASE, *button, pointer_, held, keys);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            pointer_ = cellAtPoint(mapping, event.motion.x, event.motion.y);
            // A button let go where the window did not see it left no release: the state says
            // so, and the drag ends where the pointer is.
            if (dragging_ && !(event.motion.state & maskOf(*dragging_))) {
                // The release goes out before the reset because it still needs the button held in
                // dragging_.
                add(MouseAction::RELEASE, *dragging_, pointer_, held, keys);
                dragging_.reset();
            }
            if (!dragging_ || pointer_ == reported_) return;
            reported_ = pointer_;
            add(MouseAction::DRAG, *dragging_, pointer_, held, keys);
            return;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Zero vertical notches falls to WHEEL_DOWN here, but the loop then runs no times.
            const MouseAction turn = notches > 0 ? MouseAction::WHEEL_UP : MouseAction::WHEEL_DOWN;
            // Eight notches down (-8) add five WHEEL_DOWN keys at pointer_, the cell of the last
            // button or motion event.
            for (int i = 0; i < std::min(std::abs(notches), MOST_NOTCHES); ++i)
                add(turn, MouseButton::LEFT, pointer_, held, keys);
            return;
        }
        default: return;
    }
}

}  // namespace platform
