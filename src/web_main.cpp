// The editor in a web page: its folder read back from the browser's storage, the page's machine,
// and the world to start on, as the launcher starts the editor. A tab closed or reloaded with
// edits not saved leaves a recovery copy; the editor starts on that world again, so that it
// offers the copy as the desktop editor does after a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/state_folder.h"
#include "platform/web/web_machine.h"
#include "shell/config.h"
#include "shell/program.h"
#include "world/format/model.h"
#include "world/recovery_copy.h"

namespace {

// The world in the folder (or the new, untitled one) whose recovery copy is newest, of those
// whose copy is newer than their file; empty for none or the untitled world.
std::string worldToResume() {
    std::vector<std::string> names{world::UNTITLED_FILE_NAME};
    for (const platform::ListedFile& file : platform::listFiles("*.ZZT"))
        names.push_back(file.name);
    std::string newest;
    std::optional<int64_t> newestTime;
    for (const std::string& name : names) {
        if (!world::hasNewerRecoveryCopy(name)) continue;
        const std::optional<int64_t> time =
            platform::modificationTime(world::recoveryCopyPath(name));
        if (time && (!newestTime || *time > *newestTime)) {
            newest = name;
            newestTime = time;
        }
    }
    return newest == world::UNTITLED_FILE_NAME ? std::string() : newest;
}

}  // namespace

int main() {
    platform::prepareWebFiles();
    const auto machine = platform::openWebMachine({shell::CONFIG_FILE_NAME});
    const int status = shell::runProgram(*machine, "&" + worldToResume());
    platform::endWebPage();
    return status;
}
