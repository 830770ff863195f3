// What the world check finds: each finding says how bad it is, what kind it is, where it is
// (board, position, stat, program line, as far as it has them) and what is wrong.
#pragma once

#include <string>
#include <vector>

namespace cli {

enum class Severity { ERROR, WARNING };

struct Finding {
    Severity severity = Severity::ERROR;
    std::string kind;   // a fixed code, such as "exit-to-missing-board"
    int board = -1;     // -1: the world as a whole
    std::string title;  // of the board, code page 437
    int x = -1;         // the stat's position, -1 when there is none
    int y = -1;
    int stat = 0;         // stat slot 1..151; 0 when the finding is not about a stat
    int line = 0;         // program line 1.., 0 when it is not about a line
    std::string message;  // UTF-8

    bool operator==(const Finding&) const = default;
};

struct FindingCounts {
    int errors = 0;
    int warnings = 0;
};
FindingCounts countFindings(const std::vector<Finding>& findings);

// One line per finding, as a compiler reports: where, then "error:" or "warning:", then what.
std::string findingLine(const std::string& path, const Finding& finding);

// The findings as one JSON document.
std::string findingsJson(const std::string& path, const std::vector<Finding>& findings,
                         bool wholeFileRead);

}  // namespace cli
