// The page's keyboard events become the keys the PC reports: text in the user's layout, every
// other key by its place with Shift, Ctrl and Alt, the keypad by Num Lock.
#include "platform/web/events/dom_keys.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/pc_keyboard.h"

namespace {

using platform::DomKeyEvent;
using platform::Key;
namespace scan = platform::scan;

// Bits that are joined in KeyCase::held: CTRL | ALT | ALT_GRAPH is 2 + 4 + 8 = 14.
enum Held : int { NONE = 0, SHIFT = 1, CTRL = 2, ALT = 4, ALT_GRAPH = 8 };

// One key press and the PC key it must become. The code names the key's place on the keyboard, the
// key text what the layout makes of it. An expected Key{} means that the press gives no key.
struct KeyCase {
    const char* name;
    const char* code;
    const char* key;
    int held;
    Key expected;
};

// GoogleTest finds this function by the argument's namespace and prints the case's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Works on its own copy and returns it, so it can wrap a charKey call inside the tables below.
Key shifted(Key key) {
    key.shift = true;
    return key;
}

class DomKeys : public ::testing::TestWithParam<KeyCase> {};

// Compares the key field by field, so that a failure names the part that differs.
TEST_P(DomKeys, GiveThePcsCode) {
    const KeyCase& c = GetParam();
    // The last four values are all bool, so two of them swapped would still compile; their order
    // must follow the fields of DomKeyEvent.
    const DomKeyEvent event{c.code,
                            c.key,
                            (c.held & SHIFT) != 0,
                            (c.held & CTRL) != 0,
                            (c.held & ALT) != 0,
                            (c.held & ALT_GRAPH) != 0};
    const Key key = platform::domKeyPress(event);
    EXPECT_EQ(key.ch, c.expected.ch);
    EXPECT_EQ(key.scan, c.expected.scan);
    EXPECT_EQ(key.shift, c.expected.shift);
    // A typed key must not carry the mark of pasted text, and this holds for presses that give no
    // key as well.
    EXPECT_FALSE(key.pasted);
}

// Text goes by the character, not the place. The accented e is 130 in code page 437, while the
// euro sign is not in it and gives no key. The heart has code 3 there, which is also Ctrl+C, so it
// must not come through as a character. AltGraph arrives with Ctrl and Alt held, yet types its
// "@". An on-screen keyboard leaves the code empty, and the key text alone decides.
INSTANTIATE_TEST_SUITE_P(
    Typing, DomKeys,
    ::testing::Values(
        KeyCase{"Letter", "KeyA", "a", NONE, platform::charKey('a')},
        KeyCase{"ShiftedLetter", "KeyA", "A", SHIFT, shifted(platform::charKey('A'))},
        KeyCase{"ShiftedDigitTypesItsSign", "Digit1", "!", SHIFT, shifted(platform::charKey('!'))},
        KeyCase{"Space", "Space", " ", NONE, platform::charKey(' ')},
        KeyCase{"LayoutsOwnLetterInCodePage437", "KeyE", "\xC3\xA9", NONE, platform::charKey(130)},
        KeyCase{"CharacterCodePage437Lacks", "Digit4", "\xE2\x82\xAC", NONE, Key{}},
        KeyCase{"PictureCharacterIsNoControlKey", "KeyQ", "\xE2\x99\xA5", NONE, Key{}},
        KeyCase{"AltGraphTypesTheLayoutsCharacter", "KeyQ", "@", CTRL | ALT | ALT_GRAPH,
                platform::charKey('@')},
        KeyCase{"NumpadDigitWithNumLock", "Numpad8", "8", NONE, platform::charKey('8')},
        KeyCase{"KeyOfAnOnScreenKeyboard", "", "a", NONE, platform::charKey('a')}),
    [](const auto& info) { return std::string(info.param.name); });

// Alt goes by place, so the dagger that Option+T types on a Mac is still Alt+T. Ctrl goes by the
// layout's letter: "z" on the KeyY place gives 26, the place of Z in the alphabet. A Cyrillic
// letter has no such number, so the place KeyT decides and gives 20. With Num Lock off the
// keypad's key text is "ArrowUp" or "Delete", and that is the key expected.
INSTANTIATE_TEST_SUITE_P(
    Commands, DomKeys,
    ::testing::Values(
        KeyCase{"AltLetter", "KeyT", "t", ALT, platform::extendedKey(scan::ALT_T)},
        KeyCase{"OptionLetterOnAMac", "KeyT", "\xE2\x80\xA0", ALT,
                platform::extendedKey(scan::ALT_T)},
        KeyCase{"CtrlLetterAsTheLayoutMarksIt", "KeyY", "z", CTRL, platform::charKey(26)},
        KeyCase{"CtrlLetterOfALayoutWithoutLatinLetters", "KeyT", "\xD0\xB5", CTRL,
                platform::charKey(20)},
        KeyCase{"AltShiftedDigit", "Digit1", "!", ALT | SHIFT,
                platform::extendedKey(scan::ALT_1, true)},
        KeyCase{"F1", "F1", "F1", NONE, platform::extendedKey(scan::F1)},
        KeyCase{"ShiftF1", "F1", "F1", SHIFT, platform::extendedKey(scan::SHIFT_F1, true)},
        KeyCase{"CtrlF1", "F1", "F1", CTRL, platform::extendedKey(scan::CTRL_F1)},
        KeyCase{"AltF1", "F1", "F1", ALT, platform::extendedKey(scan::ALT_F1)},
        KeyCase{"F12", "F12", "F12", NONE, platform::extendedKey(scan::F12)},
        KeyCase{"F13IsNoPcKey", "F13", "F13", NONE, Key{}},
        KeyCase{"Arrow", "ArrowUp", "ArrowUp", NONE, platform::extendedKey(scan::UP)},
        KeyCase{"ShiftArrow", "ArrowUp", "ArrowUp", SHIFT, platform::extendedKey(scan::UP, true)},
        KeyCase{"CtrlArrow", "ArrowUp", "ArrowUp", CTRL, platform::extendedKey(scan::CTRL_UP)},
        KeyCase{"AltArrow", "ArrowUp", "ArrowUp", ALT, platform::extendedKey(scan::ALT_UP)},
        KeyCase{"NumpadWithoutNumLock", "Numpad8", "ArrowUp", NONE,
                platform::extendedKey(scan::UP)},
        KeyCase{"NumpadPointWithoutNumLock", "NumpadDecimal", "Delete", NONE,
                platform::extendedKey(scan::DEL)},
        KeyCase{"NumpadMiddleWithoutNumLock", "Numpad5", "Clear", NONE, Key{}},
        KeyCase{"Enter", "Enter", "Enter", NONE, platform::charKey(platform::KEY_ENTER)},
        KeyCase{"AltNumpadEnter", "NumpadEnter", "Enter", ALT,
                platform::extendedKey(scan::ALT_KEYPAD_ENTER)},
        KeyCase{"CtrlNumpadPlus", "NumpadAdd", "+", CTRL,
                platform::extendedKey(scan::CTRL_KEYPAD_PLUS)},
        KeyCase{"Escape", "Escape", "Escape", NONE, platform::charKey(platform::KEY_ESC)},
        KeyCase{"Backspace", "Backspace", "Backspace", NONE,
                platform::charKey(platform::KEY_BACKSPACE)},
        KeyCase{"ShiftTab", "Tab", "Tab", SHIFT, platform::extendedKey(scan::SHIFT_TAB, true)},
        KeyCase{"EnterOfAnOnScreenKeyboard", "", "Enter", NONE,
                platform::charKey(platform::KEY_ENTER)}),
    [](const auto& info) { return std::string(info.param.name); });

// A modifier alone, a dead key still waiting for its letter and a key the PC has no code for must
// all come out as the empty Key. The lambda makes the case names part of the test names, so they
// may hold only letters and digits and must differ within a suite.
INSTANTIATE_TEST_SUITE_P(
    Nothing, DomKeys,
    ::testing::Values(KeyCase{"ShiftAlone", "ShiftLeft", "Shift", SHIFT, Key{}},
                      KeyCase{"AltAlone", "AltLeft", "Alt", ALT, Key{}},
                      KeyCase{"DeadKey", "BracketLeft", "Dead", NONE, Key{}},
                      KeyCase{"KeyWithoutAPcCode", "ContextMenu", "ContextMenu", NONE, Key{}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
