// Plot: the current pattern put on the tile under the cursor. Every command and tool that
// places the pattern goes through it, so the player's tile and the 151-stat limit are kept in
// one place.
#pragma once

#include "world/session/session.h"

namespace tools {

// Puts the current pattern on the tile under the cursor. With draw mode off, a tile that
// already holds the pattern's element and colour is erased instead. The player's tile is
// never changed; a pattern with a stat is refused when 151 stats are on the board.
void plot(world::Session& s, bool drawMode);

}  // namespace tools
