// The editor's main loop run frame by frame with a loop state the test can look into: the undo
// history, the clipboard and the status line.
#pragma once

#include <string>
#include <string_view>

#include "shell/main_loop.h"
#include "shell_fixture.h"
#include "world/recovery_copy.h"

namespace shell_test {

struct LoopedEditor : Editor {
    explicit LoopedEditor(std::string_view keys) : Editor(keys) {}

    // Runs frames until the user quits or the key script is used up.
    void runLoop() {
        try {
            while (shell::runFrame(m, s, loop)) {
            }
        } catch (const platform::ProgramEnd&) {
        }
    }

    shell::LoopState loop{tools::RandomSource(1)};
};

// The world as saving it now would write it, every board included.
inline std::string savedBytes(const world::Session& s) {
    const platform::Result<world::WorldFileParts> world = world::openWorldFileParts(s);
    return world ? world->joined() : "cannot be written: " + world.error().what;
}

}  // namespace shell_test
