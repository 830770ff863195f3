// Keys as the editor sees them: one character (1..255) or an extended key
// (a zero code followed by the keyboard scan code), with the Shift state.
#pragma once

#include <cstdint>

namespace platform {

struct Key {
    uint8_t ch = 0;    // character code 1..255, or 0 for an extended key or no key
    uint8_t scan = 0;  // scan code of an extended key
    bool shift = false;

    bool none() const { return ch == 0 && scan == 0; }
    bool extended() const { return ch == 0 && scan != 0; }
    bool isChar(uint8_t c) const { return ch == c; }
    bool isExtended(uint8_t s) const { return ch == 0 && scan == s; }
};

inline Key charKey(uint8_t c) {
    return Key{c, 0, false};
}
inline Key extendedKey(uint8_t scanCode, bool shift = false) {
    return Key{0, scanCode, shift};
}

constexpr uint8_t KEY_BACKSPACE = 8;
constexpr uint8_t KEY_TAB = 9;
constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_ESC = 27;
constexpr uint8_t KEY_CTRL_C = 3;

namespace scan {
constexpr uint8_t F1 = 59;  // F1..F10 are 59..68
constexpr uint8_t F2 = 60;
constexpr uint8_t F3 = 61;
constexpr uint8_t F4 = 62;
constexpr uint8_t F5 = 63;
constexpr uint8_t F9 = 67;
constexpr uint8_t F10 = 68;
constexpr uint8_t HOME = 71;
constexpr uint8_t UP = 72;
constexpr uint8_t PGUP = 73;
constexpr uint8_t LEFT = 75;
constexpr uint8_t RIGHT = 77;
constexpr uint8_t END = 79;
constexpr uint8_t DOWN = 80;
constexpr uint8_t PGDN = 81;
constexpr uint8_t INS = 82;
constexpr uint8_t DEL = 83;
constexpr uint8_t ALT_UP = 152;
constexpr uint8_t ALT_LEFT = 155;
constexpr uint8_t ALT_RIGHT = 157;
constexpr uint8_t ALT_DOWN = 160;
constexpr uint8_t ALT_T = 20;
constexpr uint8_t ALT_C = 46;
constexpr uint8_t ALT_X = 45;
}  // namespace scan

// Scan code of Alt with a letter (either case), as the PC keyboard reports it; 0 for a non-letter.
uint8_t altLetterScan(char letter);

}  // namespace platform
