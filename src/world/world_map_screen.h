// Alt+M, the world map: every board a box of its number and the start of its title, laid out
// as the map tool lays them out (the board being edited in a white box), scrolling when the
// world is larger than the board area. The arrows move along exits, or to the nearest box
// where there is none; Enter opens the chosen board as B does, Esc goes back.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

// Stores the open board first (it stays open when it cannot be stored), reads every board's
// exits and passages from the store, and shows the map until Enter or Esc. The covered screen
// comes back on every way out; after a board is opened the caller redraws the board.
void worldMapCommand(platform::Machine& m, Session& s);

}  // namespace world
