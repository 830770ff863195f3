// Keys as the editor sees them: one character (1..255) or an extended key
// (a zero code followed by the keyboard scan code), with the Shift state. The key stream also
// carries the mouse: a Key that holds a mouse event and no key.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/mouse.h"

namespace platform {

struct Key {
    uint8_t ch = 0;    // character code 1..255, or 0 for an extended key or no key
    uint8_t scan = 0;  // scan code of an extended key
    bool shift = false;
    // Part of a paste, not typed: only a loop that takes text sees it (see TextInput).
    bool pasted = false;
    // A mouse event in place of a key (mouse.h); no key is pressed then, so none() holds and a
    // loop that reads no mouse passes it by as it passes by no key.
    Mouse mouse{};

    // No key pressed: nothing came, or a mouse event.
    bool none() const { return ch == 0 && scan == 0; }
    bool isMouse() const { return mouse.action != MouseAction::NONE; }
    bool extended() const { return ch == 0 && scan != 0; }
    bool isChar(uint8_t c) const { return ch == c; }
    bool isExtended(uint8_t s) const { return ch == 0 && scan == s; }
    // The end of a paste (see PASTE_END).
    bool endsPaste() const { return pasted && none(); }
};

// Sent after the last key of a paste, so that a loop that takes a paste whole knows when it
// has it all. It has no code: every other loop, a text field too, takes it for no key.
constexpr Key PASTE_END{0, 0, false, true};

inline Key charKey(uint8_t c) {
    return Key{c, 0, false};
}
inline Key extendedKey(uint8_t scanCode, bool shift = false) {
    return Key{0, scanCode, shift};
}
inline Key mouseKey(const Mouse& event) {
    return Key{0, 0, false, false, event};
}

constexpr uint8_t KEY_BACKSPACE = 8;
constexpr uint8_t KEY_TAB = 9;
constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_ESC = 27;
constexpr uint8_t KEY_CTRL_C = 3;
constexpr uint8_t KEY_CTRL_V = 22;
constexpr uint8_t KEY_CTRL_Y = 25;
constexpr uint8_t KEY_CTRL_Z = 26;

// The question asked before the editor ends, wherever it is asked (the board, the terminal's
// request to grow).
inline constexpr std::string_view QUIT_QUESTION = "Are you sure? (Y/N)";

// The answer a key gives to a yes-or-no question: Y, Space or Enter say yes, N or Esc no; any
// other key (an extended one too) says nothing.
inline std::optional<bool> yesNoAnswer(const Key& key) {
    switch (key.ch) {
        case 'Y':
        case 'y':
        case ' ':
        case KEY_ENTER: return true;
        case 'N':
        case 'n':
        case KEY_ESC: return false;
        default: return std::nullopt;
    }
}

// The scan codes of the extended keys, as the PC's keyboard BIOS reports them.
// pc_keyboard.h says which key and modifiers give each one.
namespace scan {

constexpr uint8_t F1 = 59;
constexpr uint8_t F2 = 60;
constexpr uint8_t F3 = 61;
constexpr uint8_t F4 = 62;
constexpr uint8_t F5 = 63;
constexpr uint8_t F6 = 64;
constexpr uint8_t F7 = 65;
constexpr uint8_t F8 = 66;
constexpr uint8_t F9 = 67;
constexpr uint8_t F10 = 68;
constexpr uint8_t F11 = 133;
constexpr uint8_t F12 = 134;

constexpr uint8_t SHIFT_F1 = 84;
constexpr uint8_t SHIFT_F2 = 85;
constexpr uint8_t SHIFT_F3 = 86;
constexpr uint8_t SHIFT_F4 = 87;
constexpr uint8_t SHIFT_F5 = 88;
constexpr uint8_t SHIFT_F6 = 89;
constexpr uint8_t SHIFT_F7 = 90;
constexpr uint8_t SHIFT_F8 = 91;
constexpr uint8_t SHIFT_F9 = 92;
constexpr uint8_t SHIFT_F10 = 93;
constexpr uint8_t SHIFT_F11 = 135;
constexpr uint8_t SHIFT_F12 = 136;

constexpr uint8_t CTRL_F1 = 94;
constexpr uint8_t CTRL_F2 = 95;
constexpr uint8_t CTRL_F3 = 96;
constexpr uint8_t CTRL_F4 = 97;
constexpr uint8_t CTRL_F5 = 98;
constexpr uint8_t CTRL_F6 = 99;
constexpr uint8_t CTRL_F7 = 100;
constexpr uint8_t CTRL_F8 = 101;
constexpr uint8_t CTRL_F9 = 102;
constexpr uint8_t CTRL_F10 = 103;
constexpr uint8_t CTRL_F11 = 137;
constexpr uint8_t CTRL_F12 = 138;

constexpr uint8_t ALT_F1 = 104;
constexpr uint8_t ALT_F2 = 105;
constexpr uint8_t ALT_F3 = 106;
constexpr uint8_t ALT_F4 = 107;
constexpr uint8_t ALT_F5 = 108;
constexpr uint8_t ALT_F6 = 109;
constexpr uint8_t ALT_F7 = 110;
constexpr uint8_t ALT_F8 = 111;
constexpr uint8_t ALT_F9 = 112;
constexpr uint8_t ALT_F10 = 113;
constexpr uint8_t ALT_F11 = 139;
constexpr uint8_t ALT_F12 = 140;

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

constexpr uint8_t CTRL_LEFT = 115;
constexpr uint8_t CTRL_RIGHT = 116;
constexpr uint8_t CTRL_END = 117;
constexpr uint8_t CTRL_PGDN = 118;
constexpr uint8_t CTRL_HOME = 119;
constexpr uint8_t CTRL_PGUP = 132;
constexpr uint8_t CTRL_UP = 141;
constexpr uint8_t CTRL_DOWN = 145;
constexpr uint8_t CTRL_INS = 146;
constexpr uint8_t CTRL_DEL = 147;

constexpr uint8_t ALT_HOME = 151;
constexpr uint8_t ALT_UP = 152;
constexpr uint8_t ALT_PGUP = 153;
constexpr uint8_t ALT_LEFT = 155;
constexpr uint8_t ALT_RIGHT = 157;
constexpr uint8_t ALT_END = 159;
constexpr uint8_t ALT_DOWN = 160;
constexpr uint8_t ALT_PGDN = 161;
constexpr uint8_t ALT_INS = 162;
constexpr uint8_t ALT_DEL = 163;

constexpr uint8_t ALT_ESC = 1;
constexpr uint8_t CTRL_2 = 3;  // Ctrl+2 is the NUL character, reported as 0 + 3
constexpr uint8_t ALT_BACKSPACE = 14;
constexpr uint8_t SHIFT_TAB = 15;
constexpr uint8_t ALT_ENTER = 28;
constexpr uint8_t CTRL_TAB = 148;
constexpr uint8_t ALT_TAB = 165;

// Alt with a letter: the letter key's own scan code.
constexpr uint8_t ALT_Q = 16;
constexpr uint8_t ALT_W = 17;
constexpr uint8_t ALT_E = 18;
constexpr uint8_t ALT_R = 19;
constexpr uint8_t ALT_T = 20;
constexpr uint8_t ALT_Y = 21;
constexpr uint8_t ALT_U = 22;
constexpr uint8_t ALT_I = 23;
constexpr uint8_t ALT_O = 24;
constexpr uint8_t ALT_P = 25;
constexpr uint8_t ALT_A = 30;
constexpr uint8_t ALT_S = 31;
constexpr uint8_t ALT_D = 32;
constexpr uint8_t ALT_F = 33;
constexpr uint8_t ALT_G = 34;
constexpr uint8_t ALT_H = 35;
constexpr uint8_t ALT_J = 36;
constexpr uint8_t ALT_K = 37;
constexpr uint8_t ALT_L = 38;
constexpr uint8_t ALT_Z = 44;
constexpr uint8_t ALT_X = 45;
constexpr uint8_t ALT_C = 46;
constexpr uint8_t ALT_V = 47;
constexpr uint8_t ALT_B = 48;
constexpr uint8_t ALT_N = 49;
constexpr uint8_t ALT_M = 50;

// Alt with the keys of the digit row: 1..9, 0, minus and equals are 120..131.
constexpr uint8_t ALT_1 = 120;
constexpr uint8_t ALT_2 = 121;
constexpr uint8_t ALT_3 = 122;
constexpr uint8_t ALT_4 = 123;
constexpr uint8_t ALT_5 = 124;
constexpr uint8_t ALT_6 = 125;
constexpr uint8_t ALT_7 = 126;
constexpr uint8_t ALT_8 = 127;
constexpr uint8_t ALT_9 = 128;
constexpr uint8_t ALT_0 = 129;
constexpr uint8_t ALT_MINUS = 130;
constexpr uint8_t ALT_EQUALS = 131;

// Alt with punctuation: the key's own scan code.
constexpr uint8_t ALT_LEFT_BRACKET = 26;
constexpr uint8_t ALT_RIGHT_BRACKET = 27;
constexpr uint8_t ALT_SEMICOLON = 39;
constexpr uint8_t ALT_APOSTROPHE = 40;
constexpr uint8_t ALT_GRAVE = 41;
constexpr uint8_t ALT_BACKSLASH = 43;
constexpr uint8_t ALT_COMMA = 51;
constexpr uint8_t ALT_PERIOD = 52;
constexpr uint8_t ALT_SLASH = 53;

// The keypad's operators and Enter.
constexpr uint8_t ALT_KEYPAD_STAR = 55;
constexpr uint8_t ALT_KEYPAD_MINUS = 74;
constexpr uint8_t ALT_KEYPAD_PLUS = 78;
constexpr uint8_t CTRL_KEYPAD_MINUS = 142;
constexpr uint8_t CTRL_KEYPAD_PLUS = 144;
constexpr uint8_t CTRL_KEYPAD_SLASH = 149;
constexpr uint8_t CTRL_KEYPAD_STAR = 150;
constexpr uint8_t ALT_KEYPAD_SLASH = 164;
constexpr uint8_t ALT_KEYPAD_ENTER = 166;

}  // namespace scan

}  // namespace platform
