// The box shown while a world file is read or written: a text and a 40-character bar.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace world {

inline constexpr std::string_view LOADING_TEXT = "Please wait, loading file...";
inline constexpr std::string_view SAVING_TEXT = "Please wait, saving file...";

// Draws the box with `fraction` (0..1) of the bar filled on the work page and shows it on
// the display at once (Machine::showProgress).
void drawProgressBox(platform::Machine& m, std::string_view text, double fraction);

}  // namespace world
