// The item (F1), creature (F2) and terrain (F3) palettes: a list of elements over the
// sidebar, one key to choose, and the chosen element placed on the cursor tile, with a new
// stat and the stat editor on it for elements that carry one.
#pragma once

#include "music/music_tester.h"
#include "platform/machine.h"
#include "tools/board_edits/palette_tables.h"
#include "world/session/session.h"

namespace tools {

// The main loop's F1, F2 and F3: the palette, one key, the placement and the stat editor on
// a placed stat. A key not in the palette changes nothing. The caller redraws the whole
// board afterwards (the player's old tile and the stat editor's box are still on screen).
void itemPaletteCommand(platform::Machine& m, world::Session& s, music::MusicTesterState& music);
void creaturePaletteCommand(platform::Machine& m, world::Session& s,
                            music::MusicTesterState& music);
void terrainPaletteCommand(platform::Machine& m, world::Session& s, music::MusicTesterState& music);

// Draws the palette over rows 5 and on of the sidebar on the work page and shows it.
void drawPalette(platform::Machine& m, const Palette& palette, const world::EditorState& e);

// Places the entry on the cursor tile by the palette's rules. Nothing happens on the player's
// tile, nor on a tile without a stat when the board holds 151 stats and the entry would add
// one (or, in the creature and terrain palettes, for any entry). A stat the tile had goes;
// a new stat takes the lowest empty slot and the stat editor opens on it (not for the Hole).
void placePaletteEntry(platform::Machine& m, world::Session& s, const Palette& palette,
                       const PaletteEntry& entry, music::MusicTesterState& music);

}  // namespace tools
