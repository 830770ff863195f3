/*
 * Turns a raw dump into a page and page rows into UTF-8 text. Every row goes through screenRow, so
 * its bounds check and character conversion also cover screenRows.
 */
#include "support/screen_rows.h"

#include <stdexcept>

#include "platform/cp437.h"

namespace testing_support {

platform::Page pageOfDump(std::string_view dump) {
    platform::Page page;
    // Two bytes for each cell, so 2000 cells need 4000 bytes.
    if (dump.size() != 2 * page.size())
        throw std::invalid_argument("a screen dump has 4000 bytes, not " +
                                    std::to_string(dump.size()));
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = {static_cast<uint8_t>(dump[2 * i]), static_cast<uint8_t>(dump[2 * i + 1])};
    return page;
}

std::string screenRow(const platform::Page& page, int row, int firstCol, int lastCol) {
    // Checked before any indexing. A first column beyond the last one passes when both limits
    // hold, and gives an empty string.
    if (row < 1 || row > platform::SCREEN_ROWS || firstCol < 1 || lastCol > platform::SCREEN_COLS)
        throw std::out_of_range("row " + std::to_string(row) + ", columns " +
                                std::to_string(firstCol) + ".." + std::to_string(lastCol) +
                                " are not on the screen");
    std::string text;
    // A cell may add several bytes (U+263B takes three), so the string's length is not the number
    // of columns.
    for (int col = firstCol; col <= lastCol; ++col)
        platform::appendUtf8(
            text, platform::cp437ToUnicode(page[(row - 1) * platform::SCREEN_COLS + col - 1].ch));
    return text;
}

std::vector<std::string> screenRows(const platform::Page& page, int firstRow, int lastRow,
                                    int firstCol, int lastCol) {
    std::vector<std::string> rows;
    for (int row = firstRow; row <= lastRow; ++row)
        rows.push_back(screenRow(page, row, firstCol, lastCol));
    return rows;
}

}  // namespace testing_support
