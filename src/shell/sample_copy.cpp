/*
 * Makes sure the sample world and its font file are here, copying from the installed data folders
 * only what is absent, and returns the world's file name.
 */
#include "shell/sample_copy.h"

#include "platform/dos_files.h"
#include "platform/host_paths.h"
#include "platform/safe_write.h"
#include "sample_world/sample_names.h"

namespace shell {

namespace {

// Copies the installed file `name` here unless a file of that name is here already.
platform::Status placeHere(const std::string& name) {
    if (platform::fileExists(name)) return {};
    for (const std::string& folder : platform::installedDataFolders()) {
        const std::optional<platform::FilePart> installed =
            platform::readHostFilePart(platform::hostPathIn(folder, name));
        // A folder without a readable copy is passed over; the first one with a copy decides,
        // since a failed write returns at once without trying the next folder.
        if (!installed) continue;
        const platform::Status written =
            platform::writeFileSafely(platform::resolveFileName(name), installed->bytes);
        if (written) return {};
        return platform::Failure{"cannot put the sample world's " + name +
                                 " here: " + written.error().what};
    }
    return platform::Failure{"the sample world's " + name +
                             " is not installed (looked in the data folders)"};
}

}  // namespace

platform::Result<std::string> placeSampleWorld() {
    using namespace sample_world;
    // When the second file fails, the first stays in place, and a later call finds it and goes on
    // to the other.
    for (const char* name : {SAMPLE_WORLD_FILE, SAMPLE_FONT_FILE})
        if (platform::Status placed = placeHere(name); !placed) return placed.error();
    return std::string(SAMPLE_WORLD_FILE);
}

}  // namespace shell
