// What must hold for any bytes read as FADES.DAT, shared by the fuzz target and the test that
// replays its corpus. Header-only: the fuzz target links no test library. Returns an empty
// text when everything holds, otherwise what went wrong.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/board_edits/fade_fill.h"
#include "tools/board_edits/fade_patterns.h"
#include "world/session/session.h"

namespace tools_test {

inline std::string fadesFileOf(const std::vector<tools::FadePattern>& patterns) {
    std::string text;
    for (const tools::FadePattern& pattern : patterns) {
        text += pattern.name + "\r\n";
        for (const std::string& row : pattern.rows) text += row + "\r\n";
    }
    return text;
}

inline bool isFadeTile(uint8_t element) {
    using namespace world;
    return element == EMPTY || element == SOLID_WALL || element == NORMAL_WALL ||
           element == BREAKABLE_WALL || element == WATER || element == PLAYER;
}

// At most 32 patterns, each a 20-character name that is not a comment and ten rows of ten;
// written back as a file they read the same; a fade with the last one places only walls,
// water or nothing, and leaves the player.
inline std::string checkFadeReader(std::string_view bytes) {
    const std::vector<tools::FadePattern> patterns = tools::parseFadePatterns(bytes);
    if (patterns.size() > tools::MAX_FILE_PATTERNS) return "more than 32 patterns";
    for (const tools::FadePattern& pattern : patterns) {
        if (pattern.name.size() != tools::FADE_NAME_LENGTH) return "a name of another length";
        if (pattern.name[0] == '*') return "a comment read as a name";
        for (const std::string& row : pattern.rows)
            if (row.size() != tools::PATTERN_SIZE) return "a row of another length";
    }
    const std::vector<tools::FadePattern> again = tools::parseFadePatterns(fadesFileOf(patterns));
    if (again.size() != patterns.size()) return "written back, another number of patterns";
    for (size_t k = 0; k < patterns.size(); ++k)
        if (again[k].name != patterns[k].name || again[k].rows != patterns[k].rows)
            return "written back, pattern " + std::to_string(k + 1) + " differs";
    if (patterns.empty()) return {};

    const auto s = std::make_unique<world::Session>();
    world::newWorld(s->world, s->board);
    tools::RandomSource random(bytes.size());
    tools::patternFill(*s, {{26, 10, 9, 7}}, patterns.back(), static_cast<int>(bytes.size() % 10),
                       random);
    for (int cell = 1; cell <= world::BOARD_CELLS; ++cell)
        if (!isFadeTile(s->board.element[cell]))
            return "element " + std::to_string(s->board.element[cell]) + " placed";
    if (s->board.element[world::tileIndex(30, 13)] != world::PLAYER) return "the player was faded";
    return {};
}

}  // namespace tools_test
