/*
 * Hands a command line to the tool its first word names and returns that tool's status. The usage
 * text, isTool and runTool each keep their own list of names, so a new tool has to be added to all
 * three.
 */
#include "cli/tools.h"

#include <ostream>

namespace cli {

const char* const TOOLS_USAGE =
    "       quillan render WORLD.ZZT [--board N | --all] [--sidebar] [-o FILE.png | -o FOLDER]\n"
    "                      [--scale K]\n"
    "       quillan check WORLD.ZZT... [--json] [--fail-on warning|error] [--ignore KIND,...]\n"
    "       quillan info WORLD.ZZT [--json]\n"
    "       quillan map WORLD.ZZT [-o FILE] [--scale K | --scale 1/N] [--dot | --json]\n"
    "       quillan dump WORLD.ZZT\n"
    "       quillan build WORLD.txt -o WORLD.ZZT\n"
    "       quillan diff A.ZZT B.ZZT [--json]\n"
    "       quillan merge BASE.ZZT OURS.ZZT THEIRS.ZZT [-o OUT.ZZT]\n";

// The match is exact, so "Render" or an option is not a tool.
bool isTool(std::string_view word) {
    for (const char* tool : {"render", "check", "info", "map", "dump", "build", "diff", "merge"})
        if (word == tool) return true;
    return false;
}

// `arguments` must hold at least the tool's name, since the copy for the tool starts at the second
// element. Of the tools, render alone is given the sidebar source.
int runTool(const std::vector<std::string>& arguments, ToolOutput output,
            const SidebarSource& sidebar) {
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    const std::string& tool = arguments.at(0);
    if (tool == "render") return runRender(rest, output, sidebar);
    if (tool == "check") return runCheck(rest, output);
    if (tool == "info") return runInfo(rest, output);
    if (tool == "map") return runMap(rest, output);
    if (tool == "dump") return runDump(rest, output);
    if (tool == "build") return runBuild(rest, output);
    if (tool == "diff") return runDiff(rest, output);
    if (tool == "merge") return runMerge(rest, output);
    // A caller that asks isTool first does not get here while the two lists agree.
    output.err << "quillan: no tool is called " << tool << "\n";
    return FAILED;
}

}  // namespace cli
