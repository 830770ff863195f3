// Text tiles as F4 types them: which text element a character takes from the current colour.
#pragma once

#include <cstdint>

namespace tools {

// The text element typed text takes from the current colour: 46 + its background number
// (blink bit included), or 53 (white on black) for background 0.
uint8_t textElementFor(uint8_t currentColour);

}  // namespace tools
