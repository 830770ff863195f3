// The command sidebar in screen columns 61..80, redrawn on every frame.
#pragma once

#include "platform/machine.h"
#include "world/session.h"

namespace shell {

// Draws the sidebar on the work page: title, command legends, the draw-mode and
// default-colours indicators, the six patterns in the current colour with a pointer at
// the pattern in use, and the nine buffer slots.
void drawSidebar(platform::Machine& m, const world::Session& s);

}  // namespace shell
