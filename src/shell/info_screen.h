// The information screen of the I command: memory, world, board and cursor figures.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace shell {

// Shows the figures over the board until a key is pressed, then puts the screen back.
void infoScreen(platform::Machine& m, const world::Session& s);

}  // namespace shell
