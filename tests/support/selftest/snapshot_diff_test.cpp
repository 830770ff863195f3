// The snapshot comparisons must fail exactly when the snapshots differ and say where.
#include "support/snapshot_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::sameBytes;
using testing_support::sameScreen;

// Takes the 1-based row and column that the failure messages use, so a test's numbers can be
// compared with the text directly. The reference lets a test set a whole cell or just one field.
platform::Cell& cellAt(platform::Page& page, int row, int col) {
    return page[(row - 1) * platform::SCREEN_COLS + col - 1];
}

TEST(SameScreen, EqualPagesMatch) {
    platform::Page page;
    cellAt(page, 13, 30) = {2, 0x1F};
    EXPECT_TRUE(sameScreen(page, page));
}

// Columns 30 and 31 both differ, yet the message must count one row and name only column 30. The
// neighbour still appears through the row's text, where code 219 becomes a full block followed by
// x.
TEST(SameScreen, NamesTheRowColumnAndBothCellsOfTheFirstDifference) {
    platform::Page expected;
    platform::Page actual;
    cellAt(expected, 13, 30) = {2, 0x1F};
    cellAt(actual, 13, 30) = {219, 0x0F};
    cellAt(actual, 13, 31) = {'x', 0x07};
    const auto result = sameScreen(expected, actual);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(),
                AllOf(HasSubstr("differ in 1 row:"), HasSubstr("row 13, from column 30"),
                      HasSubstr("expected {ch 2, attr 0x1f}, actual {ch 219, attr 0x0f}"),
                      HasSubstr("\u263B"), HasSubstr("\u2588x")));
}

TEST(SameScreen, SaysWhenOnlyTheAttributesDiffer) {
    platform::Page expected;
    platform::Page actual;
    // Only the attribute is changed, in the last column, so the scan must reach the end of the row
    // to find it.
    cellAt(actual, 1, 80).attr = 0x70;
    const auto result = sameScreen(expected, actual);
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(),
                AllOf(HasSubstr("row 1, from column 80"), HasSubstr("the attributes differ")));
}

TEST(SameScreen, ListsTheFirstRowsAndCountsTheRest) {
    platform::Page expected;
    platform::Page actual;
    // Every row differs, which leaves 25 - 4 = 21 rows that are counted but not listed.
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row) cellAt(actual, row, 1).ch = 'A';
    const auto result = sameScreen(expected, actual);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // The comma in "row 25," matches only a listed row, so the total of 25 rows in the heading
    // does not trip the check.
    EXPECT_THAT(message,
                AllOf(HasSubstr("differ in 25 rows"),
                      HasSubstr("row " + std::to_string(testing_support::DIFFERENCES_SHOWN)),
                      Not(HasSubstr("row 25,")), HasSubstr("and 21 more rows")));
}

// One comparison with the fragments its message must contain. The name also becomes the test's
// name suffix, so it has to be unique and made of characters GoogleTest accepts there.
struct BytesCase {
    std::string name;
    std::string expected;
    std::string actual;
    std::vector<std::string> said;  // parts of the failure message; empty: the strings match
};

// Keeps GoogleTest from dumping the raw object, kilobyte strings included, when it shows the
// parameter.
void PrintTo(const BytesCase& c, std::ostream* out) {
    *out << c.name;
}

class SameBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(SameBytes, FailsExactlyWhenTheyDifferAndSaysWhere) {
    const BytesCase& c = GetParam();
    const auto result = sameBytes(c.expected, c.actual);
    // An empty list of fragments stands for a match, so a single expectation checks both outcomes.
    // The cast is needed because AssertionResult converts to bool only explicitly.
    EXPECT_EQ(static_cast<bool>(result), c.said.empty()) << result.message();
    for (const std::string& part : c.said) EXPECT_THAT(result.message(), HasSubstr(part));
}

// Placed on both sides of one changed byte, it puts the difference at offset 1024 and makes each
// string 2049 bytes long.
const std::string KILOBYTE(1024, 'z');

// The strings that begin with a zero byte are built with an explicit length, since a plain literal
// would end there. In LongerAndChanged the first three bytes are compared, a against x differs at
// offset 0, and the extra d is reported from offset 3. Ten differences leave six after the four
// listed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameBytes,
    ::testing::Values(BytesCase{"Equal", "\xFF\xFF\x00 ab", "\xFF\xFF\x00 ab", {}},
                      BytesCase{"EmptyAndEmpty", "", "", {}},
                      BytesCase{"OneByteChanged",
                                KILOBYTE + "A" + KILOBYTE,
                                KILOBYTE + "B" + KILOBYTE,
                                {"expected 2049 bytes, actual 2049 bytes", "1 offset differs",
                                 "offset 1024 (0x400): expected 0x41 'A', actual 0x42 'B'"}},
                      BytesCase{"UnprintableBytesInHex",
                                std::string("\x00\x1A", 2),
                                std::string("\x00\xFF", 2),
                                {"offset 1 (0x1): expected 0x1A, actual 0xFF"}},
                      BytesCase{"CutShort",
                                "abcdef",
                                "abc",
                                {"expected 6 bytes, actual 3 bytes",
                                 "expected goes on from offset 3 (0x3) "
                                 "with 0x64 'd'"}},
                      BytesCase{"LongerAndChanged",
                                "abc",
                                "xbcd",
                                {"1 offset differs in the first 3", "offset 0 (0x0)",
                                 "actual goes on from offset 3 (0x3) with 0x64 'd'"}},
                      BytesCase{"ManyDifferencesCounted",
                                std::string(10, 'a'),
                                std::string(10, 'b'),
                                {"10 offsets differ", "offset 3 (0x3)", "and 6 more offsets"}}),
    [](const auto& info) { return info.param.name; });

TEST(SameBytes, ListsNoMoreThanTheFirstDifferences) {
    // Offsets 0 to 3 use up the four places, so offset 4 is the first that must stay out of the
    // list.
    const auto result = sameBytes(std::string(10, 'a'), std::string(10, 'b'));
    ASSERT_FALSE(result);
    EXPECT_THAT(result.message(), Not(HasSubstr("offset 4 (0x4)")));
}

}  // namespace
