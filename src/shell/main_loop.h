// The main editing loop: one frame per pass, one command per frame.
#pragma once

#include "platform/machine.h"
#include "shell/command_table.h"
#include "world/session.h"

namespace shell {

// Runs frames until the user confirms quitting. The loop's random numbers are seeded from
// the clock as it starts.
void runEditor(platform::Machine& m, world::Session& s);

// One frame: redraw around the cursor, sidebar, cursor, show, read keys, act, clamp, plot.
// Returns false when the user confirmed quitting.
bool runFrame(platform::Machine& m, world::Session& s, LoopState& loop);

// While the option "World name is filename" is on, the world name is the file name without
// its extension; the frame applies it after reading its keys.
void nameWorldAfterFile(world::Session& s);

}  // namespace shell
