#include "shell/sample_copy.h"

#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "platform/safe_write.h"
#include "sample_world/sample_names.h"

namespace shell {

namespace {

// Copies the installed file `name` here unless a file of that name is here already.
bool placeHere(const std::string& name, std::string& error) {
    if (platform::fileExists(name)) return true;
    for (const std::string& folder : platform::installedDataFolders()) {
        const std::optional<platform::FilePart> installed =
            platform::readHostFilePart(platform::hostPathIn(folder, name));
        if (!installed) continue;
        if (platform::writeFileSafely(platform::resolveFileName(name), installed->bytes, error))
            return true;
        error = "cannot put the sample world's " + name + " here: " + error;
        return false;
    }
    error = "the sample world's " + name + " is not installed (looked in the data folders)";
    return false;
}

}  // namespace

std::optional<std::string> placeSampleWorld(std::string& error) {
    using namespace sample_world;
    if (!placeHere(SAMPLE_WORLD_FILE, error) || !placeHere(SAMPLE_FONT_FILE, error))
        return std::nullopt;
    return SAMPLE_WORLD_FILE;
}

}  // namespace shell
