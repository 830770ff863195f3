// SDL keyboard events to the editor's keys, fed as the window system sends them.
#include "platform/sdl/key_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Key;
using platform::KeyTranslator;
using platform::WindowCommand;

SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event letter(char c, Uint16 mod = KMOD_NONE) {
    return keyDown(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), c, mod);
}

SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

Key ch(int code, bool shift = false) {
    return Key{static_cast<uint8_t>(code), 0, shift};
}
Key ext(int scan, bool shift = false) {
    return Key{0, static_cast<uint8_t>(scan), shift};
}

struct KeyCase {
    const char* name;
    std::vector<SDL_Event> events;  // one batch, as one pump delivers it
    std::vector<Key> keys;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys)
        text += "(" + std::to_string(key.ch) + "," + std::to_string(key.scan) +
                (key.shift ? ",shift) " : ") ");
    return text;
}

std::vector<Key> translate(const std::vector<SDL_Event>& events) {
    KeyTranslator translator;
    std::deque<Key> keys;
    for (const SDL_Event& event : events) translator.feed(event, keys);
    translator.flush(keys);
    return {keys.begin(), keys.end()};
}

class KeyTranslatorTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslatorTest, GivesTheEditorsKeys) {
    const KeyCase& c = GetParam();
    const std::vector<Key> keys = translate(c.events);
    EXPECT_EQ(describe(keys), describe(c.keys));
}

constexpr Uint16 SHIFT = KMOD_LSHIFT;
constexpr Uint16 CTRL = KMOD_LCTRL;
constexpr Uint16 ALT = KMOD_LALT;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslatorTest,
    testing::Values(
        // Control characters come from the key alone; SDL sends no text for them.
        KeyCase{"Enter", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, {ch(13)}},
        KeyCase{"KeypadEnter", {keyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, {ch(13)}},
        KeyCase{"Esc", {keyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, {ch(27)}},
        KeyCase{"Backspace", {keyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, {ch(8)}},
        KeyCase{"Tab", {keyDown(SDL_SCANCODE_TAB, SDLK_TAB)}, {ch(9)}},
        KeyCase{"ShiftTab", {keyDown(SDL_SCANCODE_TAB, SDLK_TAB, SHIFT)}, {ext(15, true)}},
        KeyCase{"CtrlA", {letter('a', CTRL)}, {ch(1)}},
        KeyCase{"CtrlC", {letter('c', CTRL)}, {ch(3)}},
        KeyCase{"CtrlY", {letter('y', CTRL)}, {ch(25)}},
        KeyCase{"CtrlZ", {letter('z', CTRL)}, {ch(26)}},
        // Printable characters come from text input, in code page 437.
        KeyCase{"Letter", {letter('a'), text("a")}, {ch('a')}},
        KeyCase{"ShiftedLetter", {letter('a', SHIFT), text("A")}, {ch('A', true)}},
        KeyCase{"Space", {keyDown(SDL_SCANCODE_SPACE, SDLK_SPACE), text(" ")}, {ch(' ')}},
        KeyCase{"AccentedLetter", {text("\xC3\xA9")}, {ch(130)}},            // é
        KeyCase{"PoundSign", {text("\xC2\xA3")}, {ch(156)}},                 // £
        KeyCase{"CharacterOutsideTheCodePage", {text("\xE2\x82\xAC")}, {}},  // €
        // A pasted picture character is not the control key of its code ("♥" is not Ctrl+C).
        KeyCase{"PictureCharacter", {text("\xE2\x99\xA5")}, {}},
        KeyCase{"SeveralCharactersAtOnce", {text("ab")}, {ch('a'), ch('b')}},
        // Extended keys: the PC's scan codes.
        KeyCase{"Arrows",
                {keyDown(SDL_SCANCODE_UP), keyDown(SDL_SCANCODE_DOWN), keyDown(SDL_SCANCODE_LEFT),
                 keyDown(SDL_SCANCODE_RIGHT)},
                {ext(72), ext(80), ext(75), ext(77)}},
        KeyCase{
            "ShiftArrows",
            {keyDown(SDL_SCANCODE_UP, SDLK_UP, SHIFT), keyDown(SDL_SCANCODE_LEFT, 0, KMOD_RSHIFT)},
            {ext(72, true), ext(75, true)}},
        KeyCase{"AltArrows",
                {keyDown(SDL_SCANCODE_UP, 0, ALT), keyDown(SDL_SCANCODE_DOWN, 0, ALT),
                 keyDown(SDL_SCANCODE_LEFT, 0, ALT), keyDown(SDL_SCANCODE_RIGHT, 0, ALT)},
                {ext(152), ext(160), ext(155), ext(157)}},
        KeyCase{"NavigationKeys",
                {keyDown(SDL_SCANCODE_HOME), keyDown(SDL_SCANCODE_END),
                 keyDown(SDL_SCANCODE_PAGEUP), keyDown(SDL_SCANCODE_PAGEDOWN),
                 keyDown(SDL_SCANCODE_INSERT), keyDown(SDL_SCANCODE_DELETE)},
                {ext(71), ext(79), ext(73), ext(81), ext(82), ext(83)}},
        KeyCase{"FunctionKeys",
                {keyDown(SDL_SCANCODE_F1), keyDown(SDL_SCANCODE_F5), keyDown(SDL_SCANCODE_F10)},
                {ext(59), ext(63), ext(68)}},
        KeyCase{"ShiftF1IsItsOwnKey", {keyDown(SDL_SCANCODE_F1, 0, SHIFT)}, {ext(84, true)}},
        KeyCase{"KeypadWithoutNumLockNavigates",
                {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8), keyDown(SDL_SCANCODE_KP_3, SDLK_KP_3),
                 keyDown(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)},
                {ext(72), ext(81), ext(83)}},
        KeyCase{"KeypadWithNumLockTypesDigits",
                {keyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), text("8")},
                {ch('8')}},
        // Alt+letters: X11 also sends the letter as text, which is not typing.
        KeyCase{"AltTWithEchoedText", {letter('t', ALT), text("t")}, {ext(20)}},
        KeyCase{"AltCWithEchoedText", {letter('c', ALT), text("c")}, {ext(46)}},
        KeyCase{"AltXWithoutText", {letter('x', ALT)}, {ext(45)}},
        KeyCase{"AltShiftT", {letter('t', ALT | SHIFT), text("T")}, {ext(20, true)}},
        KeyCase{
            "AltLetterThenTyping", {letter('t', ALT), letter('t'), text("t")}, {ext(20), ch('t')}},
        // AltGr makes characters of its own (AltGr+Q is "@" on a German keyboard).
        KeyCase{"AltGrCharacter", {letter('q', KMOD_RALT), text("@")}, {ch('@')}},
        // Keys the window keeps.
        KeyCase{"AltEnterIsNoKey", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, ALT)}, {}},
        KeyCase{"F11IsNoKey", {keyDown(SDL_SCANCODE_F11)}, {}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(KeyTranslatorTest, TextThatEchoesAnAltLetterLateIsDropped) {
    // An input method may deliver the echo in a later batch than the key.
    KeyTranslator translator;
    std::deque<Key> keys;
    translator.feed(letter('t', ALT), keys);
    translator.flush(keys);
    translator.feed(text("t"), keys);
    translator.flush(keys);
    EXPECT_EQ(describe({keys.begin(), keys.end()}), describe({ext(20)}));
}

TEST(KeyTranslatorTest, WindowCommands) {
    KeyTranslator translator;
    std::deque<Key> keys;
    EXPECT_EQ(translator.feed(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, ALT), keys),
              WindowCommand::TOGGLE_FULL_SCREEN);
    EXPECT_EQ(translator.feed(keyDown(SDL_SCANCODE_F11), keys), WindowCommand::TOGGLE_STRETCH);
    EXPECT_EQ(translator.feed(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN), keys),
              WindowCommand::NONE);
}

}  // namespace
