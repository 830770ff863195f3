// Fade patterns: 10 × 10 pictures of the four shade characters and blanks, read from FADES.DAT
// each time the fade tool opens, with the built-in "Speckle" as pattern 0.
//
// FADES.DAT is a text file: a name line, then the pattern's ten rows, then the next pattern.
// A line starting with "*" where a name is expected is a comment. Names are cut or padded to
// 20 characters, rows to 10. At most 32 patterns are read; a pattern the file ends inside is
// left out, so that only whole pictures are ever applied.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/int_indexed.h"

namespace tools {

constexpr int PATTERN_SIZE = 10;
constexpr size_t FADE_NAME_LENGTH = 20;
constexpr int MAX_FILE_PATTERNS = 32;
constexpr const char* FADES_FILE_NAME = "FADES.DAT";

struct FadePattern {
    std::string name;                                      // FADE_NAME_LENGTH characters
    platform::IntIndexed<std::string, PATTERN_SIZE> rows;  // PATTERN_SIZE characters each

    // The picture character at column i, row j (both 1..10).
    uint8_t at(int i, int j) const {
        return static_cast<uint8_t>(rows[j - 1][static_cast<size_t>(i - 1)]);
    }
};

// Pattern 0, shown in the choice for the speckle fill, which does not read it.
FadePattern specklePattern();

// The patterns of a FADES.DAT text, in file order.
std::vector<FadePattern> parseFadePatterns(std::string_view text);

struct FadeLibrary {
    std::vector<FadePattern> patterns;  // [0] is Speckle, then the file's patterns 1..n
    // Why the file gave no pattern, at most 20 characters, for the dialog to show; empty when
    // it gave some.
    std::string missingReason;

    int fileCount() const { return static_cast<int>(patterns.size()) - 1; }
};

// Speckle and the patterns of FADES.DAT, found in the current folder or the data folders.
FadeLibrary readFadeLibrary();

}  // namespace tools
