#include "platform/text_fields.h"

#include <algorithm>

namespace platform {

int leadingNumber(std::string_view text, int lowest, int highest) {
    size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) at = 1;
    // Digits beyond the limits change nothing, so the sum stops growing there and never
    // overflows however long the text.
    const long long ceiling = static_cast<long long>(std::max(-lowest, highest)) + 1;
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), ceiling);
    const long long number = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(number, lowest, highest));
}

}  // namespace platform
