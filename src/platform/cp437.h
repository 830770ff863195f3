// Code page 437, the PC's character set, and its Unicode counterparts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character a code shows as on screen (control codes show their glyphs).
char32_t cp437ToUnicode(uint8_t code);
// The code that shows a Unicode character, or -1 when code page 437 has none.
int unicodeToCp437(char32_t ch);
// The code a character typed on the keyboard gives: as unicodeToCp437, but never 1..31, so
// that a typed or pasted picture character (say "♥", the glyph of 3) is not taken for a
// control key. -1 when there is none.
int typedCharacterCode(char32_t ch);

void appendUtf8(std::string& out, char32_t ch);
std::string cp437ToUtf8(std::string_view bytes);
// Decodes one UTF-8 character at pos into ch; returns the bytes it used (at least 1;
// a malformed sequence gives U+FFFD and uses one byte).
size_t decodeUtf8(std::string_view text, size_t pos, char32_t& ch);

}  // namespace platform
