// Numbers read from the start of a text, as the settings fields and the library files give them.
#include "platform/text_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::leadingNumber;

// Reading stops at the first character that does not fit a number, so "12-3" gives 12, and "--5"
// gives none at all. No number counts as 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStartWithinTheLimits) {
    const struct {
        std::string text;
        int lowest, highest;
        int number;
    } cases[] = {
        {"300", 0, 255, 255},
        {"42", 0, 255, 42},
        {"", 0, 255, 0},
        {"abc", 0, 255, 0},
        {"12-3", -32768, 32767, 12},
        {"-77", -32768, 32767, -77},
        {"-", -32768, 32767, 0},
        {"--5", -32768, 32767, 0},
        {"99999", -32768, 32767, 32767},
        {"-99999", -32768, 32767, -32768},
        {"-32768", -32768, 32767, -32768},
        {"007", 0, 255, 7},
        {"-5", 0, 255, 0},
        {"", 1, 9, 1},
        {std::string(400, '9'), -32768, 32767, 32767},
    };
    // The result then moves to the nearer limit: 300 in 0..255 gives 255, and the empty text in
    // 1..9 gives 1. The 400 nines must reach the upper limit too, without overflowing on the way.
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(c.text, c.lowest, c.highest), c.number)
            << '"' << c.text << "\" in " << c.lowest << ".." << c.highest;
}

}  // namespace
