// What the world check finds: how bad it is, its kind (a fixed short code), where it is
// (board, tile, stat, program line, as far as it has them) and what is wrong, in a sentence.
#pragma once

#include <string>
#include <vector>

namespace world_check {

enum class Severity { ERROR, WARNING };

struct Finding {
    Severity severity = Severity::ERROR;
    std::string kind;   // a fixed code, such as "missing-label"
    int board = -1;     // -1: the world as a whole
    std::string title;  // of the board, code page 437
    int x = -1;         // the stat's tile, -1 when there is none
    int y = -1;
    int stat = -1;        // as the game counts stats: the player is 0; -1 when none
    int line = 0;         // program line 1.., 0 when it is not about a line
    std::string text;     // that program line, code page 437
    std::string message;  // one sentence; code page 437 where it quotes the world

    bool operator==(const Finding&) const = default;
};

struct FindingCounts {
    int errors = 0;
    int warnings = 0;
};
FindingCounts countFindings(const std::vector<Finding>& findings);

// True when the finding is an error, or a warning while warnings count as failures.
bool fails(const Finding& finding, Severity failOn);

}  // namespace world_check
