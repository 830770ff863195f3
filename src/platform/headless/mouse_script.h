// The mouse in key scripts: `<Click:X,Y>`, `<RightClick:X,Y>`, `<DoubleClick:X,Y>`,
// `<Drag:X1,Y1,X2,Y2...>` (pressed at the first cell, moved to each next one, released at the
// last), `<RightDrag:...>`, `<Wheel:Up>` and `<Wheel:Down>`, in screen columns and rows from 1;
// `Shift+`, `Ctrl+` or `Alt+` before a name holds that key through the whole gesture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse.h"

namespace platform {

struct MouseGesture {
    std::vector<Mouse> events;  // one step of the script each
    std::string error;          // empty when the name was understood
};

// The events a key name stands for; nothing when the name is no mouse name. `last` is where the
// mouse last was (the wheel turns there) and becomes where the gesture leaves it.
std::optional<MouseGesture> mouseGesture(std::string_view name, Mouse& last);

}  // namespace platform
