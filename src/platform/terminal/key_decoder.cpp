#include "platform/terminal/key_decoder.h"

#include <string>
#include <vector>

#include "platform/cp437.h"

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

// The modifier parameter of xterm's sequences is 1 + a bit set of these.
struct Modifiers {
    bool shift = false;
    bool alt = false;
};

Modifiers modifiersOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    return Modifiers{(bits & 1) != 0, (bits & (2 | 8)) != 0};  // Meta counts as Alt
}

// An extended key with its modifiers: Alt turns the arrows into their Alt scan codes
// and is dropped for every other key.
Decoded extended(uint8_t scanCode, Modifiers mods) {
    if (mods.alt) {
        switch (scanCode) {
            case scan::UP: scanCode = scan::ALT_UP; break;
            case scan::DOWN: scanCode = scan::ALT_DOWN; break;
            case scan::LEFT: scanCode = scan::ALT_LEFT; break;
            case scan::RIGHT: scanCode = scan::ALT_RIGHT; break;
            default: break;
        }
    }
    return key(extendedKey(scanCode, mods.shift));
}

// Scan codes of the keys a final letter stands for in CSI and SS3 sequences.
uint8_t scanOfLetter(int letter) {
    switch (letter) {
        case 'A': return scan::UP;
        case 'B': return scan::DOWN;
        case 'C': return scan::RIGHT;
        case 'D': return scan::LEFT;
        case 'H': return scan::HOME;
        case 'F': return scan::END;
        case 'P': return scan::F1;
        case 'Q': return scan::F2;
        case 'R': return scan::F3;
        case 'S': return scan::F4;
        default: return 0;
    }
}

// Scan codes of the VT220 keys "ESC [ n ~".
uint8_t scanOfTildeCode(int code) {
    switch (code) {
        case 1:
        case 7: return scan::HOME;
        case 2: return scan::INS;
        case 3: return scan::DEL;
        case 4:
        case 8: return scan::END;
        case 5: return scan::PGUP;
        case 6: return scan::PGDN;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return static_cast<uint8_t>(scan::F1 + code - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return static_cast<uint8_t>(scan::F1 + 5 + code - 17);
        default: return 0;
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

// After "ESC [" (or "ESC ESC [" when `alt`).
Decoded decodeCsi(Reader& r, bool alt) {
    const int first = r.get();
    if (first == ByteSource::NO_BYTE) return incomplete();
    if (first == '[') {  // the Linux console's F1..F5: "ESC [ [ A" .. "ESC [ [ E"
        const int letter = r.get();
        if (letter == ByteSource::NO_BYTE) return incomplete();
        if (letter < 'A' || letter > 'E') return ignored();
        return extended(static_cast<uint8_t>(scan::F1 + letter - 'A'), Modifiers{false, alt});
    }
    r.unget();
    Sequence s;
    if (const DecodeStatus status = readSequence(r, s); status != DecodeStatus::KEY)
        return {status, Key{}};
    if (s.privateMarker) return ignored();
    Modifiers mods = modifiersOf(numberAt(s, 1, 1));
    mods.alt = mods.alt || alt;
    if (s.final >= 'a' && s.final <= 'd') {  // rxvt's Shift+arrows
        mods.shift = true;
        return extended(scanOfLetter(s.final - 'a' + 'A'), mods);
    }
    if (const uint8_t scanCode = scanOfLetter(s.final)) return extended(scanCode, mods);
    if (s.final == '~' || s.final == '$' || s.final == '^' || s.final == '@') {
        const uint8_t scanCode = scanOfTildeCode(numberAt(s, 0, 0));
        if (scanCode == 0) return ignored();
        if (s.final == '$' || s.final == '@') mods.shift = true;  // rxvt: Shift, Ctrl+Shift
        return extended(scanCode, mods);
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
    if (s.final == 'M') return key(charKey(KEY_ENTER));  // the keypad's Enter
    if (s.final >= 'a' && s.final <= 'd')                // rxvt's Ctrl+arrows
        return extended(scanOfLetter(s.final - 'a' + 'A'), mods);
    if (const uint8_t scanCode = scanOfLetter(s.final)) return extended(scanCode, mods);
    return ignored();
}

Decoded decodeEscape(Reader& r) {
    const int next = r.get();
    if (next == ByteSource::NO_BYTE) return incomplete();
    if (next == '[') return decodeCsi(r, false);
    if (next == 'O') {
        // "ESC O" alone is Alt+O; followed by what an SS3 sequence may hold it starts one, and
        // followed by anything else it is Alt+O with that key after it.
        const int following = r.get();
        if (following == ByteSource::NO_BYTE)
            return r.moreMayCome() ? incomplete() : key(extendedKey(altLetterScan('O')));
        r.unget();
        if (!mayContinueSs3(following)) return key(extendedKey(altLetterScan('O')));
        return decodeSs3(r, false);
    }
    if (next == ESC) {  // Alt with a key that sends a sequence itself
        const int introducer = r.get();
        if (introducer == ByteSource::NO_BYTE) return incomplete();
        if (introducer == '[') return decodeCsi(r, true);
        if (introducer == 'O') return decodeSs3(r, true);
    }
    if (const uint8_t scanCode = altLetterScan(static_cast<char>(next)))
        return key(extendedKey(scanCode));
    r.keep(1);  // Esc, then another key typed quickly
    return key(charKey(KEY_ESC));
}

// A UTF-8 character, from its lead byte on: its code page 437 code, or nothing.
Decoded decodeUtf8Key(Reader& r, int lead) {
    const int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return ignored();
    std::string bytes(1, static_cast<char>(lead));
    while (static_cast<int>(bytes.size()) < length) {
        const int byte = r.get();
        if (byte == ByteSource::NO_BYTE) return incomplete();
        if ((byte & 0xC0) != 0x80) {
            r.unget();
            return ignored();
        }
        bytes += static_cast<char>(byte);
    }
    char32_t ch = 0;
    decodeUtf8(bytes, 0, ch);
    const int code = typedCharacterCode(ch);
    return code > 0 ? key(charKey(static_cast<uint8_t>(code))) : ignored();
}

Decoded decodeFrom(Reader& r) {
    const int byte = r.get();
    if (byte == ByteSource::NO_BYTE) return incomplete();
    if (byte == ESC) return decodeEscape(r);
    if (byte == 0x7F) return key(charKey(KEY_BACKSPACE));
    if (byte == '\r' || byte == '\n') return key(charKey(KEY_ENTER));
    if (byte == 0) return ignored();  // Ctrl+Space: no key on the PC
    if (byte < 0x80) return key(charKey(static_cast<uint8_t>(byte)));
    return decodeUtf8Key(r, byte);
}

}  // namespace

Decoded decodeKey(ByteSource& source, bool moreMayCome) {
    Reader r(source, moreMayCome);
    const Decoded decoded = decodeFrom(r);
    if (decoded.status != DecodeStatus::INCOMPLETE) return decoded;
    r.keep(0);
    if (moreMayCome) return decoded;
    // The rest will not come: an Esc sequence cut short is the Esc key alone, a UTF-8
    // character cut short is nothing.
    const int first = r.get();
    if (first == ByteSource::NO_BYTE) return decoded;
    return first == ESC ? key(charKey(KEY_ESC)) : ignored();
}

}  // namespace platform
