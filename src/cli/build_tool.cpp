// quillan build WORLD.txt -o WORLD.ZZT
#include <ostream>

#include "cli/tool_arguments.h"
#include "cli/tools.h"
#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "platform/safe_write.h"
#include "versioning/text_form.h"

namespace cli {

namespace {

// The largest text a world of 201 full boards makes is a few megabytes.
constexpr size_t LARGEST_TEXT = 64u << 20;

// Hands back FAILED once the message is written, so that a step in runBuild can report its failure
// and leave in one return statement.
int buildError(const std::string& message, std::ostream& err) {
    err << "quillan build: " << message << "\n";
    return FAILED;
}

}  // namespace

int runBuild(const std::vector<std::string>& arguments, ToolOutput output) {
    std::string textPath;
    std::string worldPath;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The argument after -o is taken whatever it looks like, and a later -o replaces an
        // earlier one. An -o that ends the list has no value, so it falls to the tests below.
        if (arguments[i] == "-o" && i + 1 < arguments.size()) {
            worldPath = arguments[++i];
        } else if (isOption(arguments[i]) || !textPath.empty()) {
            return usageError("build", "expected WORLD.txt -o WORLD.ZZT", output.err);
        } else {
            textPath = arguments[i];
        }
    }
    if (textPath.empty() || worldPath.empty())
        return usageError("build", "expected WORLD.txt -o WORLD.ZZT", output.err);

    // The read is limited to LARGEST_TEXT, which is why the length is tested before the bytes are
    // parsed: the start of a longer file must not be built as if it were the whole.
    const std::optional<platform::FilePart> file =
        platform::readHostFilePart(textPath, LARGEST_TEXT);
    if (!file) return buildError(textPath + ": cannot read the file", output.err);
    if (file->length > LARGEST_TEXT)
        return buildError(textPath + ": the file is larger than a world's text can be", output.err);
    const platform::Result<versioning::WorldContent> content =
        versioning::readWorldText(file->bytes);
    if (!content) return buildError(textPath + ": " + content.error().what, output.err);
    const platform::Result<std::string> bytes = versioning::worldFileOf(*content);
    if (!bytes) return buildError(textPath + ": " + bytes.error().what, output.err);

    // Nothing has been written up to here, so a text that cannot be read or built leaves an
    // existing world as it was.
    if (platform::sameHostFile(textPath, worldPath))
        return buildError("the world would be written over its own text " + textPath, output.err);
    if (const platform::Status written = platform::writeFileSafely(worldPath, *bytes); !written)
        return buildError(worldPath + ": " + written.error().what, output.err);
    return DONE;
}

}  // namespace cli
