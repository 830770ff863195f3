// The mouse in the main loop. On the board a left click moves the cursor there and a left drag
// plots the pattern on every cell it passes, joined by a line however fast it goes, as one undo
// step; a right click grabs the tile (G); a double click edits it (Enter); Shift and a left drag
// selects a block (V and the arrows). The wheel goes through the patterns (P up, p down). On the
// sidebar a click on a pattern chooses it, and one on a command's legend presses its key (the
// colour's "C Select color" opens the colour picker).
#pragma once

#include "shell/command_table.h"

namespace shell {

// Acts on the mouse event of the frame (`call.key` carries it) through the command hooks, as the
// key it stands for would; the command may put that key in `call.key`.
void runMouseCommand(CommandCall& call);

}  // namespace shell
