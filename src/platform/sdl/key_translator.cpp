#include "platform/sdl/key_translator.h"

#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace {

// The PC's scan codes of a key alone (or with Shift), with Shift, with Ctrl and with Alt.
struct ExtendedCodes {
    SDL_Scancode key;
    uint8_t plain, shifted, ctrl, alt;
};

constexpr ExtendedCodes EXTENDED_KEYS[] = {
    {SDL_SCANCODE_UP, 72, 72, 141, 152},     {SDL_SCANCODE_DOWN, 80, 80, 145, 160},
    {SDL_SCANCODE_LEFT, 75, 75, 115, 155},   {SDL_SCANCODE_RIGHT, 77, 77, 116, 157},
    {SDL_SCANCODE_HOME, 71, 71, 119, 151},   {SDL_SCANCODE_END, 79, 79, 117, 159},
    {SDL_SCANCODE_PAGEUP, 73, 73, 132, 153}, {SDL_SCANCODE_PAGEDOWN, 81, 81, 118, 161},
    {SDL_SCANCODE_INSERT, 82, 82, 146, 162}, {SDL_SCANCODE_DELETE, 83, 83, 147, 163},
    {SDL_SCANCODE_F1, 59, 84, 94, 104},      {SDL_SCANCODE_F2, 60, 85, 95, 105},
    {SDL_SCANCODE_F3, 61, 86, 96, 106},      {SDL_SCANCODE_F4, 62, 87, 97, 107},
    {SDL_SCANCODE_F5, 63, 88, 98, 108},      {SDL_SCANCODE_F6, 64, 89, 99, 109},
    {SDL_SCANCODE_F7, 65, 90, 100, 110},     {SDL_SCANCODE_F8, 66, 91, 101, 111},
    {SDL_SCANCODE_F9, 67, 92, 102, 112},     {SDL_SCANCODE_F10, 68, 93, 103, 113},
};

constexpr uint8_t SHIFT_TAB_SCAN = 15;
constexpr uint8_t CTRL_ENTER = 10;
constexpr uint8_t CTRL_BACKSPACE = 127;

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

}  // namespace

WindowCommand KeyTranslator::feed(const SDL_Event& event, std::deque<Key>& keys) {
    if (event.type == SDL_TEXTINPUT) {
        text(event.text.text, keys);
        return WindowCommand::NONE;
    }
    if (event.type != SDL_KEYDOWN) return WindowCommand::NONE;
    flush(keys);
    echoLetter_ = 0;
    return keyDown(event.key.keysym, keys);
}

void KeyTranslator::flush(std::deque<Key>& keys) {
    if (pendingLetter_ == 0) return;
    keys.push_back(pendingAlt_);
    echoLetter_ = pendingLetter_;
    pendingLetter_ = 0;
}

WindowCommand KeyTranslator::keyDown(const SDL_Keysym& keysym, std::deque<Key>& keys) {
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    shift_ = shift;
    SDL_Scancode key = keysym.scancode;
    if ((keysym.mod & KMOD_NUM) == 0) key = keypadNavigation(key);

    for (const ExtendedCodes& codes : EXTENDED_KEYS) {
        if (codes.key != key) continue;
        const uint8_t code = alt     ? codes.alt
                             : ctrl  ? codes.ctrl
                             : shift ? codes.shifted
                                     : codes.plain;
        keys.push_back(extendedKey(code, shift));
        return WindowCommand::NONE;
    }
    switch (key) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (alt) return WindowCommand::TOGGLE_FULL_SCREEN;
            keys.push_back(Key{ctrl ? CTRL_ENTER : KEY_ENTER, 0, shift});
            return WindowCommand::NONE;
        case SDL_SCANCODE_F11: return WindowCommand::TOGGLE_STRETCH;
        case SDL_SCANCODE_ESCAPE:
            keys.push_back(Key{KEY_ESC, 0, shift});
            return WindowCommand::NONE;
        case SDL_SCANCODE_BACKSPACE:
            keys.push_back(Key{ctrl ? CTRL_BACKSPACE : KEY_BACKSPACE, 0, shift});
            return WindowCommand::NONE;
        case SDL_SCANCODE_TAB:
            keys.push_back(shift ? extendedKey(SHIFT_TAB_SCAN, true) : charKey(KEY_TAB));
            return WindowCommand::NONE;
        default: break;
    }
    // Letters by the layout's meaning of the key, so that Alt+T is the key marked T.
    const SDL_Keycode sym = keysym.sym;
    if (sym < SDLK_a || sym > SDLK_z) return WindowCommand::NONE;  // text input brings the rest
    const char letter = static_cast<char>(sym);
    if (alt) {
        pendingAlt_ = extendedKey(altLetterScan(letter), shift);
        pendingLetter_ = letter;
    } else if (ctrl) {
        keys.push_back(Key{static_cast<uint8_t>(letter - 'a' + 1), 0, shift});
        echoLetter_ = letter;
    }
    return WindowCommand::NONE;
}

void KeyTranslator::text(const char* utf8, std::deque<Key>& keys) {
    const std::string_view input(utf8);
    char32_t first = 0;
    decodeUtf8(input, 0, first);
    const auto lower = [](char32_t ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
    if (pendingLetter_ != 0) {
        const bool echo = lower(first) == static_cast<char32_t>(pendingLetter_);
        const char letter = pendingLetter_;
        pendingLetter_ = 0;
        if (echo) {
            keys.push_back(pendingAlt_);
            echoLetter_ = letter;
            return;
        }  // otherwise AltGr made a character: type it
    } else if (echoLetter_ != 0 && lower(first) == static_cast<char32_t>(echoLetter_)) {
        echoLetter_ = 0;
        return;
    }
    echoLetter_ = 0;
    for (size_t pos = 0; pos < input.size();) {
        char32_t ch = 0;
        pos += decodeUtf8(input, pos, ch);
        const int code = typedCharacterCode(ch);
        if (code > 0) keys.push_back(Key{static_cast<uint8_t>(code), 0, shift_});
    }
}

}  // namespace platform
