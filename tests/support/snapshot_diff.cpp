/*
 * Compares two snapshots and builds a GoogleTest result that tells where they part. Both
 * comparisons count every difference but describe only the first few, gathering that text in a
 * string so that the total can be written ahead of it and the number left out after it. Cells are
 * worded by the platform's PrintTo and rows by screenRow, so these messages match what other
 * failed expectations show.
 */
#include "support/snapshot_diff.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "support/printers.h"
#include "support/screen_rows.h"

namespace testing_support {

namespace {

std::string cellText(const platform::Cell& cell) {
    std::ostringstream out;
    platform::PrintTo(cell, &out);
    return out.str();
}

std::string byteText(unsigned char byte) {
    char text[16];
    // The character is added only for printable ASCII, so control bytes and bytes from 127 up
    // cannot disturb the terminal.
    if (byte >= 32 && byte < 127)
        std::snprintf(text, sizeof text, "0x%02X '%c'", byte, byte);
    else
        std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::string offsetText(size_t offset) {
    // Room for the largest 64-bit offset: 20 decimal digits, 16 hex digits, the punctuation and
    // the final zero.
    char text[48];
    std::snprintf(text, sizeof text, "%zu (0x%zX)", offset, offset);
    return text;
}

// Gives nothing when all differences were listed. With 4 shown of 25 it adds "and 21 more rows";
// with 4 of 5, "and 1 more row".
std::string moreText(int shown, int total, const char* what) {
    if (total <= shown) return {};
    const int rest = total - shown;
    return "\n  and " + std::to_string(rest) + " more " + what + (rest == 1 ? "" : "s");
}

}  // namespace

::testing::AssertionResult sameScreen(const platform::Page& expected,
                                      const platform::Page& actual) {
    std::string listed;
    int differingRows = 0;
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row) {
        const auto first = static_cast<size_t>((row - 1) * platform::SCREEN_COLS);
        int col = 1;
        // The column limit is tested first, so the comparison never reads beyond the row.
        while (col <= platform::SCREEN_COLS && expected[first + col - 1] == actual[first + col - 1])
            ++col;
        if (col > platform::SCREEN_COLS) continue;
        // Counted before the limit is applied, because the heading and the closing line need the
        // full total.
        if (++differingRows > DIFFERENCES_SHOWN) continue;
        listed += "\n  row " + std::to_string(row) + ", from column " + std::to_string(col) +
                  ": expected " + cellText(expected[first + col - 1]) + ", actual " +
                  cellText(actual[first + col - 1]);
        const std::string expectedRow = screenRow(expected, row);
        const std::string actualRow = screenRow(actual, row);
        if (expectedRow == actualRow) {
            listed +=
                "\n    the characters are the same, the attributes differ: \"" + expectedRow + "\"";
        } else {
            listed += "\n    expected \"" + expectedRow + "\"";
            listed += "\n    actual   \"" + actualRow + "\"";
        }
    }
    if (differingRows == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the screens differ in " << differingRows << (differingRows == 1 ? " row:" : " rows:")
           << listed << moreText(DIFFERENCES_SHOWN, differingRows, "row");
}

::testing::AssertionResult sameBytes(std::string_view expected, std::string_view actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    // Only offsets present in both strings can be compared; the longer one's tail is handled
    // separately below.
    const size_t common = std::min(expected.size(), actual.size());
    std::string listed;
    int differing = 0;
    for (size_t offset = 0; offset < common; ++offset) {
        if (expected[offset] == actual[offset]) continue;
        if (++differing > DIFFERENCES_SHOWN) continue;
        listed += "\n  offset " + offsetText(offset) + ": expected " +
                  byteText(static_cast<unsigned char>(expected[offset])) + ", actual " +
                  byteText(static_cast<unsigned char>(actual[offset]));
    }
    auto failure = ::testing::AssertionFailure();
    failure << "the byte strings differ: expected " << expected.size() << " bytes, actual "
            << actual.size() << " bytes";
    // When one string is just the beginning of the other, nothing differs here and only the tail
    // is reported.
    if (differing > 0)
        failure << "; " << differing << (differing == 1 ? " offset differs" : " offsets differ")
                << " in the first " << common << ":" << listed
                << moreText(DIFFERENCES_SHOWN, differing, "offset");
    if (expected.size() != actual.size()) {
        const bool actualLonger = actual.size() > expected.size();
        const std::string_view longer = actualLonger ? actual : expected;
        // Unequal lengths guarantee that the longer string has a byte at this offset. For "abcdef"
        // against "abc" it is offset 3, the d.
        failure << "\n  " << (actualLonger ? "actual" : "expected") << " goes on from offset "
                << offsetText(common) << " with "
                << byteText(static_cast<unsigned char>(longer[common]));
    }
    return failure;
}

}  // namespace testing_support
