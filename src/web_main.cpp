// The editor in a web page: its folder read back from the browser's storage, the page's machine,
// and the world to start on, as the launcher starts the editor. A tab closed or reloaded with
// edits not saved leaves a recovery copy; the editor starts on that world again, so that it
// offers the copy as the desktop editor does after a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/web/web_machine.h"
#include "shell/config.h"
#include "shell/program.h"
#include "world/recovery_copy.h"

namespace {

// The world in the folder (or a new one) whose recovery copy to offer is newest; empty for none
// or a new world.
std::string worldToResume() {
    std::string newest;
    std::optional<int64_t> newestTime;
    const auto consider = [&](const world::CopyOwner& owner, const std::string& name) {
        const std::vector<world::FoundCopy> copies = world::copiesToOffer(owner);
        if (copies.empty() || (newestTime && copies.front().written <= *newestTime)) return;
        newest = name;
        newestTime = copies.front().written;
    };
    consider(world::newWorldOwner(), "");
    for (const platform::ListedFile& file : platform::listFiles("*.ZZT"))
        consider(world::fileOwner(file.name), file.name);
    return newest;
}

}  // namespace

int main() {
    platform::prepareWebFiles();
    const auto machine = platform::openWebMachine({shell::CONFIG_FILE_NAME});
    const int status = shell::runProgram(*machine, "&" + worldToResume());
    platform::endWebPage();
    return status;
}
