// The values of the world text form: byte strings shown as the characters they show on screen,
// raw bytes in a compact notation, and numbers. Every byte has one way of being written, so
// that reading a value back gives the very bytes it was written from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace versioning {

// The character a byte is shown as: its code page 437 glyph, with byte 0 as "␀" and byte 255
// as "␣" (on screen both look like a blank), so that no two bytes share one.
char32_t glyphOf(uint8_t byte);
// The byte a character shows; nothing for a character that no byte shows.
std::optional<uint8_t> byteOfGlyph(char32_t glyph);

// The bytes as their glyphs, in UTF-8: how program lines are written.
std::string glyphText(std::string_view bytes);
// The bytes that UTF-8 glyph text shows; nothing when a character is no glyph.
std::optional<std::string> bytesOfGlyphText(std::string_view text);

// Two upper-case hexadecimal digits.
std::string hexByte(uint8_t byte);
// The value of a hexadecimal digit, in either case.
std::optional<int> hexDigitValue(char c);

// A text in double quotes, its bytes as glyphs, with \" and \\ for a quote and a backslash.
std::string inQuotes(std::string_view bytes);

// Raw bytes: hexadecimal pairs ("1F"), a byte repeated ("20*46") and printable runs in quotes
// ("\"TOWN02\""), separated by blanks. The empty string is written as "".
std::string byteNotation(std::string_view bytes);

// Reads values off the front of a line, one at a time; each reader returns nothing, leaving
// the position where the value began, when the text there is not such a value. It holds a view
// of the line, which must outlive it.
class ValueReader {
public:
    explicit ValueReader(std::string_view text) : text_(text) {}

    // A whole-word match of `word`.
    [[nodiscard]] bool word(std::string_view word);
    std::optional<long> number(long min, long max);
    std::optional<std::string> quotedText();
    // Raw bytes in the notation above, up to the end of the line.
    std::optional<std::string> bytes();
    // What is left, without the blanks in front of it.
    std::string_view rest();
    bool atEnd();

private:
    void skipBlanks();
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace versioning
