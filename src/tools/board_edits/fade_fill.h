// Filling an area with a fade: the built-in speckle, or a pattern picture stretched over the
// area with a random jitter of where each tile samples it.
#pragma once

#include <cstdint>

#include "tools/board_edits/board_area.h"
#include "tools/board_edits/fade_patterns.h"
#include "tools/board_edits/flood_fill.h"
#include "tools/board_edits/random_source.h"
#include "world/session/session.h"

namespace tools {

constexpr int MAX_DENSITY = 64;
constexpr int MAX_RANDOM_FACTOR = 9;

// What a picture character puts on a tile: "█" Solid, "▓" Normal and "▒" Breakable wall and
// "░" Water in the current colour; a blank a Solid wall of the current colour's background
// hue on black. Any other character leaves an Empty tile.
struct PictureTile {
    uint8_t element;
    uint8_t colour;
    bool operator==(const PictureTile&) const = default;
};
PictureTile pictureTile(uint8_t pictureChar, uint8_t currentColour);

// The picture column (or row) 1..10 that position i (1..length) of the area samples:
// i / length × 10 + 0.5, rounded with halves to the even neighbour.
int picturePosition(int i, int length);

// The tiles a fill may change: the whole area, or only the tiles of a region inside it.
struct FadeTarget {
    BoardArea area;
    const Region* region = nullptr;  // none: the whole area

    bool covers(int x, int y) const { return !region || region->contains(x, y); }
};

// Plots on each tile with probability density / 64, as in draw mode. The cursor ends on the
// area's last tile.
void speckleFill(world::Session& s, const FadeTarget& target, int density, RandomSource& random);

// Puts the picture over the area, each tile sampling it within ± factor positions of its own
// place. The player's tile is left alone; a stat on a changed tile is removed. The cursor ends
// on the area's last tile.
void patternFill(world::Session& s, const FadeTarget& target, const FadePattern& pattern,
                 int factor, RandomSource& random);

}  // namespace tools
