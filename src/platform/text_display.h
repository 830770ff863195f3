// A cell's attribute and the text cursor as a text-mode display shows them. The window and
// the terminal draw from these, so both read an attribute and place the cursor alike.
#pragma once

#include <cstdint>

namespace platform {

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
