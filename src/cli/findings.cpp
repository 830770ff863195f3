/*
 * Writes findings out as text lines or as one JSON document, turning the game's CP437 text into
 * UTF-8 on the way. A negative board, x, y or stat means the finding has none, while a line counts
 * only above 0, and both forms go by that. findingsJson lists the worlds first and then the
 * findings of all of them in one flat array, each naming its file.
 */
#include "cli/findings.h"

#include "cli/json_text.h"
#include "platform/cp437.h"

namespace cli {

using world_check::Finding;
using world_check::Severity;

// An error of kind K on board 3 at 10,5 begins "PATH:3:10,5: error[K]: ". The tile is written only
// after a board and the program line only with a stat, so each part depends on the one around it.
std::string findingLine(const std::string& path, const Finding& finding) {
    std::string line = path + ":";
    if (finding.board >= 0) {
        line += std::to_string(finding.board) + ":";
        if (finding.x >= 0)
            line += std::to_string(finding.x) + "," + std::to_string(finding.y) + ":";
    }
    line += finding.severity == Severity::ERROR ? " error[" : " warning[";
    line += finding.kind + "]: " + platform::cp437ToUtf8(finding.message);
    // Zero passes this test because stat 0 is the player.
    if (finding.stat >= 0) {
        line += " (stat " + std::to_string(finding.stat);
        if (finding.line > 0)
            line += ", line " + std::to_string(finding.line) + ": " +
                    platform::cp437ToUtf8(finding.text);
        line += ")";
    }
    return line;
}

namespace {

std::string numberOrNull(int value, bool present) {
    return present ? std::to_string(value) : "null";
}

std::string textOrNull(const std::string& cp437, bool present) {
    return present ? jsonString(platform::cp437ToUtf8(cp437)) : "null";
}

// Each finding carries the full set of keys, with null where it has no value. Each number is
// tested by itself here, so unlike in findingLine a line does not need a stat.
std::string findingJson(const std::string& path, const Finding& finding) {
    const bool onBoard = finding.board >= 0;
    std::string json = "{\"file\": " + jsonString(path);
    json += ", \"severity\": ";
    json += finding.severity == Severity::ERROR ? "\"error\"" : "\"warning\"";
    json += ", \"kind\": " + jsonString(finding.kind);
    json += ", \"board\": " + numberOrNull(finding.board, onBoard);
    json += ", \"title\": " + textOrNull(finding.title, onBoard);
    json += ", \"x\": " + numberOrNull(finding.x, finding.x >= 0);
    json += ", \"y\": " + numberOrNull(finding.y, finding.y >= 0);
    json += ", \"stat\": " + numberOrNull(finding.stat, finding.stat >= 0);
    json += ", \"line\": " + numberOrNull(finding.line, finding.line > 0);
    json += ", \"text\": " + textOrNull(finding.text, finding.line > 0);
    json += ", \"message\": " + jsonString(platform::cp437ToUtf8(finding.message)) + "}";
    return json;
}

}  // namespace

std::string findingsJson(const std::vector<CheckedWorld>& worlds) {
    std::string json = "{\"schema\": " + std::to_string(FINDINGS_SCHEMA) + ", \"worlds\": [";
    for (size_t i = 0; i < worlds.size(); ++i) {
        // Counted from the findings still in the list, so those the caller has removed are missing
        // from the totals too.
        const world_check::FindingCounts counts = world_check::countFindings(worlds[i].findings);
        json += std::string(i ? ",\n  " : "\n  ") + "{\"file\": " + jsonString(worlds[i].path) +
                ", \"read\": " + (worlds[i].read ? "true" : "false") +
                ", \"errors\": " + std::to_string(counts.errors) +
                ", \"warnings\": " + std::to_string(counts.warnings) + "}";
    }
    json += worlds.empty() ? "]" : "\n]";
    json += ", \"findings\": [";
    // The flag spans both loops, because a world without findings adds nothing and an index could
    // not tell where the first comma belongs.
    bool first = true;
    for (const CheckedWorld& world : worlds)
        for (const Finding& finding : world.findings) {
            json += std::string(first ? "\n  " : ",\n  ") + findingJson(world.path, finding);
            first = false;
        }
    json += first ? "]}\n" : "\n]}\n";
    return json;
}

}  // namespace cli
