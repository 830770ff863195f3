/*
 * Reads numbers out of typed text and keeps them within limits, for a field that starts with the
 * current value.
 */
#include "dialogs/number_field.h"

#include <algorithm>

#include "dialogs/edit_field.h"

namespace dialogs {

int leadingNumber(std::string_view text, int lowest, int highest) {
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) at = 1;
    // Digits beyond the limits change nothing, so the sum stops growing there and never
    // overflows however long the text.
    const long long ceiling = static_cast<long long>(std::max(-lowest, highest)) + 1;
    // With limits 0..255 the ceiling is 256: 9999 runs 9, 99, 256, 256 and is then limited to 255.
    // Reading stops at the first character that is no digit.
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), ceiling);
    const long long number = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(number, lowest, highest));
}

int editNumber(platform::Machine& m, int row, int col, int width, int value,
               std::string_view allowed, int lowest, int highest) {
    const std::string typed = editFieldInPlace(m, row, col, width, std::to_string(value), allowed);
    // Zero is limited too, so Esc in a field of 1..9 gives 1, not the old value.
    if (wasEscaped(typed)) return std::clamp(0, lowest, highest);
    return leadingNumber(typed, lowest, highest);
}

}  // namespace dialogs
