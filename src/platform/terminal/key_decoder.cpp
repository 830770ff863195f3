#include "platform/terminal/key_decoder.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc_keyboard.h"
#include "platform/terminal/mouse_reports.h"

namespace platform {

int BufferSource::get() {
    if (pos_ >= bytes_.size()) return NO_BYTE;
    return static_cast<uint8_t>(bytes_[pos_++]);
}

void BufferSource::unget() {
    if (pos_ > 0) --pos_;
}

namespace {

constexpr int ESC = 0x1B;
// Bracketed paste: the text comes between "ESC [ 2 0 0 ~" and "ESC [ 2 0 1 ~".
constexpr int PASTE_BEGINS = 200;
constexpr std::string_view PASTE_END_AFTER_ESC = "[201~";
// Longer runs are not keys (a paste of garbage, a report we never asked for).
constexpr size_t MAX_PARAMETER_BYTES = 16;

// Counts what it takes, so that a cut-short sequence can give everything back.
class Reader {
public:
    Reader(ByteSource& source, bool moreMayCome) : source_(source), moreMayCome_(moreMayCome) {}
    int get() {
        const int byte = source_.get();
        if (byte != ByteSource::NO_BYTE) ++taken_;
        return byte;
    }
    void unget() {
        source_.unget();
        --taken_;
    }
    // Gives back everything after the first `count` bytes.
    void keep(int count) {
        while (taken_ > count) unget();
    }
    bool moreMayCome() const { return moreMayCome_; }

private:
    ByteSource& source_;
    bool moreMayCome_;
    int taken_ = 0;
};

Decoded key(Key k) {
    return {DecodeStatus::KEY, k};
}
Decoded ignored() {
    return {DecodeStatus::IGNORED, Key{}};
}
Decoded incomplete() {
    return {DecodeStatus::INCOMPLETE, Key{}};
}

// xterm's modifier parameter: 1 + a bit set of Shift (1), Alt (2), Ctrl (4) and Meta (8).
Modifiers modifiersOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & 4) != 0, (bits & (2 | 8)) != 0};  // Meta is Alt
}

// The key as the PC reports it with these modifiers; nothing where the PC reports nothing.
Decoded pressed(PcKey pcKey, Modifiers held) {
    const Key code = pcKeyPress(pcKey, held);
    return code.none() ? ignored() : key(code);
}

// The keys a final letter stands for in CSI and SS3 sequences.
std::optional<PcKey> keyOfFinal(int letter) {
    switch (letter) {
        case 'A': return PcKey::UP;
        case 'B': return PcKey::DOWN;
        case 'C': return PcKey::RIGHT;
        case 'D': return PcKey::LEFT;
        case 'H': return PcKey::HOME;
        case 'F': return PcKey::END;
        case 'P': return PcKey::F1;
        case 'Q': return PcKey::F2;
        case 'R': return PcKey::F3;
        case 'S': return PcKey::F4;
        default: return std::nullopt;
    }
}

struct TildeKey {
    PcKey key;
    bool shifted = false;
};

// The VT220 keys "ESC [ n ~".
std::optional<TildeKey> keyOfTildeCode(int code) {
    switch (code) {
        case 1:
        case 7: return TildeKey{PcKey::HOME};
        case 2: return TildeKey{PcKey::INS};
        case 3: return TildeKey{PcKey::DEL};
        case 4:
        case 8: return TildeKey{PcKey::END};
        case 5: return TildeKey{PcKey::PGUP};
        case 6: return TildeKey{PcKey::PGDN};
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return TildeKey{*functionKey(code - 10)};
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return TildeKey{*functionKey(code - 11)};
        case 23: return TildeKey{PcKey::F11};
        case 24: return TildeKey{PcKey::F12};
        // rxvt and the Linux console send Shift+F3..F10 as the VT220's F13..F20. (Their
        // Shift+F1 and Shift+F2 are 23 and 24, which xterm sends for F11 and F12.)
        case 25: return TildeKey{PcKey::F3, true};
        case 26: return TildeKey{PcKey::F4, true};
        case 28: return TildeKey{PcKey::F5, true};
        case 29: return TildeKey{PcKey::F6, true};
        case 31: return TildeKey{PcKey::F7, true};
        case 32: return TildeKey{PcKey::F8, true};
        case 33: return TildeKey{PcKey::F9, true};
        case 34: return TildeKey{PcKey::F10, true};
        default: return std::nullopt;
    }
}

struct Sequence {
    std::vector<int> numbers;  // the parameters split at ";", empty ones as 0
    bool privateMarker = false;
    int final = 0;
};

int numberAt(const Sequence& s, size_t index, int fallback) {
    return index < s.numbers.size() && s.numbers[index] > 0 ? s.numbers[index] : fallback;
}

// Reads parameter bytes and the final byte of a CSI or SS3 sequence. Returns the status
// for a sequence that ran out (INCOMPLETE) or broke off (IGNORED), or KEY when whole.
DecodeStatus readSequence(Reader& r, Sequence& s) {
    std::string parameters;
    for (;;) {
        const int byte = r.get();
        if (byte == ByteSource::NO_BYTE) return DecodeStatus::INCOMPLETE;
        // rxvt ends its Shift forms with "$", which is otherwise an intermediate byte.
        if ((byte >= 0x40 && byte <= 0x7E) || byte == '$') {
            s.final = byte;
            break;
        }
        if (byte < 0x20 || byte > 0x3F || parameters.size() >= MAX_PARAMETER_BYTES) {
            r.unget();  // not part of a sequence: it starts the next key
            return DecodeStatus::IGNORED;
        }
        parameters += static_cast<char>(byte);
    }
    int number = 0;
    for (char c : parameters) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
        } else if (c == ';') {
            s.numbers.push_back(number);
            number = 0;
        } else {
            s.privateMarker = true;  // "<", "?", intermediates: reports and mouse, not keys
        }
    }
    if (!parameters.empty()) s.numbers.push_back(number);
    return DecodeStatus::KEY;
}

bool isDigit(int byte) {
    return byte >= '0' && byte <= '9';
}

Decoded mouseReport(int code, int col, int row, bool released, DecoderState& state) {
    const std::optional<Mouse> event = mouseFromReport(code, col, row, released, state.pressed);
    return event ? key(mouseKey(*event)) : ignored();
}

// After "ESC [ <": the button code, the column and the row in decimal, then M (pressed, moved)
// or m (released). A report broken off drops what is left of it rather than typing it.
Decoded decodeSgrMouse(Reader& r, DecoderState& state) {
    constexpr int MOST_DIGITS = 5;  // far past any screen, short of overflowing
    int numbers[3] = {};
    int index = 0;
    int digits = 0;
    for (;;) {
        const int byte = r.get();
        if (byte == ByteSource::NO_BYTE) return incomplete();
        if (isDigit(byte) && digits < MOST_DIGITS) {
            numbers[index] = numbers[index] * 10 + (byte - '0');
            ++digits;
        } else if (byte == ';' && digits > 0 && index < 2) {
            ++index;
            digits = 0;
        } else if ((byte == 'M' || byte == 'm') && digits > 0 && index == 2) {
            return mouseReport(numbers[0], numbers[1], numbers[2], byte == 'm', state);
        } else {
            if (isDigit(byte) || byte == ';')
                state.restOfSgrMouse = true;
            else if (byte < 0x40 || byte > 0x7E)
                r.unget();  // no part of a report: it starts the next key
            return ignored();
        }
    }
}

// After "ESC [ M": three bytes, each its number + 32: the button code, the column and the row
// (so at most 223; terminals that report farther use the SGR form).
Decoded decodeX10Mouse(Reader& r, DecoderState& state) {
    constexpr int OFFSET = 32;
    int values[3] = {};
    for (int& value : values) {
        const int byte = r.get();
        if (byte == ByteSource::NO_BYTE) return incomplete();
        value = byte - OFFSET;
    }
    return mouseReport(values[0], values[1], values[2], false, state);
}

// The rest of a mouse report cut short, whose start was dropped: dropped too. False when the
// next byte is no part of it.
bool dropRestOfMouseReport(Reader& r, DecoderState& state) {
    if (state.x10MouseBytesOwed > 0) {
        if (r.get() == ByteSource::NO_BYTE) return false;
        --state.x10MouseBytesOwed;
        return true;
    }
    if (!state.restOfSgrMouse) return false;
    const int byte = r.get();
    if (byte == ByteSource::NO_BYTE) return false;
    if (isDigit(byte) || byte == ';') return true;
    state.restOfSgrMouse = false;
    if (byte == 'M' || byte == 'm') return true;
    r.unget();
    return false;
}

// A sequence cut short for good that began a mouse report (`r` just past its Esc): takes its
// bytes and notes that the rest is to be dropped when it comes. False for any other sequence.
bool dropCutShortMouseReport(Reader& r, DecoderState& state) {
    if (r.get() != '[') return false;
    const int kind = r.get();
    if (kind != '<' && kind != 'M') return false;
    int taken = 0;
    while (r.get() != ByteSource::NO_BYTE) ++taken;
    if (kind == '<')
        state.restOfSgrMouse = true;
    else
        state.x10MouseBytesOwed = 3 - taken;
    return true;
}

// After "ESC [" (or "ESC ESC [" when `alt`).
Decoded decodeCsi(Reader& r, bool alt, DecoderState& state) {
    const int first = r.get();
    if (first == ByteSource::NO_BYTE) return incomplete();
    if (!alt && first == '<') return decodeSgrMouse(r, state);
    if (!alt && first == 'M') return decodeX10Mouse(r, state);
    if (first == '[') {  // the Linux console's F1..F5: "ESC [ [ A" .. "ESC [ [ E"
        const int letter = r.get();
        if (letter == ByteSource::NO_BYTE) return incomplete();
        if (letter < 'A' || letter > 'E') return ignored();
        return pressed(*functionKey(letter - 'A' + 1), Modifiers{false, false, alt});
    }
    r.unget();
    Sequence s;
    if (const DecodeStatus status = readSequence(r, s); status != DecodeStatus::KEY)
        return {status, Key{}};
    if (s.privateMarker) return ignored();
    if (!alt && s.final == '~' && s.numbers == std::vector<int>{PASTE_BEGINS}) {
        state.pasting = true;
        state.typing = PasteTyping{};
        return ignored();
    }
    Modifiers mods = modifiersOf(numberAt(s, 1, 1));
    mods.alt = mods.alt || alt;
    if (s.final == 'Z') {  // back tab
        mods.shift = true;
        return pressed(PcKey::TAB, mods);
    }
    if (s.final >= 'a' && s.final <= 'd') {  // rxvt's Shift+arrows
        mods.shift = true;
        return pressed(*keyOfFinal(s.final - 'a' + 'A'), mods);
    }
    if (const auto pcKey = keyOfFinal(s.final)) return pressed(*pcKey, mods);
    if (s.final == '~' || s.final == '$' || s.final == '^' || s.final == '@') {
        const auto tilde = keyOfTildeCode(numberAt(s, 0, 0));
        if (!tilde) return ignored();
        // rxvt ends with "$" for Shift, "^" for Ctrl and "@" for Ctrl+Shift.
        mods.shift = mods.shift || tilde->shifted || s.final == '$' || s.final == '@';
        mods.ctrl = mods.ctrl || s.final == '^' || s.final == '@';
        return pressed(tilde->key, mods);
    }
    return ignored();
}

// The bytes that may follow "ESC O" in the sequences decodeSs3 knows: modifier digits and
// the final letters of arrows, Home, End, keypad Enter, F1..F4 and rxvt's Ctrl+arrows.
bool mayContinueSs3(int byte) {
    return (byte >= '0' && byte <= '9') || byte == ';' ||
           (byte >= 0 && std::string_view("ABCDFHMPQRSabcd").find(static_cast<char>(byte)) !=
                             std::string_view::npos);
}

// After "ESC O" (or "ESC ESC O" when `alt`): the keys in application mode.
Decoded decodeSs3(Reader& r, bool alt) {
    Sequence s;
    if (const DecodeStatus status = readSequence(r, s); status != DecodeStatus::KEY)
        return {status, Key{}};
    if (s.privateMarker) return ignored();
    Modifiers mods = modifiersOf(s.numbers.empty() ? 1 : s.numbers.back());
    mods.alt = mods.alt || alt;
    if (s.final == 'M') return pressed(PcKey::KEYPAD_ENTER, mods);
    if (s.final >= 'a' && s.final <= 'd') {  // rxvt's Ctrl+arrows
        mods.ctrl = true;
        return pressed(*keyOfFinal(s.final - 'a' + 'A'), mods);
    }
    if (const auto pcKey = keyOfFinal(s.final)) return pressed(*pcKey, mods);
    return ignored();
}

// Alt with a letter sent as Esc and the letter. (Esc and a digit or a sign stays Esc and
// what was typed next: a quick Esc then a key is far more common than Alt with it.)
std::optional<PcKey> altLetter(int byte) {
    const bool letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
    return letter ? keyTyping(static_cast<char>(byte)) : std::nullopt;
}

constexpr Modifiers ALT_HELD{false, false, true};

Decoded decodeEscape(Reader& r, DecoderState& state) {
    const int next = r.get();
    if (next == ByteSource::NO_BYTE) return incomplete();
    if (next == '[') return decodeCsi(r, false, state);
    if (next == 'O') {
        // "ESC O" alone is Alt+O; followed by what an SS3 sequence may hold it starts one, and
        // followed by anything else it is Alt+O with that key after it.
        const int following = r.get();
        if (following == ByteSource::NO_BYTE)
            return r.moreMayCome() ? incomplete() : pressed(PcKey::O, ALT_HELD);
        r.unget();
        if (!mayContinueSs3(following)) return pressed(PcKey::O, ALT_HELD);
        return decodeSs3(r, false);
    }
    if (next == ESC) {  // Alt with a key that sends a sequence itself
        const int introducer = r.get();
        if (introducer == ByteSource::NO_BYTE) return incomplete();
        if (introducer == '[') return decodeCsi(r, true, state);
        if (introducer == 'O') return decodeSs3(r, true);
    }
    if (const auto letter = altLetter(next)) return pressed(*letter, ALT_HELD);
    r.keep(1);  // Esc, then another key typed quickly
    return key(charKey(KEY_ESC));
}

// A UTF-8 character, from its lead byte on: KEY with the character read, IGNORED for bytes
// that are no character, INCOMPLETE when it is cut short.
DecodeStatus readUtf8Character(Reader& r, int lead, char32_t& ch) {
    const int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return DecodeStatus::IGNORED;
    std::string bytes(1, static_cast<char>(lead));
    while (static_cast<int>(bytes.size()) < length) {
        const int byte = r.get();
        if (byte == ByteSource::NO_BYTE) return DecodeStatus::INCOMPLETE;
        if ((byte & 0xC0) != 0x80) {
            r.unget();
            return DecodeStatus::IGNORED;
        }
        bytes += static_cast<char>(byte);
    }
    decodeUtf8(bytes, 0, ch);
    return DecodeStatus::KEY;
}

// A UTF-8 character typed: its code page 437 code, or nothing.
Decoded decodeUtf8Key(Reader& r, int lead) {
    char32_t ch = 0;
    if (const DecodeStatus status = readUtf8Character(r, lead, ch); status != DecodeStatus::KEY)
        return {status, Key{}};
    const int code = typedCharacterCode(ch);
    return code > 0 ? key(charKey(static_cast<uint8_t>(code))) : ignored();
}

Decoded decodeFrom(Reader& r, DecoderState& state) {
    if (dropRestOfMouseReport(r, state)) return ignored();
    const int byte = r.get();
    if (byte == ByteSource::NO_BYTE) return incomplete();
    if (byte == ESC) return decodeEscape(r, state);
    if (byte == 0x7F) return key(charKey(KEY_BACKSPACE));
    if (byte == '\r' || byte == '\n') return key(charKey(KEY_ENTER));
    if (byte == 0) return ignored();  // Ctrl+Space: no key on the PC
    if (byte < 0x80) return key(charKey(static_cast<uint8_t>(byte)));
    return decodeUtf8Key(r, byte);
}

// Inside a bracketed paste: text, up to the closing "ESC [ 2 0 1 ~", which is PASTE_END.
// Control characters of the text other than line ends and tabs are dropped, an Esc among
// them too.
Decoded decodePasted(Reader& r, DecoderState& state) {
    const int byte = r.get();
    if (byte == ByteSource::NO_BYTE) return incomplete();
    if (byte == ESC) {
        for (const char expected : PASTE_END_AFTER_ESC) {
            const int next = r.get();
            if (next == ByteSource::NO_BYTE) return incomplete();
            if (next != expected) {
                r.keep(1);
                return ignored();
            }
        }
        state.pasting = false;
        return key(PASTE_END);
    }
    char32_t ch = static_cast<char32_t>(byte);
    if (byte >= 0x80)
        if (const DecodeStatus status = readUtf8Character(r, byte, ch); status != DecodeStatus::KEY)
            return {status, Key{}};
    const std::optional<Key> typed = state.typing.type(ch);
    return typed ? key(*typed) : ignored();
}

}  // namespace

Decoded decodeKey(ByteSource& source, bool moreMayCome, DecoderState& state) {
    Reader r(source, moreMayCome);
    const Decoded decoded = state.pasting ? decodePasted(r, state) : decodeFrom(r, state);
    if (decoded.status != DecodeStatus::INCOMPLETE) return decoded;
    r.keep(0);
    // Inside a paste the rest always comes: the terminal closes every paste.
    if (moreMayCome || state.pasting) return decoded;
    // The rest will not come: an Esc sequence cut short is the Esc key alone (a mouse report
    // is nothing), a UTF-8 character cut short is nothing.
    const int first = r.get();
    if (first == ByteSource::NO_BYTE) return decoded;
    if (first != ESC) return ignored();
    if (dropCutShortMouseReport(r, state)) return ignored();
    r.keep(1);
    return key(charKey(KEY_ESC));
}

}  // namespace platform
