/*
 * Turns findings into counts, text lines and a JSON document. Both forms recognise a missing part
 * by the same values: a negative board or coordinate, or a stat or line that is not above 0. The
 * text leaves such a part out, while the JSON writes null, so each finding has the same keys.
 * Titles are converted from code page 437 to UTF-8 on the way out; messages are already UTF-8.
 */
#include "cli/findings.h"

#include "cli/json_text.h"
#include "platform/cp437.h"

namespace cli {

FindingCounts countFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    // The conditional picks the counter itself, not a copy, so the increment lands in counts.
    for (const Finding& finding : findings)
        ++(finding.severity == Severity::ERROR ? counts.errors : counts.warnings);
    return counts;
}

std::string findingLine(const std::string& path, const Finding& finding) {
    std::string line = path + ":";
    if (finding.board >= 0) {
        line += " board " + std::to_string(finding.board);
        if (!finding.title.empty()) line += " \"" + platform::cp437ToUtf8(finding.title) + "\"";
        if (finding.stat > 0) line += ", stat " + std::to_string(finding.stat);
        if (finding.x >= 0)
            line += " at (" + std::to_string(finding.x) + ", " + std::to_string(finding.y) + ")";
        if (finding.line > 0) line += ", line " + std::to_string(finding.line);
        line += ":";
    }
    line += finding.severity == Severity::ERROR ? " error: " : " warning: ";
    return line + finding.message + " [" + finding.kind + "]";
}

namespace {

std::string numberOrNull(int value, bool present) {
    return present ? std::to_string(value) : "null";
}

std::string findingJson(const Finding& finding) {
    const bool onBoard = finding.board >= 0;
    std::string json = "{\"severity\": ";
    json += finding.severity == Severity::ERROR ? "\"error\"" : "\"warning\"";
    json += ", \"kind\": " + jsonString(finding.kind);
    json += ", \"board\": " + numberOrNull(finding.board, onBoard);
    // A board with an empty title gives an empty JSON string; null is kept for findings about the
    // whole world.
    json += ", \"title\": " +
            (onBoard ? jsonString(platform::cp437ToUtf8(finding.title)) : std::string("null"));
    json += ", \"x\": " + numberOrNull(finding.x, finding.x >= 0);
    json += ", \"y\": " + numberOrNull(finding.y, finding.y >= 0);
    json += ", \"stat\": " + numberOrNull(finding.stat, finding.stat > 0);
    json += ", \"line\": " + numberOrNull(finding.line, finding.line > 0);
    json += ", \"message\": " + jsonString(finding.message) + "}";
    return json;
}

}  // namespace

std::string findingsJson(const std::string& path, const std::vector<Finding>& findings,
                         bool wholeFileRead) {
    const FindingCounts counts = countFindings(findings);
    std::string json = "{\"file\": " + jsonString(path);
    json += ", \"read\": " + std::string(wholeFileRead ? "true" : "false");
    json += ", \"errors\": " + std::to_string(counts.errors);
    json += ", \"warnings\": " + std::to_string(counts.warnings);
    json += ", \"findings\": [";
    // The separator goes before each finding, so no comma trails the last one, and an empty list
    // closes on the same line as [].
    for (size_t i = 0; i < findings.size(); ++i)
        json += std::string(i ? ",\n  " : "\n  ") + findingJson(findings[i]);
    json += findings.empty() ? "]}\n" : "\n]}\n";
    return json;
}

}  // namespace cli
