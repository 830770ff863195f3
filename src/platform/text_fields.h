// Small text shapes the dialogs print and the files store.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The number right-aligned in `width` columns ("###"); a wider number keeps all its digits.
inline std::string rightAligned(int number, size_t width) {
    const std::string digits = std::to_string(number);
    return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

// The leading decimal number of the text (a minus sign, then digits), limited to
// lowest..highest. A text that does not start with one reads as 0, limited likewise.
int leadingNumber(std::string_view text, int lowest, int highest);

// The text without the blanks that pad it on the right.
inline std::string withoutTrailingBlanks(std::string_view text) {
    const size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

}  // namespace platform
