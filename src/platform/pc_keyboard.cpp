/*
 * Answers what a key reports under each modifier, and which key stands for a character or function
 * number. One constant table, indexed by the value of PcKey, holds the codes; a compile-time check
 * ties its order to the enum. A key press goes from pcKeyPress through pcKeyCodes to its row,
 * where one of four columns is chosen. The reverse lookups use arithmetic on the enum's runs and
 * search the table only for punctuation and Space. Nothing here changes at run time, so calls may
 * come in any order.
 */
#include "platform/pc_keyboard.h"

#include <array>

namespace platform {

namespace {

// A key that reports a character, with scan code 0. Control codes are characters too: Ctrl+A is
// ch(1) and Ctrl+Z is ch(26).
constexpr Key ch(uint8_t code) {
    return Key{code, 0, false};
}
// A key that reports no character, only a scan code. The character stays 0, which typesText relies
// on to tell these keys from typing ones.
constexpr Key ext(uint8_t scanCode) {
    return Key{0, scanCode, false};
}
// Fills the columns where a combination reports nothing; pcKeyPress recognises it with none().
constexpr Key NONE{};

// The key is stored beside its codes although lookups go by position, so that rowsInOrder can
// compare the two and keyTyping can return it.
struct Row {
    PcKey key;
    PcKeyCodes codes;
};

// Plain, Shift, Ctrl, Alt. The characters of Shift are those of a US keyboard.
// clang-format off
constexpr Row ROWS[] = {
    {PcKey::A, {ch('a'), ch('A'), ch(1),  ext(scan::ALT_A)}},
    {PcKey::B, {ch('b'), ch('B'), ch(2),  ext(scan::ALT_B)}},
    {PcKey::C, {ch('c'), ch('C'), ch(3),  ext(scan::ALT_C)}},
    {PcKey::D, {ch('d'), ch('D'), ch(4),  ext(scan::ALT_D)}},
    {PcKey::E, {ch('e'), ch('E'), ch(5),  ext(scan::ALT_E)}},
    {PcKey::F, {ch('f'), ch('F'), ch(6),  ext(scan::ALT_F)}},
    {PcKey::G, {ch('g'), ch('G'), ch(7),  ext(scan::ALT_G)}},
    {PcKey::H, {ch('h'), ch('H'), ch(8),  ext(scan::ALT_H)}},
    {PcKey::I, {ch('i'), ch('I'), ch(9),  ext(scan::ALT_I)}},
    {PcKey::J, {ch('j'), ch('J'), ch(10), ext(scan::ALT_J)}},
    {PcKey::K, {ch('k'), ch('K'), ch(11), ext(scan::ALT_K)}},
    {PcKey::L, {ch('l'), ch('L'), ch(12), ext(scan::ALT_L)}},
    {PcKey::M, {ch('m'), ch('M'), ch(13), ext(scan::ALT_M)}},
    {PcKey::N, {ch('n'), ch('N'), ch(14), ext(scan::ALT_N)}},
    {PcKey::O, {ch('o'), ch('O'), ch(15), ext(scan::ALT_O)}},
    {PcKey::P, {ch('p'), ch('P'), ch(16), ext(scan::ALT_P)}},
    {PcKey::Q, {ch('q'), ch('Q'), ch(17), ext(scan::ALT_Q)}},
    {PcKey::R, {ch('r'), ch('R'), ch(18), ext(scan::ALT_R)}},
    {PcKey::S, {ch('s'), ch('S'), ch(19), ext(scan::ALT_S)}},
    {PcKey::T, {ch('t'), ch('T'), ch(20), ext(scan::ALT_T)}},
    {PcKey::U, {ch('u'), ch('U'), ch(21), ext(scan::ALT_U)}},
    {PcKey::V, {ch('v'), ch('V'), ch(22), ext(scan::ALT_V)}},
    {PcKey::W, {ch('w'), ch('W'), ch(23), ext(scan::ALT_W)}},
    {PcKey::X, {ch('x'), ch('X'), ch(24), ext(scan::ALT_X)}},
    {PcKey::Y, {ch('y'), ch('Y'), ch(25), ext(scan::ALT_Y)}},
    {PcKey::Z, {ch('z'), ch('Z'), ch(26), ext(scan::ALT_Z)}},

    {PcKey::DIGIT_0, {ch('0'), ch(')'), NONE,                ext(scan::ALT_0)}},
    {PcKey::DIGIT_1, {ch('1'), ch('!'), NONE,                ext(scan::ALT_1)}},
    {PcKey::DIGIT_2, {ch('2'), ch('@'), ext(scan::CTRL_2),   ext(scan::ALT_2)}},
    {PcKey::DIGIT_3, {ch('3'), ch('#'), NONE,                ext(scan::ALT_3)}},
    {PcKey::DIGIT_4, {ch('4'), ch('$'), NONE,                ext(scan::ALT_4)}},
    {PcKey::DIGIT_5, {ch('5'), ch('%'), NONE,                ext(scan::ALT_5)}},
    {PcKey::DIGIT_6, {ch('6'), ch('^'), ch(30),              ext(scan::ALT_6)}},
    {PcKey::DIGIT_7, {ch('7'), ch('&'), NONE,                ext(scan::ALT_7)}},
    {PcKey::DIGIT_8, {ch('8'), ch('*'), NONE,                ext(scan::ALT_8)}},
    {PcKey::DIGIT_9, {ch('9'), ch('('), NONE,                ext(scan::ALT_9)}},

    {PcKey::MINUS,         {ch('-'),  ch('_'), ch(31), ext(scan::ALT_MINUS)}},
    {PcKey::EQUALS,        {ch('='),  ch('+'), NONE,   ext(scan::ALT_EQUALS)}},
    {PcKey::LEFT_BRACKET,  {ch('['),  ch('{'), ch(27), ext(scan::ALT_LEFT_BRACKET)}},
    {PcKey::RIGHT_BRACKET, {ch(']'),  ch('}'), ch(29), ext(scan::ALT_RIGHT_BRACKET)}},
    {PcKey::SEMICOLON,     {ch(';'),  ch(':'), NONE,   ext(scan::ALT_SEMICOLON)}},
    {PcKey::APOSTROPHE,    {ch('\''), ch('"'), NONE,   ext(scan::ALT_APOSTROPHE)}},
    {PcKey::GRAVE,         {ch('`'),  ch('~'), NONE,   ext(scan::ALT_GRAVE)}},
    {PcKey::BACKSLASH,     {ch('\\'), ch('|'), ch(28), ext(scan::ALT_BACKSLASH)}},
    {PcKey::COMMA,         {ch(','),  ch('<'), NONE,   ext(scan::ALT_COMMA)}},
    {PcKey::PERIOD,        {ch('.'),  ch('>'), NONE,   ext(scan::ALT_PERIOD)}},
    {PcKey::SLASH,         {ch('/'),  ch('?'), NONE,   ext(scan::ALT_SLASH)}},
    {PcKey::SPACE,         {ch(' '), ch(' '), ch(' '), ch(' ')}},

    {PcKey::ESC,       {ch(KEY_ESC),       ch(KEY_ESC),         ch(KEY_ESC),         ext(scan::ALT_ESC)}},
    {PcKey::BACKSPACE, {ch(KEY_BACKSPACE), ch(KEY_BACKSPACE),   ch(127),             ext(scan::ALT_BACKSPACE)}},
    {PcKey::TAB,       {ch(KEY_TAB),       ext(scan::SHIFT_TAB), ext(scan::CTRL_TAB), ext(scan::ALT_TAB)}},
    {PcKey::ENTER,     {ch(KEY_ENTER),     ch(KEY_ENTER),       ch(10),              ext(scan::ALT_ENTER)}},

    {PcKey::F1,  {ext(scan::F1),   ext(scan::SHIFT_F1),   ext(scan::CTRL_F1),   ext(scan::ALT_F1)}},
    {PcKey::F2,  {ext(scan::F2),   ext(scan::SHIFT_F2),   ext(scan::CTRL_F2),   ext(scan::ALT_F2)}},
    {PcKey::F3,  {ext(scan::F3),   ext(scan::SHIFT_F3),   ext(scan::CTRL_F3),   ext(scan::ALT_F3)}},
    {PcKey::F4,  {ext(scan::F4),   ext(scan::SHIFT_F4),   ext(scan::CTRL_F4),   ext(scan::ALT_F4)}},
    {PcKey::F5,  {ext(scan::F5),   ext(scan::SHIFT_F5),   ext(scan::CTRL_F5),   ext(scan::ALT_F5)}},
    {PcKey::F6,  {ext(scan::F6),   ext(scan::SHIFT_F6),   ext(scan::CTRL_F6),   ext(scan::ALT_F6)}},
    {PcKey::F7,  {ext(scan::F7),   ext(scan::SHIFT_F7),   ext(scan::CTRL_F7),   ext(scan::ALT_F7)}},
    {PcKey::F8,  {ext(scan::F8),   ext(scan::SHIFT_F8),   ext(scan::CTRL_F8),   ext(scan::ALT_F8)}},
    {PcKey::F9,  {ext(scan::F9),   ext(scan::SHIFT_F9),   ext(scan::CTRL_F9),   ext(scan::ALT_F9)}},
    {PcKey::F10, {ext(scan::F10),  ext(scan::SHIFT_F10),  ext(scan::CTRL_F10),  ext(scan::ALT_F10)}},
    {PcKey::F11, {ext(scan::F11),  ext(scan::SHIFT_F11),  ext(scan::CTRL_F11),  ext(scan::ALT_F11)}},
    {PcKey::F12, {ext(scan::F12),  ext(scan::SHIFT_F12),  ext(scan::CTRL_F12),  ext(scan::ALT_F12)}},

    // Shift does not change the code of the editing and cursor keys; the flag tells it.
    {PcKey::INS,   {ext(scan::INS),   ext(scan::INS),   ext(scan::CTRL_INS),   ext(scan::ALT_INS)}},
    {PcKey::DEL,   {ext(scan::DEL),   ext(scan::DEL),   ext(scan::CTRL_DEL),   ext(scan::ALT_DEL)}},
    {PcKey::HOME,  {ext(scan::HOME),  ext(scan::HOME),  ext(scan::CTRL_HOME),  ext(scan::ALT_HOME)}},
    {PcKey::END,   {ext(scan::END),   ext(scan::END),   ext(scan::CTRL_END),   ext(scan::ALT_END)}},
    {PcKey::PGUP,  {ext(scan::PGUP),  ext(scan::PGUP),  ext(scan::CTRL_PGUP),  ext(scan::ALT_PGUP)}},
    {PcKey::PGDN,  {ext(scan::PGDN),  ext(scan::PGDN),  ext(scan::CTRL_PGDN),  ext(scan::ALT_PGDN)}},
    {PcKey::UP,    {ext(scan::UP),    ext(scan::UP),    ext(scan::CTRL_UP),    ext(scan::ALT_UP)}},
    {PcKey::DOWN,  {ext(scan::DOWN),  ext(scan::DOWN),  ext(scan::CTRL_DOWN),  ext(scan::ALT_DOWN)}},
    {PcKey::LEFT,  {ext(scan::LEFT),  ext(scan::LEFT),  ext(scan::CTRL_LEFT),  ext(scan::ALT_LEFT)}},
    {PcKey::RIGHT, {ext(scan::RIGHT), ext(scan::RIGHT), ext(scan::CTRL_RIGHT), ext(scan::ALT_RIGHT)}},

    {PcKey::KEYPAD_STAR,  {ch('*'),       ch('*'),       ext(scan::CTRL_KEYPAD_STAR),  ext(scan::ALT_KEYPAD_STAR)}},
    {PcKey::KEYPAD_MINUS, {ch('-'),       ch('-'),       ext(scan::CTRL_KEYPAD_MINUS), ext(scan::ALT_KEYPAD_MINUS)}},
    {PcKey::KEYPAD_PLUS,  {ch('+'),       ch('+'),       ext(scan::CTRL_KEYPAD_PLUS),  ext(scan::ALT_KEYPAD_PLUS)}},
    {PcKey::KEYPAD_SLASH, {ch('/'),       ch('/'),       ext(scan::CTRL_KEYPAD_SLASH), ext(scan::ALT_KEYPAD_SLASH)}},
    {PcKey::KEYPAD_ENTER, {ch(KEY_ENTER), ch(KEY_ENTER), ch(10),                       ext(scan::ALT_KEYPAD_ENTER)}},
};
// clang-format on

constexpr bool rowsInOrder() {
    // ROWS takes its length from its initialiser, so a forgotten row shows up here. Checking the
    // size first also keeps the loop below within the table.
    if (std::size(ROWS) != PC_KEY_COUNT) return false;
    for (int i = 0; i < PC_KEY_COUNT; ++i)
        if (static_cast<int>(ROWS[i].key) != i) return false;
    return true;
}
// Lookups use the enum value as an index without searching. A key added to PcKey without its row
// in the same place would shift the codes of the keys after it, so the build stops instead.
static_assert(rowsInOrder(), "one row per PcKey, in the enum's order");

// `key` must be one of the enumerators, because its value is used directly as the index.
const Row& rowOf(PcKey key) {
    return ROWS[static_cast<int>(key)];
}

}  // namespace

// The reference points into the constant table, so it stays valid for as long as the program runs.
const PcKeyCodes& pcKeyCodes(PcKey key) {
    return rowOf(key).codes;
}

Key pcKeyPress(PcKey key, Modifiers held) {
    const PcKeyCodes& codes = pcKeyCodes(key);
    // One modifier alone picks the column: A with Ctrl and Alt held gives ALT_A, not 1. There is
    // no falling back to another column when the chosen one is empty, so Ctrl+1 does not turn into
    // a plain '1'.
    Key pressed = held.alt     ? codes.alt
                  : held.ctrl  ? codes.ctrl
                  : held.shift ? codes.shift
                               : codes.plain;
    // Leaves before the flag is set, so that Ctrl+Shift+1 returns an entirely empty key rather
    // than an empty one marked with Shift.
    if (pressed.none()) return Key{};
    // Set from the modifiers held, not from the column chosen. Shift+Up has the same code as Up
    // and differs by this flag alone, and Ctrl+Shift+F1 carries it although its code came from the
    // Ctrl column.
    pressed.shift = held.shift;
    return pressed;
}

// The plain code decides. Esc, Backspace, Tab and both Enter keys give control characters below
// Space (32), and function and cursor keys have character 0, so all of these are false; Space
// itself is true.
bool typesText(PcKey key) {
    return pcKeyCodes(key).plain.ch >= ' ';
}

std::optional<PcKey> keyTyping(char c) {
    // Works because A..Z are consecutive in PcKey: 'c' is A + 2, which is PcKey::C.
    if (c >= 'a' && c <= 'z') return static_cast<PcKey>(static_cast<int>(PcKey::A) + (c - 'a'));
    // An upper-case letter gives the same key as its lower-case one, so a caller that needs the
    // case must keep track of Shift itself.
    if (c >= 'A' && c <= 'Z') return static_cast<PcKey>(static_cast<int>(PcKey::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
        return static_cast<PcKey>(static_cast<int>(PcKey::DIGIT_0) + (c - '0'));
    // Covers only the run from MINUS to SPACE, which leaves out the keypad: '-' gives MINUS, not
    // KEYPAD_MINUS. Only the plain column is compared, so '?' finds nothing even though
    // Shift+SLASH types it. Keys moved out of this run in the enum would no longer be found.
    for (int i = static_cast<int>(PcKey::MINUS); i <= static_cast<int>(PcKey::SPACE); ++i)
        if (ROWS[i].codes.plain.ch == static_cast<uint8_t>(c)) return ROWS[i].key;
    return std::nullopt;
}

std::optional<PcKey> functionKey(int number) {
    // Without this check 0 would give ENTER and 13 would give INS, the neighbours of the F keys in
    // the enum.
    if (number < 1 || number > 12) return std::nullopt;
    // F1 is number 1, hence the minus one: 3 gives F1 + 2, which is F3.
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + number - 1);
}

}  // namespace platform
