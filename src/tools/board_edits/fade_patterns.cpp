/*
 * Builds the list of fades: the built-in speckle, then the patterns parsed from the data file. A
 * file that is absent, unreadable or without a whole pattern still leaves a usable library, with
 * the speckle alone and the reason beside it.
 */
#include "tools/board_edits/fade_patterns.h"

#include <optional>

#include "platform/dos_files.h"
#include "platform/text_lines.h"

namespace tools {

namespace {

// Far more than 32 patterns with generous comments; a larger file is read only this far.
constexpr size_t MAX_FILE_BYTES = 1 << 20;

// Names and rows from the file pass through here, so FadePattern::at can index a short row without
// running past its end.
std::string fitted(std::string_view text, size_t length) {
    std::string result(text.substr(0, length));
    result.resize(length, ' ');
    return result;
}

}  // namespace

FadePattern specklePattern() {
    FadePattern speckle{fitted("Speckle", FADE_NAME_LENGTH), {}};
    for (int j = 1; j <= PATTERN_SIZE; ++j)
        speckle.rows[j - 1] = j % 2 == 1 ? "   \xB2   \xB2  " : " \xB2   \xB2   \xB2";
    return speckle;
}

std::vector<FadePattern> parseFadePatterns(std::string_view text) {
    const std::vector<std::string_view> lines = platform::textLines(text);
    std::vector<FadePattern> patterns;
    size_t next = 0;
    while (patterns.size() < MAX_FILE_PATTERNS && next < lines.size()) {
        const std::string_view nameLine = lines[next++];
        // An empty line is not skipped: it becomes a blank name, and the next ten lines its rows.
        if (!nameLine.empty() && nameLine[0] == '*') continue;
        // The name is already consumed, so ten lines left make a whole pattern and nine end the
        // parse.
        if (lines.size() - next < PATTERN_SIZE) break;  // the file ends inside this pattern
        FadePattern pattern{fitted(nameLine, FADE_NAME_LENGTH), {}};
        for (std::string& row : pattern.rows) row = fitted(lines[next++], PATTERN_SIZE);
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

FadeLibrary readFadeLibrary() {
    FadeLibrary library{{specklePattern()}, {}};
    const std::optional<std::string> path = platform::findDataFile(FADES_FILE_NAME);
    if (!path) {
        library.missingReason = "FADES.DAT is missing";
        return library;
    }
    const std::optional<platform::FilePart> text = platform::readFilePart(*path, MAX_FILE_BYTES);
    if (!text) {
        library.missingReason = "FADES.DAT unreadable";
        return library;
    }
    for (FadePattern& pattern : parseFadePatterns(text->bytes)) library.patterns.push_back(pattern);
    // fileCount leaves out the speckle, so 0 means that the file gave nothing.
    if (library.fileCount() == 0) library.missingReason = "FADES.DAT: no fades";
    return library;
}

}  // namespace tools
