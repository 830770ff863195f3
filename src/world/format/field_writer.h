// Appending the file formats' fields to a byte string: 16-bit little-endian words and
// fixed-width texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace world {

inline void appendByte(std::string& out, int value) {
    out += static_cast<char>(static_cast<uint8_t>(value));
}

inline void appendWord(std::string& out, int value) {
    const auto bits = static_cast<uint16_t>(static_cast<int16_t>(value));
    appendByte(out, bits & 0xFF);
    appendByte(out, bits >> 8);
}

// The text cut to `width` bytes, then `fill` up to `width`.
inline void appendPadded(std::string& out, std::string_view text, size_t width, char fill) {
    text = text.substr(0, width);
    out += text;
    out.append(width - text.size(), fill);
}

// A length byte and the text in a field of `width` characters padded with blanks.
inline void appendText(std::string& out, std::string_view text, size_t width) {
    text = text.substr(0, width);
    appendByte(out, static_cast<int>(text.size()));
    appendPadded(out, text, width, ' ');
}

}  // namespace world
