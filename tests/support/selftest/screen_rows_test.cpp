/*
 * Checks the conversion from dump to page and from page to text on hand-placed cells, along with
 * the sizes and positions that must be refused. Cells are set by zero-based index while the
 * functions under test count rows and columns from 1.
 */
#include "support/screen_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using ::testing::ElementsAre;
using testing_support::pageOfDump;
using testing_support::screenRow;
using testing_support::screenRows;

TEST(ScreenRows, ShowsCodePage437AsUnicodeWithinTheColumnsAsked) {
    platform::Page page;
    const std::string top = "\xC9\xCD\xBB";  // ╔═╗
    // Index 4 * 80 + 9 is row 5, column 10, where the range read below begins.
    for (int i = 0; i < 3; ++i) page[4 * 80 + 9 + i].ch = static_cast<uint8_t>(top[i]);
    page[5 * 80 + 9] = {0, 0x1F};  // code 0 shows as a blank
    page[5 * 80 + 10].ch = 2;
    page[5 * 80 + 11].ch = 'Z';
    EXPECT_THAT(screenRows(page, 5, 6, 10, 12), ElementsAre("\u2554\u2550\u2557", " \u263BZ"));
    // A range of one column gives just that cell.
    EXPECT_EQ(screenRow(page, 6, 11, 11), "\u263B");
    EXPECT_EQ(screenRow(page, 25), std::string(80, ' '));
}

// Each call breaks one limit by a single step: row 0, row 26, column 0 and column 81.
TEST(ScreenRows, RefusesPositionsOffTheScreen) {
    const platform::Page page;
    EXPECT_THROW(screenRow(page, 0), std::out_of_range);
    EXPECT_THROW(screenRow(page, 26), std::out_of_range);
    EXPECT_THROW(screenRow(page, 1, 0, 5), std::out_of_range);
    EXPECT_THROW(screenRow(page, 1, 1, 81), std::out_of_range);
}

TEST(PageOfDump, ReadsCharacterThenAttributeRowByRow) {
    std::string dump(4000, '\0');
    dump[(12 * 80 + 29) * 2] = 2;
    dump[(12 * 80 + 29) * 2 + 1] = 0x1F;
    // Bytes 3998 and 3999 belong to cell 1999, the last one, so a loop ending early would show
    // here.
    dump[3998] = 'e';
    dump[3999] = 0x70;
    const platform::Page page = pageOfDump(dump);
    EXPECT_EQ(page[12 * 80 + 29], (platform::Cell{2, 0x1F}));
    EXPECT_EQ(page[1999], (platform::Cell{'e', 0x70}));
    EXPECT_EQ(page[0], (platform::Cell{0, 0}));
}

TEST(PageOfDump, RefusesADumpOfAnotherLength) {
    // One byte short, then nothing at all.
    EXPECT_THROW(pageOfDump(std::string(3999, ' ')), std::invalid_argument);
    EXPECT_THROW(pageOfDump(""), std::invalid_argument);
}

}  // namespace
