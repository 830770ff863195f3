// What a failed expectation shows for the platform's values.
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::PrintToString;

// Covers each form a key can take and both forms of a cell: 65 is printable ASCII and gets its
// character in quotes, while 219 lies above 126 and is shown by number only.
TEST(Printers, ShowCellsAndKeysByTheirCodes) {
    EXPECT_EQ(PrintToString(platform::Cell{'A', 0x1F}), "{ch 65 'A', attr 0x1f}");
    EXPECT_EQ(PrintToString(platform::Cell{219, 0x0E}), "{ch 219, attr 0x0e}");
    EXPECT_EQ(PrintToString(platform::Key{}), "no key");
    EXPECT_EQ(PrintToString(platform::charKey('q')), "char 113 'q'");
    EXPECT_EQ(PrintToString(platform::extendedKey(72, true)), "scan 72 with Shift");
}

TEST(Printers, ShowAPageAsItsRowsOfText) {
    platform::Page page;
    // Zero-based index of row 13, column 30, hence the 29 blanks expected before the face.
    page[12 * platform::SCREEN_COLS + 29].ch = 2;
    // The last cell of the page, so the z must stand directly before a closing quote.
    page[24 * platform::SCREEN_COLS + 79].ch = 'z';
    const std::string shown = PrintToString(page);
    EXPECT_THAT(shown, AllOf(HasSubstr("\n   1 \"" + std::string(80, ' ') + "\""),
                             HasSubstr("\n  13 \"" + std::string(29, ' ') + "\u263B"),
                             HasSubstr("z\""), Not(HasSubstr("\n  26 "))));
}

}  // namespace
