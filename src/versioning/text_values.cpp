/*
 * Converts bytes to readable UTF-8 text and back. Both directions rest on one pair of byte and
 * glyph conversions, so quoted texts and program lines agree on what a character means.
 * ValueReader parses such text with a cursor, `at_`, which its methods share: they skip blanks
 * first, and a refused value leaves the cursor in front of it, so a caller can try another kind of
 * value at the same place.
 */
#include "versioning/text_values.h"

#include <charconv>

#include "platform/cp437.h"

namespace versioning {

namespace {

constexpr char32_t NUL_GLYPH = 0x2400;        // ␀
constexpr char32_t LAST_BYTE_GLYPH = 0x2423;  // ␣
// Four blanks become "20*4"; three equal bytes are still written out singly or as part of a quoted
// run.
constexpr size_t SHORTEST_REPEAT = 4;
constexpr size_t SHORTEST_QUOTE = 3;

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Quotes and backslashes do not count, so a run that byteNotation puts in quotes needs no escapes;
// those two bytes appear there as 22 and 5C.
bool isPrintable(uint8_t byte) {
    return byte >= 32 && byte < 127 && byte != '"' && byte != '\\';
}

// Gives at least 1 for a position inside the bytes, and 0 at their end.
size_t repeatAt(std::string_view bytes, size_t at) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] == bytes[at]) ++end;
    return end - at;
}

}  // namespace

std::string hexByte(uint8_t byte) {
    return {HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 15]};
}

std::optional<int> hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

char32_t glyphOf(uint8_t byte) {
    if (byte == 0) return NUL_GLYPH;
    if (byte == 255) return LAST_BYTE_GLYPH;
    return platform::cp437ToUnicode(byte);
}

std::optional<uint8_t> byteOfGlyph(char32_t glyph) {
    if (glyph == NUL_GLYPH) return 0;
    if (glyph == LAST_BYTE_GLYPH) return 255;
    const int code = platform::unicodeToCp437(glyph);
    // Codes 0 and 255 already have their own glyphs above. Taking them here too would give one
    // byte two spellings, and a text read and written again could change.
    if (code <= 0 || code == 255) return std::nullopt;
    return static_cast<uint8_t>(code);
}

std::string glyphText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) platform::appendUtf8(text, glyphOf(static_cast<uint8_t>(byte)));
    return text;
}

std::optional<std::string> bytesOfGlyphText(std::string_view text) {
    std::string bytes;
    for (size_t at = 0; at < text.size();) {
        char32_t glyph = 0;
        at += platform::decodeUtf8(text, at, glyph);
        const std::optional<uint8_t> byte = byteOfGlyph(glyph);
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::string inQuotes(std::string_view bytes) {
    std::string text = "\"";
    for (const char byte : bytes) {
        if (byte == '"' || byte == '\\') text += '\\';
        platform::appendUtf8(text, glyphOf(static_cast<uint8_t>(byte)));
    }
    return text + "\"";
}

// Tries three forms at each position: a repeat, then a quoted run, then a single pair. "TOWN"
// followed by four zero bytes gives "TOWN" in quotes and 00*4, while "AB" and one zero byte give
// 41 42 00, since two characters are too few to quote.
std::string byteNotation(std::string_view bytes) {
    std::string text;
    const auto separate = [&] {
        if (!text.empty()) text += ' ';
    };
    for (size_t at = 0; at < bytes.size();) {
        const auto byte = static_cast<uint8_t>(bytes[at]);
        separate();
        if (const size_t repeat = repeatAt(bytes, at); repeat >= SHORTEST_REPEAT) {
            text += hexByte(byte) + "*" + std::to_string(repeat);
            at += repeat;
            continue;
        }
        size_t end = at;
        // A printable run also stops where a long repeat begins, so that "ABC" followed by 46
        // blanks ends its quotes after the C and leaves the blanks to the repeat form.
        while (end < bytes.size() && isPrintable(static_cast<uint8_t>(bytes[end])) &&
               repeatAt(bytes, end) < SHORTEST_REPEAT)
            ++end;
        if (end - at >= SHORTEST_QUOTE) {
            text += inQuotes(bytes.substr(at, end - at));
            at = end;
            continue;
        }
        text += hexByte(byte);
        ++at;
    }
    return text.empty() ? "\"\"" : text;
}

void ValueReader::skipBlanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
}

bool ValueReader::atEnd() {
    skipBlanks();
    return at_ >= text_.size();
}

std::string_view ValueReader::rest() {
    skipBlanks();
    return text_.substr(at_);
}

bool ValueReader::word(std::string_view word) {
    skipBlanks();
    const std::string_view here = text_.substr(at_);
    if (here.substr(0, word.size()) != word) return false;
    // The match must end at a blank or at the end of the line, so "stat" does not match the front
    // of "stats".
    if (here.size() > word.size() && here[word.size()] != ' ') return false;
    at_ += word.size();
    return true;
}

std::optional<long> ValueReader::number(long min, long max) {
    skipBlanks();
    const char* begin = text_.data() + at_;
    const char* end = text_.data() + text_.size();
    long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Digits running into other characters, as in "12x", are refused, and so is a value too large
    // for a long, which from_chars reports as an error. The cursor moves only after these checks.
    if (error != std::errc() || stop == begin || (stop != end && *stop != ' ') || value < min ||
        value > max)
        return std::nullopt;
    at_ += static_cast<size_t>(stop - begin);
    return value;
}

std::optional<std::string> ValueReader::quotedText() {
    skipBlanks();
    const size_t start = at_;
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    std::string bytes;
    // A local position runs ahead and `at_` follows only at the closing quote. A text without one,
    // an escape other than \" or \\, and a character that is no glyph all leave the loop and are
    // refused.
    for (size_t at = at_ + 1; at < text_.size();) {
        char32_t glyph = 0;
        at += platform::decodeUtf8(text_, at, glyph);
        if (glyph == '"') {
            at_ = at;
            return bytes;
        }
        if (glyph == '\\') {
            if (at >= text_.size()) break;
            at += platform::decodeUtf8(text_, at, glyph);
            if (glyph != '"' && glyph != '\\') break;
        }
        const std::optional<uint8_t> byte = byteOfGlyph(glyph);
        if (!byte) break;
        bytes += static_cast<char>(*byte);
    }
    at_ = start;
    return std::nullopt;
}

// Blanks alone, or nothing at all, give an empty string and not a refusal. The pieces are joined
// in order: 41 "BC" 20*2 gives "ABC" and two blanks.
std::optional<std::string> ValueReader::bytes() {
    const size_t start = at_;
    std::string bytes;
    // Pieces already read have moved the cursor, so a refusal must put it back to where the whole
    // value began.
    const auto refuse = [&] {
        at_ = start;
        return std::nullopt;
    };
    while (!atEnd()) {
        if (text_[at_] == '"') {
            const std::optional<std::string> text = quotedText();
            if (!text) return refuse();
            bytes += *text;
            continue;
        }
        if (at_ + 1 >= text_.size()) return refuse();
        const std::optional<int> high = hexDigitValue(text_[at_]);
        const std::optional<int> low = hexDigitValue(text_[at_ + 1]);
        if (!high || !low) return refuse();
        at_ += 2;
        size_t repeat = 1;
        if (at_ < text_.size() && text_[at_] == '*') {
            ++at_;
            const std::optional<long> count = number(1, 65535);
            if (!count) return refuse();
            repeat = static_cast<size_t>(*count);
        } else if (at_ < text_.size() && text_[at_] != ' ') {
            return refuse();
        }
        bytes.append(repeat, static_cast<char>(*high * 16 + *low));
    }
    return bytes;
}

}  // namespace versioning
