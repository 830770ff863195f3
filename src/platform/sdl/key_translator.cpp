#include "platform/sdl/key_translator.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/pasted_text.h"

namespace platform {

namespace {

// Keypad keys without Num Lock are the navigation keys printed on them.
SDL_Scancode keypadNavigation(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_KP_8: return SDL_SCANCODE_UP;
        case SDL_SCANCODE_KP_2: return SDL_SCANCODE_DOWN;
        case SDL_SCANCODE_KP_4: return SDL_SCANCODE_LEFT;
        case SDL_SCANCODE_KP_6: return SDL_SCANCODE_RIGHT;
        case SDL_SCANCODE_KP_7: return SDL_SCANCODE_HOME;
        case SDL_SCANCODE_KP_1: return SDL_SCANCODE_END;
        case SDL_SCANCODE_KP_9: return SDL_SCANCODE_PAGEUP;
        case SDL_SCANCODE_KP_3: return SDL_SCANCODE_PAGEDOWN;
        case SDL_SCANCODE_KP_0: return SDL_SCANCODE_INSERT;
        case SDL_SCANCODE_KP_PERIOD: return SDL_SCANCODE_DELETE;
        default: return key;
    }
}

// The keys known by where they sit: those that type no text, and the keypad's operators.
std::optional<PcKey> keyAt(SDL_Scancode key) {
    if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12)
        return functionKey(key - SDL_SCANCODE_F1 + 1);
    switch (key) {
        case SDL_SCANCODE_ESCAPE: return PcKey::ESC;
        case SDL_SCANCODE_BACKSPACE: return PcKey::BACKSPACE;
        case SDL_SCANCODE_TAB: return PcKey::TAB;
        case SDL_SCANCODE_RETURN: return PcKey::ENTER;
        case SDL_SCANCODE_KP_ENTER: return PcKey::KEYPAD_ENTER;
        case SDL_SCANCODE_INSERT: return PcKey::INS;
        case SDL_SCANCODE_DELETE: return PcKey::DEL;
        case SDL_SCANCODE_HOME: return PcKey::HOME;
        case SDL_SCANCODE_END: return PcKey::END;
        case SDL_SCANCODE_PAGEUP: return PcKey::PGUP;
        case SDL_SCANCODE_PAGEDOWN: return PcKey::PGDN;
        case SDL_SCANCODE_UP: return PcKey::UP;
        case SDL_SCANCODE_DOWN: return PcKey::DOWN;
        case SDL_SCANCODE_LEFT: return PcKey::LEFT;
        case SDL_SCANCODE_RIGHT: return PcKey::RIGHT;
        case SDL_SCANCODE_KP_MULTIPLY: return PcKey::KEYPAD_STAR;
        case SDL_SCANCODE_KP_MINUS: return PcKey::KEYPAD_MINUS;
        case SDL_SCANCODE_KP_PLUS: return PcKey::KEYPAD_PLUS;
        case SDL_SCANCODE_KP_DIVIDE: return PcKey::KEYPAD_SLASH;
        default: return std::nullopt;
    }
}

// The character keys by the layout's meaning of the key, so that Alt+T is the key marked T.
std::optional<PcKey> keyMarked(SDL_Keycode sym) {
    if (sym < ' ' || sym > '~') return std::nullopt;
    return keyTyping(static_cast<char>(sym));
}

char32_t lowerCase(char32_t ch) {
    return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}

}  // namespace

WindowCommand KeyTranslator::feed(const SDL_Event& event, std::deque<Key>& keys) {
    if (event.type == SDL_TEXTINPUT) {
        text(event.text.text, keys);
        return WindowCommand::NONE;
    }
    if (event.type == SDL_DROPTEXT) {
        flush(keys);  // the echo of a waiting Alt+key may still come after the drop
        paste(event.drop.file, keys);
        return WindowCommand::NONE;
    }
    if (event.type != SDL_KEYDOWN) return WindowCommand::NONE;
    flush(keys);
    echo_ = 0;
    return keyDown(event.key.keysym, keys);
}

void KeyTranslator::flush(std::deque<Key>& keys) {
    if (pendingChar_ == 0) return;
    if (!pendingAlt_.none()) keys.push_back(pendingAlt_);
    echo_ = pendingChar_;
    pendingChar_ = 0;
}

WindowCommand KeyTranslator::keyDown(const SDL_Keysym& keysym, std::deque<Key>& keys) {
    const Modifiers held{(keysym.mod & KMOD_SHIFT) != 0, (keysym.mod & KMOD_CTRL) != 0,
                         (keysym.mod & KMOD_ALT) != 0};
    shift_ = held.shift;
    SDL_Scancode scancode = keysym.scancode;
    if ((keysym.mod & KMOD_NUM) == 0) scancode = keypadNavigation(scancode);

    if (scancode == SDL_SCANCODE_F11) return WindowCommand::TOGGLE_STRETCH;
    if ((scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) && held.alt)
        return WindowCommand::TOGGLE_FULL_SCREEN;

    std::optional<PcKey> key = keyAt(scancode);
    if (!key) key = keyMarked(keysym.sym);
    if (!key) return WindowCommand::NONE;  // text input brings what it types
    const Key pressed = pcKeyPress(*key, held);
    if (!typesText(*key)) {
        if (!pressed.none()) keys.push_back(pressed);
        return WindowCommand::NONE;
    }
    // Alone or with Shift the key types its character, which text input brings in the
    // layout's meaning. With Ctrl or Alt it is the PC's code, and the text that X11 sends
    // with it as well is an echo.
    if (!held.ctrl && !held.alt) return WindowCommand::NONE;
    const char marked = static_cast<char>(lowerCase(static_cast<char32_t>(keysym.sym)));
    if (held.alt) {
        pendingAlt_ = pressed;
        pendingChar_ = marked;
    } else {
        if (!pressed.none()) keys.push_back(pressed);
        echo_ = marked;
    }
    return WindowCommand::NONE;
}

void KeyTranslator::text(const char* utf8, std::deque<Key>& keys) {
    const std::string_view input(utf8);
    char32_t first = 0;
    decodeUtf8(input, 0, first);
    if (pendingChar_ != 0) {
        const bool echo = lowerCase(first) == static_cast<char32_t>(pendingChar_);
        const char marked = pendingChar_;
        pendingChar_ = 0;
        if (echo) {
            if (!pendingAlt_.none()) keys.push_back(pendingAlt_);
            echo_ = marked;
            return;
        }  // otherwise AltGr made a character: type it
    } else if (echo_ != 0 && lowerCase(first) == static_cast<char32_t>(echo_)) {
        echo_ = 0;
        return;
    }
    echo_ = 0;
    for (size_t pos = 0; pos < input.size();) {
        char32_t ch = 0;
        pos += decodeUtf8(input, pos, ch);
        const int code = typedCharacterCode(ch);
        if (code > 0) keys.push_back(Key{static_cast<uint8_t>(code), 0, shift_});
    }
}

void KeyTranslator::paste(const char* utf8, std::deque<Key>& keys) {
    if (utf8 == nullptr) return;
    const std::string_view input(utf8);
    PasteTyping typing;
    for (size_t pos = 0; pos < input.size();) {
        char32_t ch = 0;
        pos += decodeUtf8(input, pos, ch);
        if (const std::optional<Key> key = typing.type(ch)) keys.push_back(*key);
    }
    keys.push_back(PASTE_END);
}

}  // namespace platform
