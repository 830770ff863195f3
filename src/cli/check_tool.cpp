// quillan check WORLD.ZZT… [--json] [--fail-on warning|error] [--ignore KIND,…]
#include <algorithm>
#include <optional>
#include <ostream>
#include <set>

#include "cli/findings.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"
#include "world_check/world_check.h"

namespace cli {

namespace {

using world_check::Finding;
using world_check::Severity;

// The command line once it has been parsed. When checkArguments returns one, worlds holds at least
// one path and ignored holds only kinds that isKind knows; a kind given twice is kept once.
struct CheckArguments {
    std::vector<std::string> worlds;
    bool json = false;
    Severity failOn = Severity::ERROR;
    std::set<std::string> ignored;
};

// The comparison is of whole strings and minds case, so a kind has to be spelt just as
// FINDING_KINDS has it.
bool isKind(const std::string& kind) {
    return std::any_of(world_check::FINDING_KINDS.begin(), world_check::FINDING_KINDS.end(),
                       [&](const char* known) { return kind == known; });
}

// The value of "--name VALUE" or "--name=VALUE"; nothing, after the usage message, when it is
// missing.
std::optional<std::string> optionValue(const std::vector<std::string>& arguments, size_t& i,
                                       const std::string& name, std::ostream& err) {
    // With "--fail-on=error" the name is 9 characters long, so the sign is looked for at index 9
    // and the value starts at index 10. "--fail-on=" gives an empty value, which the caller has to
    // judge.
    const std::string& argument = arguments[i];
    if (argument.size() > name.size() && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    // Moving i on is what keeps the caller's loop from reading the value again as an argument of
    // its own. The next argument is taken even if it looks like an option: "--fail-on --json"
    // gives the value "--json", which is then refused.
    if (i + 1 < arguments.size()) return arguments[++i];
    usageError("check", name + " needs a value", err);
    return std::nullopt;
}

// Only the bare name or the name followed by "=" matches, so "--ignored" is not taken for
// "--ignore". optionValue relies on this test having been made.
bool startsOption(const std::string& argument, const std::string& name) {
    return argument == name || argument.starts_with(name + "=");
}

// Stops at the first mistake with its usage message already written, so the caller has only to
// return on nullopt. Options and worlds may come in any order, and a repeated --fail-on lets the
// last one win while repeated --ignore lists add up.
std::optional<CheckArguments> checkArguments(const std::vector<std::string>& arguments,
                                             std::ostream& err) {
    CheckArguments parsed;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--json") {
            parsed.json = true;
        } else if (startsOption(argument, "--fail-on")) {
            const std::optional<std::string> value = optionValue(arguments, i, "--fail-on", err);
            if (!value) return std::nullopt;
            if (*value != "warning" && *value != "error") {
                usageError("check", "--fail-on takes warning or error, not " + *value, err);
                return std::nullopt;
            }
            parsed.failOn = *value == "warning" ? Severity::WARNING : Severity::ERROR;
        } else if (startsOption(argument, "--ignore")) {
            const std::optional<std::string> value = optionValue(arguments, i, "--ignore", err);
            if (!value) return std::nullopt;
            size_t start = 0;
            for (;;) {
                const size_t comma = value->find(',', start);
                // For the last kind comma is npos, and npos - start is still at least the length
                // that remains, so substr takes the rest. After a trailing comma start equals the
                // length, where substr gives an empty string, and that too has to pass isKind.
                const std::string kind = value->substr(start, comma - start);
                if (!isKind(kind)) {
                    usageError("check", "no finding is of the kind \"" + kind + "\"", err);
                    return std::nullopt;
                }
                parsed.ignored.insert(kind);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (isOption(argument)) {
            usageError("check", "unknown option " + argument, err);
            return std::nullopt;
        } else {
            parsed.worlds.push_back(argument);
        }
    }
    if (parsed.worlds.empty()) {
        usageError("check", "name the world file", err);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Checks the worlds one after another and goes on past one that cannot be read. Findings or JSON
// go to output.out, while messages and counts go to output.err, so the report can be piped on its
// own.
int runCheck(const std::vector<std::string>& arguments, ToolOutput output) {
    const std::optional<CheckArguments> parsed = checkArguments(arguments, output.err);
    if (!parsed) return FAILED;
    std::vector<CheckedWorld> checked;
    bool allRead = true;
    bool failed = false;
    for (const std::string& path : parsed->worlds) {
        // The entry is made before the read, so a world that cannot be read is still listed in the
        // JSON, with read false and no findings.
        CheckedWorld& world = checked.emplace_back();
        world.path = path;
        const platform::Result<WorldInput> input = readWorld(path);
        if (!input) {
            output.err << "quillan check: " << input.error().what << "\n";
            allRead = false;
            continue;
        }
        world.read = input->isUndamaged();
        allRead &= world.read;
        const std::optional<std::string> unread =
            input->parsed.unread ? std::optional(unreadPartText(*input->parsed.unread))
                                 : std::nullopt;
        world.findings = world_check::checkWorld(world_check::worldToCheck(input->parsed, unread));
        // Ignored kinds are dropped before anything is printed, counted or weighed, so they touch
        // neither the report nor the exit code.
        std::erase_if(world.findings, [&](const Finding& finding) {
            return parsed->ignored.contains(finding.kind);
        });
        for (const Finding& finding : world.findings) {
            failed |= world_check::fails(finding, parsed->failOn);
            if (!parsed->json) output.out << findingLine(path, finding) << "\n";
        }
        const world_check::FindingCounts counts = world_check::countFindings(world.findings);
        output.err << path << ": " << counts.errors
                   << (counts.errors == 1 ? " error, " : " errors, ") << counts.warnings
                   << (counts.warnings == 1 ? " warning" : " warnings") << "\n";
    }
    // The JSON waits for the last world because it is one document for all of them, and it is
    // written even when some world could not be read.
    if (parsed->json) output.out << findingsJson(checked);
    // A world not read whole cannot be vouched for, whatever else was found.
    if (!allRead) return FAILED;
    return failed ? FOUND_ERRORS : DONE;
}

}  // namespace cli
