// What the info tool tells of a world: its header and a line per board.
#pragma once

#include <string>

#include "cli/world_input.h"

namespace cli {

// The header (name, starting board, keys, ammo, gems, health, torches, score, flags, font)
// and a table of the boards (number, stats, record size, exits, title), as plain text.
std::string describeWorld(const WorldInput& input);
// The same as one JSON document.
std::string describeWorldJson(const WorldInput& input);

}  // namespace cli
