// Mouse events as short texts, for the backends' tables: "press left 10,5", "wheel up 3,4",
// with "+shift", "+ctrl", "+alt" for the keys held and "+double" for a double click's second
// press.
#pragma once

#include <string>

#include "platform/mouse.h"

namespace mouse_description {

inline std::string describeMouse(const platform::Mouse& event) {
    static const char* const ACTIONS[] = {"none", "press",    "release",
                                          "drag", "wheel up", "wheel down"};
    static const char* const BUTTONS[] = {"left", "middle", "right"};
    std::string text = ACTIONS[static_cast<int>(event.action)];
    if (!event.isWheel()) text += std::string(" ") + BUTTONS[static_cast<int>(event.button)];
    text += " " + std::to_string(event.col) + "," + std::to_string(event.row);
    if (event.shift) text += "+shift";
    if (event.ctrl) text += "+ctrl";
    if (event.alt) text += "+alt";
    if (event.doubleClick) text += "+double";
    return text;
}

}  // namespace mouse_description
