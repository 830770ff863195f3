// The PC keyboard as its BIOS reports it: for every key the code it gives alone, with Shift,
// with Ctrl and with Alt (a character, or 0 + scan code). The window and the terminal turn
// their host's key events into a PcKey and the modifiers held, and take the code from here,
// so that a key means the same on every backend.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/key.h"

namespace platform {

// The keys, in groups that run in order: A..Z, DIGIT_0..DIGIT_9, F1..F12.
// clang-format off
enum class PcKey : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
    MINUS, EQUALS, LEFT_BRACKET, RIGHT_BRACKET, SEMICOLON, APOSTROPHE, GRAVE, BACKSLASH,
    COMMA, PERIOD, SLASH, SPACE,
    ESC, BACKSPACE, TAB, ENTER,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    INS, DEL, HOME, END, PGUP, PGDN, UP, DOWN, LEFT, RIGHT,
    KEYPAD_STAR, KEYPAD_MINUS, KEYPAD_PLUS, KEYPAD_SLASH, KEYPAD_ENTER,
};
// clang-format on
constexpr int PC_KEY_COUNT = static_cast<int>(PcKey::KEYPAD_ENTER) + 1;

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// What one key reports alone, with Shift, with Ctrl and with Alt; no key (Key{}) where the
// PC reports nothing (Ctrl+1, say). The Shift flag is not part of the codes.
struct PcKeyCodes {
    Key plain;
    Key shift;
    Key ctrl;
    Key alt;
};

const PcKeyCodes& pcKeyCodes(PcKey key);

// What the PC reports for `key` pressed with `held`: Alt is looked at first, then Ctrl, then
// Shift, as the BIOS does (Ctrl+Shift+F1 is Ctrl+F1). The Shift flag is set whenever Shift is
// held. No key where the PC reports nothing.
Key pcKeyPress(PcKey key, Modifiers held);

// True for the keys that type a character alone and with Shift (letters, digits, punctuation,
// Space, the keypad's operators). Those characters belong to the keyboard layout and come from
// the host's text; only their Ctrl and Alt codes come from this table.
bool typesText(PcKey key);

// The key that types `ch` without Shift on a US keyboard (letters in either case, digits,
// punctuation, Space); nothing for other characters.
std::optional<PcKey> keyTyping(char ch);

// F1..F12 by number; nothing outside 1..12.
std::optional<PcKey> functionKey(int number);

}  // namespace platform
