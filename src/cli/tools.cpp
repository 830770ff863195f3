#include "cli/tools.h"

#include <ostream>

namespace cli {

const char* const TOOLS_USAGE =
    "       quillan render WORLD.ZZT [--board N | --all] [--sidebar] [-o FILE.png | -o FOLDER]\n"
    "                      [--scale K]\n"
    "       quillan check WORLD.ZZT... [--json] [--fail-on warning|error] [--ignore KIND,...]\n"
    "       quillan info WORLD.ZZT [--json]\n"
    "       quillan map WORLD.ZZT [-o FILE] [--scale K | --scale 1/N] [--dot | --json]\n";

bool isTool(std::string_view word) {
    return word == "render" || word == "check" || word == "info" || word == "map";
}

int runTool(const std::vector<std::string>& arguments, ToolOutput output,
            const SidebarSource& sidebar) {
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    const std::string& tool = arguments.at(0);
    if (tool == "render") return runRender(rest, output, sidebar);
    if (tool == "check") return runCheck(rest, output);
    if (tool == "info") return runInfo(rest, output);
    if (tool == "map") return runMap(rest, output);
    output.err << "quillan: no tool is called " << tool << "\n";
    return FAILED;
}

}  // namespace cli
