// The main editing loop: one frame per pass, one command per frame.
#pragma once

#include "platform/machine.h"
#include "shell/command_table.h"
#include "world/session/session.h"

namespace shell {

// Whether the loop keeps a recovery copy of the world while it has changes not saved.
enum class Recovery {
    OFF,
    ON,
    RECOVERED,  // on, and the world was opened from its recovery copy: nothing of it is saved
};

// Runs frames until the user confirms quitting. The loop's random numbers are seeded from
// the clock as it starts. The recovery copy, when kept, goes when the user quits.
void runEditor(platform::Machine& m, world::Session& s, Recovery recovery = Recovery::OFF);

// One frame: redraw around the cursor, sidebar, cursor, show, read keys, act, clamp, plot,
// and in a frame without a key the recovery copy when one is due. Returns false when the user
// confirmed quitting.
bool runFrame(platform::Machine& m, world::Session& s, LoopState& loop);

// While the option "World name is filename" is on, the world name is the file name without
// its extension; the frame applies it after reading its keys.
void nameWorldAfterFile(world::Session& s);

}  // namespace shell
