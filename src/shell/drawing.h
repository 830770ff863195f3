// The drawing commands that act directly on the open board: grab, replace-all, colour clean-up
// and the two marking views. Plot itself is the tools' (tools/board_edits/plot.h).
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace shell {

// Copies the tile under the cursor into the current buffer slot (patterns 7..15 only).
void grab(world::Session& s);
// Plots the pattern on every tile equal in element and colour to the one under the cursor,
// the player's excepted; the cursor ends where it was. The caller redraws the board.
void replaceAll(world::Session& s);
// Empty tiles get colour 0; Solid walls that do not blink lose their background.
void colourCleanUp(world::Session& s);
// Shows "!" on every Fake wall until a key is pressed; the caller redraws the board.
void markFakeWalls(platform::Machine& m, const world::Session& s);
// Shows "!" on every tile with a stat until a key is pressed; the caller redraws the board.
void markStats(platform::Machine& m, const world::Session& s);

// The pattern after `pattern` ("p") or before it ("P"): 6 is skipped, the ends wrap.
int nextPattern(int pattern);
int previousPattern(int pattern);

}  // namespace shell
