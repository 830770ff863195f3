// What a text-mode display shows: pages of 80 × 25 cells (a character and its attribute), the
// text cursor, and glyphs of 14 scan lines. The window and the terminal draw from these, so
// both read an attribute and place the cursor alike; code that only computes cells (the
// renderer's rules, the colouring, a picture) needs nothing more of the machine.
#pragma once

#include <array>
#include <cstdint>

#include "platform/int_indexed.h"

namespace platform {

constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_COLS = 80;
constexpr int PAGE_CELLS = SCREEN_ROWS * SCREEN_COLS;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};
using Page = IntIndexed<Cell, PAGE_CELLS>;

constexpr int GLYPH_HEIGHT = 14;
constexpr int GLYPH_COUNT = 256;
constexpr int FONT_BYTES = GLYPH_HEIGHT * GLYPH_COUNT;
using FontBytes = IntIndexed<uint8_t, FONT_BYTES>;

// Scan lines 0..13 of a character cell covered by the text cursor.
struct CursorShape {
    int top = 12;
    int bottom = 13;
    bool operator==(const CursorShape&) const = default;
};

// The text cursor a display shows: where the printer stands, in its shape. A display that
// blinks the cursor itself clears `visible` in the dark half of the blink.
struct TextCursor {
    bool visible = false;
    int row = 1;  // 1-based
    int col = 1;
    CursorShape shape{};
    bool operator==(const TextCursor&) const = default;
};

// An attribute byte: foreground colour in bits 0..3, background in bits 4..6, bit 7 blinks.
inline int foregroundColour(uint8_t attr) {
    return attr & 0x0F;
}
inline int backgroundColour(uint8_t attr) {
    return (attr >> 4) & 0x07;
}
inline bool blinks(uint8_t attr) {
    return (attr & 0x80) != 0;
}

}  // namespace platform
