// SDL keyboard events to the editor's keys, fed as the window system sends them.
#include "platform/sdl/key_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "../pc_key_expectations.h"

namespace {

using platform::Key;
using platform::KeyTranslator;
using platform::PASTE_END;
using platform::WindowCommand;

// The event starts zeroed, so the timestamp, repeat and window id stay 0. Cases that leave `sym`
// at SDLK_UNKNOWN, such as the plain arrows, require the translator to find the key by scancode
// alone.
SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

// SDL numbers the letter scancodes in alphabetical order, so 'c' becomes SDL_SCANCODE_A + 2, and a
// letter's keycode is its lowercase ASCII code. Pass only 'a' to 'z'; Shift goes in `mod`, not in
// the character.
SDL_Event letter(char c, Uint16 mod = KMOD_NONE) {
    return keyDown(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), c, mod);
}

// Copies at most one byte less than the buffer holds; the zeroed event supplies the terminator.
// Longer text would be cut, perhaps inside a UTF-8 sequence.
SDL_Event text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// Text dropped on the window; the translator does not free it.
SDL_Event drop(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_DROPTEXT;
    // The event only borrows the pointer, and the cast is there because SDL's field is not const.
    // The string must outlive the event and must not be written to or passed to SDL_free, which
    // holds for the literals used here.
    event.drop.file = const_cast<char*>(utf8);
    return event;
}

// A character that arrived by paste. The flag is part of what describe() prints, so a typed 't'
// does not pass for a pasted one.
Key pasted(int code) {
    Key key{static_cast<uint8_t>(code), 0, false};
    key.pasted = true;
    return key;
}

// A key known by its character code, with scan code 0. Shift is reported beside the character it
// already changed: Shift+A is 'A' with the flag set.
Key ch(int code, bool shift = false) {
    return Key{static_cast<uint8_t>(code), 0, shift};
}
// A key without a character: code 0 and a scan code. Tab is thus ch(9), but Shift+Tab is ext(15,
// true).
Key ext(int scan, bool shift = false) {
    return Key{0, static_cast<uint8_t>(scan), shift};
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits; an empty `keys` means that the events must type nothing.
struct KeyCase {
    const char* name;
    std::vector<SDL_Event> events;  // one batch, as one pump delivers it
    std::vector<Key> keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

// Keys are compared as text so that a failure can be read: ch('A', true) gives "(65,0,shift) " and
// pasted('q') gives "(113,0,pasted) ". Only these four fields take part; a difference in a key's
// mouse data would go unnoticed.
std::string describe(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys)
        text += "(" + std::to_string(key.ch) + "," + std::to_string(key.scan) +
                (key.shift ? ",shift" : "") + (key.pasted ? ",pasted) " : ") ");
    return text;
}

// Each call has a translator of its own, so no state leaks from one case to the next. All events
// count as one batch with a single flush at the end, and keys added by the flush belong to the
// result. The window command returned by feed() is dropped here; the WindowCommands test looks at
// it.
std::vector<Key> translate(const std::vector<SDL_Event>& events) {
    KeyTranslator translator;
    std::deque<Key> keys;
    for (const SDL_Event& event : events) translator.feed(event, keys);
    translator.flush(keys);
    return {keys.begin(), keys.end()};
}

// Instantiated, this suite is called Keys/KeyTranslatorTest, so the plain TESTs named
// KeyTranslatorTest further down do not clash with it although they use another fixture class.
class KeyTranslatorTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslatorTest, GivesTheEditorsKeys) {
    const KeyCase& c = GetParam();
    const std::vector<Key> keys = translate(c.events);
    EXPECT_EQ(describe(keys), describe(c.keys));
}

// The left-hand modifiers stand for the usual case. The side matters for Alt: left Alt+T gives
// scan code 20 and its text is swallowed, while KMOD_RALT with Q lets the text "@" through.
constexpr Uint16 SHIFT = KMOD_LSHIFT;
constexpr Uint16 CTRL = KMOD_LCTRL;
constexpr Uint16 ALT = KMOD_LALT;

// The echo cases set the limits of what may be swallowed. After Alt+T one "t" is dropped, but a
// plain T press in between makes the next "t" typing again, and a paste in between neither loses
// its own "t" nor uses up the wait. In a paste "\r\n" becomes a single 13, and PASTE_END follows
// even when no character survived.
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
        // Text dropped on the window is a paste.
        KeyCase{"DroppedText",
                {drop("q y\r\n\xE2\x96\x88")},
                {pasted('q'), pasted(' '), pasted('y'), pasted(13), pasted(219), PASTE_END}},
        KeyCase{"DroppedControlCharactersTypeNothing", {drop("\x1b\x03")}, {PASTE_END}},
        KeyCase{"DropBetweenAltLetterAndItsEcho",
                {letter('t', ALT), drop("t"), text("t")},
                {ext(20), pasted('t'), PASTE_END}},
        // Keys the window keeps.
        KeyCase{"AltEnterIsNoKey", {keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, ALT)}, {}},
        KeyCase{"F11IsNoKey", {keyDown(SDL_SCANCODE_F11)}, {}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The two flushes make two batches, which translate() cannot do. The wait for the echo therefore
// has to survive a flush; if flush() cleared it, the result would be ext(20) followed by a typed
// 't'.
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

// The same Enter key gives a command with Alt and NONE without it, so the modifier decides. The
// queue is not checked here; the table's AltEnterIsNoKey and F11IsNoKey cover that these presses
// add no key.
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

namespace {

using keyboard_expectations::Press;
using platform::PcKey;

// The two names SDL gives a key: the scancode for its place, the keycode for its marking.
// eventsOf() also reads the keycode to decide whether the key types a character.
struct SdlKey {
    SDL_Scancode scancode;
    SDL_Keycode sym;
};

// Where SDL says each key sits, and what it says is marked on it (a US layout).
SdlKey sdlKeyOf(PcKey key) {
    // The three range checks below count from the first member of each group, so PcKey must keep
    // its letters, its digits from 0 to 9 and F1 to F12 consecutive and in that order.
    const int index = static_cast<int>(key);
    if (key >= PcKey::A && key <= PcKey::Z) {
        const int letter = index - static_cast<int>(PcKey::A);
        return {static_cast<SDL_Scancode>(SDL_SCANCODE_A + letter), 'a' + letter};
    }
    if (key >= PcKey::DIGIT_0 && key <= PcKey::DIGIT_9) {
        const int digit = index - static_cast<int>(PcKey::DIGIT_0);
        // SDL puts the scancode of 0 after that of 9, so 0 needs its own branch. Digit 7 gives
        // SDL_SCANCODE_1 + 6, which is SDL_SCANCODE_7, with the keycode '7'.
        return {digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1),
                '0' + digit};
    }
    if (key >= PcKey::F1 && key <= PcKey::F12) {
        const int number = index - static_cast<int>(PcKey::F1);
        return {static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + number), SDLK_F1 + number};
    }
    // Keys that type a character carry its ASCII code as keycode. The keypad keys carry SDLK_KP_
    // codes instead, which lie above '~', so eventsOf() adds no text for them and the key event
    // alone must settle the result.
    switch (key) {
        case PcKey::MINUS: return {SDL_SCANCODE_MINUS, '-'};
        case PcKey::EQUALS: return {SDL_SCANCODE_EQUALS, '='};
        case PcKey::LEFT_BRACKET: return {SDL_SCANCODE_LEFTBRACKET, '['};
        case PcKey::RIGHT_BRACKET: return {SDL_SCANCODE_RIGHTBRACKET, ']'};
        case PcKey::SEMICOLON: return {SDL_SCANCODE_SEMICOLON, ';'};
        case PcKey::APOSTROPHE: return {SDL_SCANCODE_APOSTROPHE, '\''};
        case PcKey::GRAVE: return {SDL_SCANCODE_GRAVE, '`'};
        case PcKey::BACKSLASH: return {SDL_SCANCODE_BACKSLASH, '\\'};
        case PcKey::COMMA: return {SDL_SCANCODE_COMMA, ','};
        case PcKey::PERIOD: return {SDL_SCANCODE_PERIOD, '.'};
        case PcKey::SLASH: return {SDL_SCANCODE_SLASH, '/'};
        case PcKey::SPACE: return {SDL_SCANCODE_SPACE, ' '};
        case PcKey::ESC: return {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE};
        case PcKey::BACKSPACE: return {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE};
        case PcKey::TAB: return {SDL_SCANCODE_TAB, SDLK_TAB};
        case PcKey::ENTER: return {SDL_SCANCODE_RETURN, SDLK_RETURN};
        case PcKey::INS: return {SDL_SCANCODE_INSERT, SDLK_INSERT};
        case PcKey::DEL: return {SDL_SCANCODE_DELETE, SDLK_DELETE};
        case PcKey::HOME: return {SDL_SCANCODE_HOME, SDLK_HOME};
        case PcKey::END: return {SDL_SCANCODE_END, SDLK_END};
        case PcKey::PGUP: return {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP};
        case PcKey::PGDN: return {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN};
        case PcKey::UP: return {SDL_SCANCODE_UP, SDLK_UP};
        case PcKey::DOWN: return {SDL_SCANCODE_DOWN, SDLK_DOWN};
        case PcKey::LEFT: return {SDL_SCANCODE_LEFT, SDLK_LEFT};
        case PcKey::RIGHT: return {SDL_SCANCODE_RIGHT, SDLK_RIGHT};
        case PcKey::KEYPAD_STAR: return {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY};
        case PcKey::KEYPAD_MINUS: return {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS};
        case PcKey::KEYPAD_PLUS: return {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS};
        case PcKey::KEYPAD_SLASH: return {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE};
        case PcKey::KEYPAD_ENTER: return {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER};
        // A PcKey without a row ends here and reaches the translator as an unknown key, so a new
        // member of PcKey needs a row above.
        default: return {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN};
    }
}

// The window keeps F11 and Alt+Enter for itself.
bool windowSends(const Press& press) {
    if (press.key == PcKey::F11) return false;
    // Both Enter keys count, and Alt decides whatever else is held. Enter without Alt remains
    // among the tested presses.
    const bool enter = press.key == PcKey::ENTER || press.key == PcKey::KEYPAD_ENTER;
    return !(enter && press.held.alt);
}

// The events of a press as X11 gives them: the key, and with Ctrl or Alt on a key that types a
// character, that character as text as well.
std::vector<SDL_Event> eventsOf(const Press& press) {
    const SdlKey key = sdlKeyOf(press.key);
    // Num Lock is on in every press, so the translator must not take it for a held modifier. Most
    // rows of the table above run without it.
    const Uint16 mod = (press.held.shift ? SHIFT : 0) | (press.held.ctrl ? CTRL : 0) |
                       (press.held.alt ? ALT : 0) | KMOD_NUM;
    std::vector<SDL_Event> events{keyDown(key.scancode, key.sym, mod)};
    // Printable ASCII only. Enter (13), Tab (9) and Esc (27) fall below the range and Delete (127)
    // just above it, and arrows, function keys and keypad keys have far larger keycodes, so none
    // of them gets a text event.
    if (key.sym >= ' ' && key.sym <= '~') {
        const char echo[2] = {static_cast<char>(key.sym), 0};
        events.push_back(text(echo));
    }
    return events;
}

class WindowKeyboard : public testing::TestWithParam<Press> {};

TEST_P(WindowKeyboard, ReportsWhatThePcReports) {
    const Press& press = GetParam();
    std::vector<Key> expected;
    // Character 0 with scan code 0 means that the PC reports nothing for this press. The expected
    // list then stays empty, and the translator must give no key either, rather than a key of
    // zeros.
    if (press.expected.ch != 0 || press.expected.scan != 0)
        expected.push_back(Key{static_cast<uint8_t>(press.expected.ch),
                               static_cast<uint8_t>(press.expected.scan), press.held.shift});
    EXPECT_EQ(describe(translate(eventsOf(press))), describe(expected));
}

// Passing windowSends keeps the window's own shortcuts out of the comparison, since they give no
// key here.
INSTANTIATE_TEST_SUITE_P(PcKeyboard, WindowKeyboard,
                         testing::ValuesIn(keyboard_expectations::pressesSentBy(windowSends)),
                         keyboard_expectations::pressName);

}  // namespace
