// The stat editor: the stat of the cursor tile, its parameters under their in-game meanings,
// its cycle, the tile under it, its direction and its raw bytes.
#pragma once

#include <string>

#include "music/music_tester.h"
#include "platform/machine.h"
#include "world/session/session.h"

namespace tools {

// Enter on the cursor tile: a text tile's character is picked (its colour byte); any other
// tile's stat is edited. The caller redraws the board afterwards.
void editTile(platform::Machine& m, world::Session& s, music::MusicTesterState& music);

// The stat editor on the cursor tile's stat; returns at once when the tile has none. Every
// change is kept: the edited record goes back into the stat's slot when the editor closes.
// The caller redraws the board afterwards (the dialog is left on the clean page).
void editStat(platform::Machine& m, world::Session& s, music::MusicTesterState& music);

}  // namespace tools
