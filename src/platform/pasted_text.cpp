/*
 * Turns pasted characters into marked keys, remembering between calls only whether the last one
 * was a CR.
 */
#include "platform/pasted_text.h"

#include "platform/cp437.h"

namespace platform {

namespace {

Key pasted(uint8_t code) {
    Key key = charKey(code);
    key.pasted = true;
    return key;
}

}  // namespace

std::optional<Key> PasteTyping::type(char32_t ch) {
    const bool afterCr = afterCr_;
    // Updated before any return, so CR, 'a', LF gives two Enters, while CR, LF gives one.
    afterCr_ = ch == '\r';
    if (ch == '\r') return pasted(KEY_ENTER);
    if (ch == '\n') return afterCr ? std::nullopt : std::optional<Key>(pasted(KEY_ENTER));
    if (ch == '\t') return pasted(KEY_TAB);
    const int code = typedCharacterCode(ch);
    if (code <= 0) return std::nullopt;
    return pasted(static_cast<uint8_t>(code));
}

}  // namespace platform
