// quillan dump WORLD.ZZT
#include <ostream>

#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "cli/world_input.h"
#include "versioning/text_form.h"

namespace cli {

int runDump(const std::vector<std::string>& arguments, ToolOutput output) {
    if (arguments.size() != 1 || isOption(arguments[0]))
        return usageError("dump", "name the one world file to write as text", output.err);
    const platform::Result<versioning::WorldContent> content = readWholeWorld(arguments[0]);
    if (!content) {
        output.err << "quillan dump: " << content.error().what << "\n";
        return FAILED;
    }
    output.out << versioning::worldText(*content);
    // A damaged board is written as its bytes, so the text still builds the same file.
    for (size_t index = 0; index < content->boards.size(); ++index)
        if (content->boards[index].isDamaged())
            output.err << "quillan dump: " << arguments[0] << ": board " << index
                       << " is damaged and is written as its bytes: "
                       << content->boards[index].damage << "\n";
    return DONE;
}

}  // namespace cli
