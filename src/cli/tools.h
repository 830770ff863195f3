// The command-line tools for world builders: render, check, info and map. Each reads a world with
// the editor's reader and never changes it; a world that cannot be read gives a message and
// status 2.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_display.h"

namespace cli {

// Where a tool writes its report and its messages.
struct ToolOutput {
    std::ostream& out;
    std::ostream& err;
};

// The editor's sidebar as a fresh start shows it, in columns 61..80 of a screen. The program
// supplies it: drawing it takes the editor's screens, which the tools do not link.
using SidebarSource = std::function<platform::Page()>;

// The statuses: 0 done (a check found no errors, a diff found the worlds the same, a merge was
// clean), 1 a check found errors, a diff differences or a merge conflicts, 2 the tool could
// not do its work (bad arguments, a world not read whole, a file not written).
constexpr int DONE = 0;
constexpr int FOUND_ERRORS = 1;
constexpr int DIFFERENT = 1;
constexpr int CONFLICTS = 1;
constexpr int FAILED = 2;

// The tools' part of the program's --help.
extern const char* const TOOLS_USAGE;

// True when the word names a tool.
bool isTool(std::string_view word);

// Runs the tool `arguments[0]` names with the arguments after it; returns its exit status.
int runTool(const std::vector<std::string>& arguments, ToolOutput output,
            const SidebarSource& sidebar);

int runRender(const std::vector<std::string>& arguments, ToolOutput output,
              const SidebarSource& sidebar);
int runCheck(const std::vector<std::string>& arguments, ToolOutput output);
int runInfo(const std::vector<std::string>& arguments, ToolOutput output);
int runMap(const std::vector<std::string>& arguments, ToolOutput output);
int runDump(const std::vector<std::string>& arguments, ToolOutput output);
int runBuild(const std::vector<std::string>& arguments, ToolOutput output);
int runDiff(const std::vector<std::string>& arguments, ToolOutput output);
int runMerge(const std::vector<std::string>& arguments, ToolOutput output);

}  // namespace cli
