// Moving between the boards of a laid-out world with the arrow keys: along the exit of the
// side, or to the nearest board in that direction where the exit leads to none.
#pragma once

#include "world_map/world_layout.h"

namespace world_map {

// The board an arrow towards `side` moves to from `from`: the board its exit on that side leads
// to, when the world has it; else the nearest board placed on that side of it (the fewest
// cells away, then the fewest across, then the lowest number); `from` itself when there is none.
int boardToward(const WorldLayout& layout, int from, Side side);

}  // namespace world_map
