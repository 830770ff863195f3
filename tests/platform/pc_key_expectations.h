// What a PC keyboard reports for each key alone, with Shift, with Ctrl and with Alt, written out
// by hand from the PC's own tables. The window's translator and the terminal's decoder are both
// held to it: each test sends every press its host can send and expects these codes.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/pc_keyboard.h"

namespace keyboard_expectations {

using platform::Modifiers;
using platform::PcKey;

// A code as the PC reports it: a character, or 0 and a scan code. NOTHING where the PC reports
// no key; TEXT where the character comes from the host's text in its keyboard layout, so that
// no backend is held to a US layout here.
struct Code {
    int ch = 0;
    int scan = 0;
    bool fromText = false;
};
constexpr Code c(int ch) {
    return Code{ch, 0, false};
}
constexpr Code x(int scan) {
    return Code{0, scan, false};
}
constexpr Code NOTHING{};
constexpr Code TEXT{0, 0, true};

struct KeyRow {
    PcKey key;
    const char* name;  // for test names
    Code plain, shift, ctrl, alt;
};

// clang-format off
inline const std::vector<KeyRow> PC_KEYS = {
    {PcKey::A, "A", TEXT, TEXT, c(1),  x(30)}, {PcKey::B, "B", TEXT, TEXT, c(2),  x(48)},
    {PcKey::C, "C", TEXT, TEXT, c(3),  x(46)}, {PcKey::D, "D", TEXT, TEXT, c(4),  x(32)},
    {PcKey::E, "E", TEXT, TEXT, c(5),  x(18)}, {PcKey::F, "F", TEXT, TEXT, c(6),  x(33)},
    {PcKey::G, "G", TEXT, TEXT, c(7),  x(34)}, {PcKey::H, "H", TEXT, TEXT, c(8),  x(35)},
    {PcKey::I, "I", TEXT, TEXT, c(9),  x(23)}, {PcKey::J, "J", TEXT, TEXT, c(10), x(36)},
    {PcKey::K, "K", TEXT, TEXT, c(11), x(37)}, {PcKey::L, "L", TEXT, TEXT, c(12), x(38)},
    {PcKey::M, "M", TEXT, TEXT, c(13), x(50)}, {PcKey::N, "N", TEXT, TEXT, c(14), x(49)},
    {PcKey::O, "O", TEXT, TEXT, c(15), x(24)}, {PcKey::P, "P", TEXT, TEXT, c(16), x(25)},
    {PcKey::Q, "Q", TEXT, TEXT, c(17), x(16)}, {PcKey::R, "R", TEXT, TEXT, c(18), x(19)},
    {PcKey::S, "S", TEXT, TEXT, c(19), x(31)}, {PcKey::T, "T", TEXT, TEXT, c(20), x(20)},
    {PcKey::U, "U", TEXT, TEXT, c(21), x(22)}, {PcKey::V, "V", TEXT, TEXT, c(22), x(47)},
    {PcKey::W, "W", TEXT, TEXT, c(23), x(17)}, {PcKey::X, "X", TEXT, TEXT, c(24), x(45)},
    {PcKey::Y, "Y", TEXT, TEXT, c(25), x(21)}, {PcKey::Z, "Z", TEXT, TEXT, c(26), x(44)},

    {PcKey::DIGIT_1, "1", TEXT, TEXT, NOTHING, x(120)}, {PcKey::DIGIT_2, "2", TEXT, TEXT, x(3),    x(121)},
    {PcKey::DIGIT_3, "3", TEXT, TEXT, NOTHING, x(122)}, {PcKey::DIGIT_4, "4", TEXT, TEXT, NOTHING, x(123)},
    {PcKey::DIGIT_5, "5", TEXT, TEXT, NOTHING, x(124)}, {PcKey::DIGIT_6, "6", TEXT, TEXT, c(30),   x(125)},
    {PcKey::DIGIT_7, "7", TEXT, TEXT, NOTHING, x(126)}, {PcKey::DIGIT_8, "8", TEXT, TEXT, NOTHING, x(127)},
    {PcKey::DIGIT_9, "9", TEXT, TEXT, NOTHING, x(128)}, {PcKey::DIGIT_0, "0", TEXT, TEXT, NOTHING, x(129)},

    {PcKey::MINUS,         "Minus",        TEXT, TEXT, c(31),   x(130)},
    {PcKey::EQUALS,        "Equals",       TEXT, TEXT, NOTHING, x(131)},
    {PcKey::LEFT_BRACKET,  "LeftBracket",  TEXT, TEXT, c(27),   x(26)},
    {PcKey::RIGHT_BRACKET, "RightBracket", TEXT, TEXT, c(29),   x(27)},
    {PcKey::SEMICOLON,     "Semicolon",    TEXT, TEXT, NOTHING, x(39)},
    {PcKey::APOSTROPHE,    "Apostrophe",   TEXT, TEXT, NOTHING, x(40)},
    {PcKey::GRAVE,         "Grave",        TEXT, TEXT, NOTHING, x(41)},
    {PcKey::BACKSLASH,     "Backslash",    TEXT, TEXT, c(28),   x(43)},
    {PcKey::COMMA,         "Comma",        TEXT, TEXT, NOTHING, x(51)},
    {PcKey::PERIOD,        "Period",       TEXT, TEXT, NOTHING, x(52)},
    {PcKey::SLASH,         "Slash",        TEXT, TEXT, NOTHING, x(53)},
    {PcKey::SPACE,         "Space",        TEXT, TEXT, c(' '),  c(' ')},

    {PcKey::ESC,       "Esc",       c(27), c(27),  c(27),  x(1)},
    {PcKey::BACKSPACE, "Backspace", c(8),  c(8),   c(127), x(14)},
    {PcKey::TAB,       "Tab",       c(9),  x(15),  x(148), x(165)},
    {PcKey::ENTER,     "Enter",     c(13), c(13),  c(10),  x(28)},

    {PcKey::F1,  "F1",  x(59),  x(84),  x(94),  x(104)}, {PcKey::F2,  "F2",  x(60),  x(85),  x(95),  x(105)},
    {PcKey::F3,  "F3",  x(61),  x(86),  x(96),  x(106)}, {PcKey::F4,  "F4",  x(62),  x(87),  x(97),  x(107)},
    {PcKey::F5,  "F5",  x(63),  x(88),  x(98),  x(108)}, {PcKey::F6,  "F6",  x(64),  x(89),  x(99),  x(109)},
    {PcKey::F7,  "F7",  x(65),  x(90),  x(100), x(110)}, {PcKey::F8,  "F8",  x(66),  x(91),  x(101), x(111)},
    {PcKey::F9,  "F9",  x(67),  x(92),  x(102), x(112)}, {PcKey::F10, "F10", x(68),  x(93),  x(103), x(113)},
    {PcKey::F11, "F11", x(133), x(135), x(137), x(139)}, {PcKey::F12, "F12", x(134), x(136), x(138), x(140)},

    {PcKey::INS,   "Ins",   x(82), x(82), x(146), x(162)}, {PcKey::DEL,   "Del",   x(83), x(83), x(147), x(163)},
    {PcKey::HOME,  "Home",  x(71), x(71), x(119), x(151)}, {PcKey::END,   "End",   x(79), x(79), x(117), x(159)},
    {PcKey::PGUP,  "PgUp",  x(73), x(73), x(132), x(153)}, {PcKey::PGDN,  "PgDn",  x(81), x(81), x(118), x(161)},
    {PcKey::UP,    "Up",    x(72), x(72), x(141), x(152)}, {PcKey::DOWN,  "Down",  x(80), x(80), x(145), x(160)},
    {PcKey::LEFT,  "Left",  x(75), x(75), x(115), x(155)}, {PcKey::RIGHT, "Right", x(77), x(77), x(116), x(157)},

    {PcKey::KEYPAD_STAR,  "KeypadStar",  TEXT,  TEXT,  x(150), x(55)},
    {PcKey::KEYPAD_MINUS, "KeypadMinus", TEXT,  TEXT,  x(142), x(74)},
    {PcKey::KEYPAD_PLUS,  "KeypadPlus",  TEXT,  TEXT,  x(144), x(78)},
    {PcKey::KEYPAD_SLASH, "KeypadSlash", TEXT,  TEXT,  x(149), x(164)},
    {PcKey::KEYPAD_ENTER, "KeypadEnter", c(13), c(13), c(10),  x(166)},
};
// clang-format on

// One press: a key with one of the four modifier states, and what the PC reports for it.
struct Press {
    PcKey key;
    Modifiers held;
    Code expected;
    std::string name;  // "Shift_F1", "Alt_Minus": a test name
};

inline void PrintTo(const Press& press, std::ostream* out) {
    *out << press.name << " gives ";
    if (press.expected.ch == 0 && press.expected.scan == 0)
        *out << "no key";
    else if (press.expected.ch == 0)
        *out << "scan " << press.expected.scan;
    else
        *out << "char " << press.expected.ch;
}

// Every press of the table whose code does not come from text and which `sends` says the host
// can send. `sends(press)` is true when the host has a way to send the press at all.
template <typename Sends>
std::vector<Press> pressesSentBy(Sends sends) {
    std::vector<Press> presses;
    for (const KeyRow& row : PC_KEYS) {
        const std::pair<Modifiers, Code> states[] = {{Modifiers{}, row.plain},
                                                     {Modifiers{true, false, false}, row.shift},
                                                     {Modifiers{false, true, false}, row.ctrl},
                                                     {Modifiers{false, false, true}, row.alt}};
        const char* prefixes[] = {"", "Shift_", "Ctrl_", "Alt_"};
        for (int i = 0; i < 4; ++i) {
            if (states[i].second.fromText) continue;
            Press press{row.key, states[i].first, states[i].second,
                        std::string(prefixes[i]) + row.name};
            if (sends(press)) presses.push_back(press);
        }
    }
    return presses;
}

inline std::string pressName(const testing::TestParamInfo<Press>& info) {
    return info.param.name;
}

}  // namespace keyboard_expectations
