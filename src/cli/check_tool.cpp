// quillan check WORLD.ZZT [--json]
#include <ostream>

#include "cli/findings.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_check.h"

namespace cli {

int runCheck(const std::vector<std::string>& arguments, ToolOutput output) {
    const std::optional<ReportArguments> parsed = reportArguments("check", arguments, output.err);
    if (!parsed) return FAILED;
    std::string error;
    const std::optional<WorldInput> input = readWorld(parsed->world, error);
    if (!input) {
        output.err << "quillan check: " << error << "\n";
        return FAILED;
    }
    const std::vector<Finding> findings = checkWorld(*input);
    if (parsed->json) {
        // The undamaged flag becomes the document's "read" field, so a reader can tell an empty
        // list of findings from a world that was only partly read.
        output.out << findingsJson(input->path, findings, input->isUndamaged());
    } else {
        for (const Finding& finding : findings)
            output.out << findingLine(input->path, finding) << "\n";
    }
    const FindingCounts counts = countFindings(findings);
    // The summary goes to the error stream in both modes, which leaves the output stream with
    // nothing but the findings and keeps the JSON parseable.
    output.err << input->path << ": " << counts.errors
               << (counts.errors == 1 ? " error, " : " errors, ") << counts.warnings
               << (counts.warnings == 1 ? " warning" : " warnings") << "\n";
    // A world not read whole cannot be vouched for, whatever else was found.
    if (!input->isUndamaged()) return FAILED;
    // Warnings alone still count as success: 0 errors and 3 warnings give DONE. FOUND_ERRORS is
    // reached only for an undamaged world.
    return counts.errors > 0 ? FOUND_ERRORS : DONE;
}

}  // namespace cli
