// Text entry mode (F4): typed characters become text tiles at the cursor, which moves on like
// a typewriter; Enter starts a new line under the column where typing began. Esc or F4 leaves.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "world/session/session.h"

namespace tools {

// Runs the mode until Esc or F4; the cursor stays where typing ended.
void enterText(platform::Machine& m, world::Session& s);

}  // namespace tools
