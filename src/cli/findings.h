// The world check's findings as the check tool reports them: a line each, as a compiler
// reports, or one JSON document.
#pragma once

#include <string>
#include <vector>

#include "world_check/finding.h"

namespace cli {

// The version of the JSON report's layout; it grows when a field changes or goes.
constexpr int FINDINGS_SCHEMA = 1;

// "PATH:BOARD:X,Y: error[KIND]: MESSAGE (stat S, line L: TEXT)": the board and the stat's tile
// as far as the finding has them, the stat as the game counts it (the player is 0).
std::string findingLine(const std::string& path, const world_check::Finding& finding);

// What the JSON report says of one world besides its findings.
struct CheckedWorld {
    std::string path;
    bool read = false;  // the whole file was read
    std::vector<world_check::Finding> findings;
};

// {"schema": 1, "worlds": [{"file", "read", "errors", "warnings"}…], "findings": [{"file",
// "severity", "kind", "board", "title", "x", "y", "stat", "line", "text", "message"}…]}, the
// fields a finding lacks null.
std::string findingsJson(const std::vector<CheckedWorld>& worlds);

}  // namespace cli
