// The main editing loop: one frame per pass, one command per frame.
#pragma once

#include "platform/machine.h"
#include "world/session.h"

namespace shell {

// Runs frames until the user confirms quitting.
void runEditor(platform::Machine& m, world::Session& s);

// One frame: redraw around the cursor, sidebar, cursor, show, read keys, act, clamp, plot.
// Returns false when the user confirmed quitting.
bool runFrame(platform::Machine& m, world::Session& s);

// While the option "World name is filename" is on, the world name is the file name without
// its extension; the frame applies it after reading its keys.
void nameWorldAfterFile(world::Session& s);

}  // namespace shell
