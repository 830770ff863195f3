// What a terminal's mouse report means. Both forms (SGR and the older one) carry a button code:
// the button in its two low bits (0 left, 1 middle, 2 right, 3 none or released), 4 for Shift,
// 8 for Alt (Meta), 16 for Ctrl, 32 for a move with the button held and 64 for the wheel (64 up,
// 65 down). key_decoder reads the bytes; this turns the numbers into the event.
#pragma once

#include <optional>

#include "platform/mouse.h"

namespace platform {

// The event of a report with button code `code` at (col, row), 1-based. `released`: the SGR
// form's final "m". `pressed` is the button of the last press, which the older form's release
// (code 3) does not name: a press sets it. Nothing for what the editor takes no event from (a
// move with no button held, the wheel's sideways turns, buttons past the third).
std::optional<Mouse> mouseFromReport(int code, int col, int row, bool released,
                                     MouseButton& pressed);

}  // namespace platform
