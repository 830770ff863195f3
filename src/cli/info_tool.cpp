// quillan info WORLD.ZZT [--json]
#include <ostream>

#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_description.h"

namespace cli {

// The description goes to output.out even when the world is damaged; the damage then follows on
// output.err and the exit code is FAILED. A caller that wants only undamaged worlds has to look at
// the code, not at whether there was output.
int runInfo(const std::vector<std::string>& arguments, ToolOutput output) {
    const std::optional<ReportArguments> parsed = reportArguments("info", arguments, output.err);
    if (!parsed) return FAILED;
    const platform::Result<WorldInput> input = readWorld(parsed->world);
    if (!input) {
        output.err << "quillan info: " << input.error().what << "\n";
        return FAILED;
    }
    output.out << (parsed->json ? describeWorldJson(*input) : describeWorld(*input));
    if (input->isUndamaged()) return DONE;
    for (const std::string& damage : damageReport(*input))
        output.err << "quillan info: " << input->path << ": the world is damaged: " << damage
                   << "\n";
    return FAILED;
}

}  // namespace cli
