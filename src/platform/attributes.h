// Text attributes: 16 × background + foreground, bit 7 the blink bit. Dialogs speak of
// foreground numbers 0..31 (16..31 blinking) and background numbers 0..7.
#pragma once

#include <cstdint>

namespace platform {

enum Colour : uint8_t {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6,
    LIGHT_GREY = 7,
    DARK_GREY = 8,
    LIGHT_BLUE = 9,
    LIGHT_GREEN = 10,
    LIGHT_CYAN = 11,
    LIGHT_RED = 12,
    LIGHT_MAGENTA = 13,
    YELLOW = 14,
    WHITE = 15,
};

// A plain attribute of a text colour on a background colour (0..15 each, no blink rule).
constexpr uint8_t onColour(int foreground, int background) {
    return static_cast<uint8_t>(background * 16 + foreground);
}

uint8_t makeAttribute(int foreground, int background);  // foreground 0..31, background 0..7
int foregroundOf(uint8_t attribute);                    // 0..31
int backgroundOf(uint8_t attribute);                    // 0..7

}  // namespace platform
