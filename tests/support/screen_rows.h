// Reading screens as text in tests: rows of a page (or of a 4000-byte screen dump) as UTF-8,
// so that an expectation reads like the screen ("╔══╗", "☻ █") and a failure shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_display.h"

namespace testing_support {

// The 80 × 25 cells of a dump as --dump writes it (row by row, character then attribute).
// Throws std::invalid_argument when the dump is not 4000 bytes long.
platform::Page pageOfDump(std::string_view dump);

// The characters of rows firstRow..lastRow, columns firstCol..lastCol (1-based, inclusive),
// one UTF-8 string per row, code page 437 shown as Unicode (code 0 as a blank). Use with
// EXPECT_THAT(screenRows(...), ElementsAre("...", "...")).
std::vector<std::string> screenRows(const platform::Page& page, int firstRow, int lastRow,
                                    int firstCol = 1, int lastCol = platform::SCREEN_COLS);

// One row, as screenRows gives it.
std::string screenRow(const platform::Page& page, int row, int firstCol = 1,
                      int lastCol = platform::SCREEN_COLS);

}  // namespace testing_support
