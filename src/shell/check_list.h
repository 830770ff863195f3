// F8: the world check on the world being edited (the open board as it is now, the other boards
// as the store holds them), its findings in a scrolling list; Enter goes to the one chosen.
#pragma once

#include <vector>

#include "platform/machine.h"
#include "world/session.h"
#include "world_check/world_check.h"

namespace shell {

// The world as the check takes it: the open board from the session, the others from the store.
world_check::WorldToCheck worldOfSession(const world::Session& s);

// Checks the world and lists the findings; Esc returns. Enter on a finding opens its board (as
// B does, the open board stored first), puts the cursor on its stat and, for a program line,
// opens the program editor on that line.
void checkWorldList(platform::Machine& m, world::Session& s);

}  // namespace shell
