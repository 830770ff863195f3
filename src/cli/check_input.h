// A world file as the world check takes it: every board read decoded, the damaged ones with
// their reasons, and what of the file was not read.
#pragma once

#include "cli/world_input.h"
#include "world_check/world_check.h"

namespace cli {

world_check::WorldToCheck checkInputOf(const WorldInput& input);

}  // namespace cli
