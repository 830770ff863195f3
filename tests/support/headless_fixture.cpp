/*
 * Parses key scripts into headless machines, reads page cells back as bytes, and moves the whole
 * process into a temporary folder and back.
 */
#include "support/headless_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

platform::HeadlessMachine machineWithKeys(std::string_view keys) {
    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript(keys);
    if (!options.script.error.empty()) throw std::invalid_argument(options.script.error);
    return platform::HeadlessMachine(std::move(options));
}

std::string rowText(const platform::Machine& m, int page, int row, int col, int length) {
    std::string text;
    // Rows and columns count from 1 and the page from 0: row 2, column 3 is index 82 at 80
    // columns.
    for (int c = col; c < col + length; ++c)
        text += static_cast<char>(m.page(page)[(row - 1) * platform::SCREEN_COLS + c - 1].ch);
    return text;
}

TempDir::TempDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillan-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The folder is left before it is removed, and the error codes keep the destructor from
    // throwing.
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
