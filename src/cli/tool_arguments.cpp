/*
 * Turns a tool's argument strings into checked values and writes the usage message when they do
 * not fit. reportArguments sorts each string with isOption and reports mistakes through
 * usageError, whose status it drops because its empty result already tells the caller.
 */
#include "cli/tool_arguments.h"

#include <charconv>
#include <ostream>

#include "cli/tools.h"

namespace cli {

int usageError(const std::string& tool, const std::string& message, std::ostream& err) {
    err << "quillan " << tool << ": " << message << " (see quillan --help)\n";
    return FAILED;
}

bool isOption(const std::string& argument) {
    // A lone "-" is not an option, so it passes as a file name.
    return argument.size() > 1 && argument[0] == '-';
}

std::optional<int> numberArgument(const std::string& text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and stop != end refuses trailing text: "12x"
    // stops at the x.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<ReportArguments> reportArguments(const std::string& tool,
                                               const std::vector<std::string>& arguments,
                                               std::ostream& err) {
    ReportArguments parsed;
    for (const std::string& argument : arguments) {
        if (argument == "--json") {
            parsed.json = true;
        } else if (isOption(argument)) {
            usageError(tool, "unknown option " + argument, err);
            return std::nullopt;
        } else if (!parsed.world.empty()) {
            usageError(tool, "one world at a time", err);
            return std::nullopt;
        } else {
            parsed.world = argument;
        }
    }
    if (parsed.world.empty()) {
        usageError(tool, "name the world file", err);
        return std::nullopt;
    }
    return parsed;
}

}  // namespace cli
