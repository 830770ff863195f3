/*
 * Builds a headless machine from key text and reads its pages back as raw characters. Key text
 * that does not parse throws its error before a machine exists.
 */
#include "support/headless_fixture.h"

#include <stdexcept>

namespace testing_support {

platform::HeadlessMachine machineWithKeys(std::string_view keys) {
    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript(keys);
    if (!options.script.error.empty()) throw std::invalid_argument(options.script.error);
    return platform::HeadlessMachine(std::move(options));
}

// Rows and columns count from 1, cells from 0: on 80 columns, row 2, column 1 is cell 80.
std::string rowText(const platform::Machine& m, int page, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c)
        text += static_cast<char>(m.page(page)[(row - 1) * platform::SCREEN_COLS + c - 1].ch);
    return text;
}

std::string repeated(const std::string& keys, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += keys;
    return text;
}

}  // namespace testing_support
