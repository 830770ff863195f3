// The box shown while a world file is read or written: a text and a 40-character bar.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace world {

inline constexpr std::string_view LOADING_TEXT = "Please wait, loading file...";
inline constexpr std::string_view SAVING_TEXT = "Please wait, saving file...";

// The box of one load or save. Each step draws it on the work page and shows it on the display
// at once (Machine::showProgress), but only when its bar looks different from the last step's:
// a world of 201 boards takes 201 steps, and the bar has 40 cells.
class ProgressBox {
public:
    ProgressBox(platform::Machine& m, std::string_view text) : m_(m), text_(text) {}
    // `fraction` (0..1) of the bar filled.
    void step(double fraction);

private:
    platform::Machine& m_;
    std::string_view text_;
    int filled_ = -1;  // cells of the bar shown; none before the first step
};

}  // namespace world
