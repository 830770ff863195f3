// quillan diff A.ZZT B.ZZT [--json]
#include <ostream>

#include "cli/diff_report.h"
#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"

namespace cli {

// Takes the two paths and --json in any order; the first path is the before side of the report and
// the second the after side.
int runDiff(const std::vector<std::string>& arguments, ToolOutput output) {
    std::vector<std::string> worlds;
    bool json = false;
    for (const std::string& argument : arguments) {
        if (argument == "--json")
            json = true;
        else if (isOption(argument))
            return usageError("diff", "unknown option " + argument, output.err);
        else
            worlds.push_back(argument);
    }
    if (worlds.size() != 2) return usageError("diff", "name the two worlds to compare", output.err);
    // Each slot stays empty until its world is read. The loop returns at the first failure, so
    // both are filled by the time they are dereferenced below.
    std::optional<versioning::WorldContent> contents[2];
    for (size_t i = 0; i < 2; ++i) {
        platform::Result<versioning::WorldContent> content = readWholeWorld(worlds[i]);
        if (!content) {
            output.err << "quillan diff: " << content.error().what << "\n";
            return FAILED;
        }
        contents[i] = std::move(*content);
    }
    const versioning::WorldDiff diff = versioning::diffWorlds(*contents[0], *contents[1]);
    output.out << (json ? diffJson(diff, worlds[0], worlds[1])
                        : diffText(diff, worlds[0], worlds[1]));
    // Worlds that differ have an exit code of their own, so a script can tell a difference from a
    // failure to read.
    return diff.same() ? DONE : DIFFERENT;
}

}  // namespace cli
