// The fade tool's pattern choice: Left and Right choose the pattern, Up and Down the random
// factor (the density for Speckle), with a preview of the pattern in the current colour.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/machine.h"
#include "tools/board_edits/fade_patterns.h"

namespace tools {

constexpr int SPECKLE = 0;

struct FadeChoice {
    int pattern;  // 0 Speckle, 1..n the library's patterns
    int factor;   // the random factor 0..9, or Speckle's density 0..64
    bool operator==(const FadeChoice&) const = default;
};

// Runs the dialog over the work page. Nothing when the user leaves with Esc. A pattern
// number the library does not hold cannot be chosen.
std::optional<FadeChoice> chooseFade(platform::Machine& m, const FadeLibrary& library,
                                     uint8_t currentColour);

}  // namespace tools
