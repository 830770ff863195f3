// SDL mouse events to the editor's mouse events: presses and releases of the three buttons, a
// move to another cell while a button is held, and the wheel, at the text cell under the
// pointer at the window's real scale (any size, full screen, 4:3). Moves within one cell are
// not reported, so a slow drag is one event a cell.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "platform/key.h"
#include "platform/sdl/viewport.h"

namespace platform {

class MouseTranslator {
public:
    // Appends the mouse event the SDL event stands for, if any. Feed every SDL_MOUSEBUTTONDOWN,
    // SDL_MOUSEBUTTONUP, SDL_MOUSEMOTION and SDL_MOUSEWHEEL in order; `held` is SDL's modifier
    // state when it is handled, `mapping` the picture's place in the window.
    void feed(const SDL_Event& event, SDL_Keymod held, const CellMapping& mapping,
              std::deque<Key>& keys);

private:
    void add(MouseAction action, MouseButton button, CellPoint at, SDL_Keymod held,
             std::deque<Key>& keys, bool doubleClick = false);

    std::optional<MouseButton> dragging_;  // the button pressed first, until it comes up
    CellPoint pointer_{1, 1};              // the cell the pointer was last seen on
    CellPoint reported_{};                 // where the last event of the drag was reported
};

}  // namespace platform
