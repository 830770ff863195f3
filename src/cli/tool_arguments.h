// What the tools share in reading their arguments: the one world file, options, numbers, and
// the message of a mistake.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Writes "quillan TOOL: message (see quillan --help)" and returns the failure status.
int usageError(const std::string& tool, const std::string& message, std::ostream& err);

// True for an argument that reads as an option ("-o", "--all"), not as a file name.
bool isOption(const std::string& argument);

// The whole text as a decimal number in min..max; nothing otherwise.
std::optional<int> numberArgument(const std::string& text, int min, int max);

// The arguments of a tool that reads one world and reports on it, with --json as its one
// option. Nothing, after the usage message, when they are anything else.
struct ReportArguments {
    std::string world;
    bool json = false;
};
std::optional<ReportArguments> reportArguments(const std::string& tool,
                                               const std::vector<std::string>& arguments,
                                               std::ostream& err);

}  // namespace cli
