// The character and colour pickers: a grid of 32 × 8 cells, one per character code or
// text attribute, with a frame around the selected cell.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace dialogs {

// Returns the chosen character code; `current` unchanged on Esc. A typed key jumps to
// its own code (an extended key to code 0).
uint8_t pickCharacter(platform::Machine& m, uint8_t current);

// Returns the chosen attribute (foreground 0..31 across, background 0..7 down);
// `current` unchanged on Esc.
uint8_t pickColour(platform::Machine& m, uint8_t current);

}  // namespace dialogs
