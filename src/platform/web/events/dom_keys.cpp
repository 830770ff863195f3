#include "platform/web/events/dom_keys.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/pc_keyboard.h"

namespace platform {

namespace {

using Named = std::pair<std::string_view, PcKey>;

// The keys that type no text, by the name of their place. The first ten are also what the
// keypad's digits type without Num Lock, by `key`.
constexpr std::array<Named, 19> KEYS_BY_PLACE{{
    {"Insert", PcKey::INS},
    {"Delete", PcKey::DEL},
    {"Home", PcKey::HOME},
    {"End", PcKey::END},
    {"PageUp", PcKey::PGUP},
    {"PageDown", PcKey::PGDN},
    {"ArrowUp", PcKey::UP},
    {"ArrowDown", PcKey::DOWN},
    {"ArrowLeft", PcKey::LEFT},
    {"ArrowRight", PcKey::RIGHT},
    {"Escape", PcKey::ESC},
    {"Backspace", PcKey::BACKSPACE},
    {"Tab", PcKey::TAB},
    {"Enter", PcKey::ENTER},
    {"NumpadEnter", PcKey::KEYPAD_ENTER},
    {"NumpadMultiply", PcKey::KEYPAD_STAR},
    {"NumpadSubtract", PcKey::KEYPAD_MINUS},
    {"NumpadAdd", PcKey::KEYPAD_PLUS},
    {"NumpadDivide", PcKey::KEYPAD_SLASH},
}};
constexpr std::span<const Named> KEYPAD_NAVIGATION(KEYS_BY_PLACE.data(), 10);

// The punctuation keys by place, as the US characters they type.
constexpr std::array<std::pair<std::string_view, char>, 11> PUNCTUATION_BY_PLACE{{
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Backslash", '\\'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
}};

std::optional<PcKey> lookUp(std::span<const Named> table, std::string_view name) {
    for (const auto& [entry, key] : table)
        if (entry == name) return key;
    return std::nullopt;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// F1..F12 by the name of their place; nothing for other names.
std::optional<PcKey> functionKeyNamed(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
    int number = 0;
    for (const char digit : code.substr(1)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return functionKey(number);
}

std::optional<PcKey> keyAtPlace(const DomKeyEvent& event) {
    // Some on-screen keyboards name no place: the key's meaning is all there is.
    const std::string_view code = event.code.empty() ? event.key : event.code;
    if (const std::optional<PcKey> key = functionKeyNamed(code)) return key;
    if (startsWith(code, "Numpad") && (code.size() == 7 || code == "NumpadDecimal"))
        return lookUp(KEYPAD_NAVIGATION, event.key);
    return lookUp(KEYS_BY_PLACE, code);
}

// The one character `key` types, when it is a single one: a name ("Shift", "Dead") is none.
std::optional<char32_t> typedCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    char32_t ch = 0;
    if (decodeUtf8(key, 0, ch) != key.size()) return std::nullopt;
    return ch;
}

// The character key as the layout marks it, else as the key in its place on a US keyboard.
std::optional<PcKey> markedKey(const DomKeyEvent& event) {
    if (const std::optional<char32_t> ch = typedCharacter(event.key); ch && *ch < 0x80) {
        const char ascii = static_cast<char>(*ch >= 'A' && *ch <= 'Z' ? *ch - 'A' + 'a' : *ch);
        if (const std::optional<PcKey> key = keyTyping(ascii)) return key;
    }
    const std::string_view code = event.code;
    if (code.size() == 4 && startsWith(code, "Key") && code[3] >= 'A' && code[3] <= 'Z')
        return keyTyping(static_cast<char>(code[3] - 'A' + 'a'));
    if (code.size() == 6 && startsWith(code, "Digit") && code[5] >= '0' && code[5] <= '9')
        return keyTyping(code[5]);
    if (code == "Space") return PcKey::SPACE;
    for (const auto& [place, ch] : PUNCTUATION_BY_PLACE)
        if (place == code) return keyTyping(ch);
    return std::nullopt;
}

Key typed(const DomKeyEvent& event) {
    const std::optional<char32_t> ch = typedCharacter(event.key);
    const int code = ch ? typedCharacterCode(*ch) : -1;
    if (code <= 0) return Key{};
    return Key{static_cast<uint8_t>(code), 0, event.shift};
}

}  // namespace

Key domKeyPress(const DomKeyEvent& event) {
    // AltGr (reported by some systems as Ctrl+Alt as well) makes a character of the layout.
    if (event.altGraph && typedCharacter(event.key)) return typed(event);
    const Modifiers held{event.shift, event.ctrl, event.alt};
    if (const std::optional<PcKey> key = keyAtPlace(event)) return pcKeyPress(*key, held);
    if (!held.ctrl && !held.alt) return typed(event);
    const std::optional<PcKey> key = markedKey(event);
    return key ? pcKeyPress(*key, held) : Key{};
}

}  // namespace platform
