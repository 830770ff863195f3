/*
 * Changes the tiles of a target area, either by plotting at random or by sampling a picture
 * stretched to the area's size. Both fills walk the area through one helper that moves the
 * editor's cursor along; the speckle relies on this, as plot is given no position. The region test
 * follows the random draws, so a tile outside the region uses up its numbers too.
 */
#include "tools/board_edits/fade_fill.h"

#include <algorithm>

#include "platform/attributes.h"
#include "platform/rounding.h"
#include "tools/board_edits/plot.h"

namespace tools {

using namespace world;

namespace {

// A jitter of 0..factor positions, either way.
int jitter(int factor, RandomSource& random) {
    // With factor 2, a unit of 0.25 gives 0.5 and rounds to 0, while 0.75 gives 1.5 and rounds to
    // 2. The sign takes a second draw, even for size 0.
    const int size = platform::roundHalfEven(random.unit() * factor);
    return random.unit() < 0.5 ? -size : size;
}

// Visits the area's tiles columns outer, rows inner, with the cursor on each.
template <typename Visit>
void forEachTile(Session& s, const BoardArea& area, Visit visit) {
    for (int x = area.left; x <= area.right(); ++x) {
        for (int y = area.top; y <= area.bottom(); ++y) {
            s.editor.x = x;
            s.editor.y = y;
            visit(x, y);
        }
    }
}

}  // namespace

PictureTile pictureTile(uint8_t pictureChar, uint8_t currentColour) {
    switch (pictureChar) {
        case 219: return {SOLID_WALL, currentColour};
        case 178: return {NORMAL_WALL, currentColour};
        case 177: return {BREAKABLE_WALL, currentColour};
        case 176: return {WATER, currentColour};
        // Colour 0x1E has background 1, so the wall becomes 0x01, blue on black.
        case ' ': return {SOLID_WALL, static_cast<uint8_t>(platform::backgroundOf(currentColour))};
        default: return {EMPTY, 0};
    }
}

// The last position gives 10.5, which must round to 10: rounding halves up would give 11, outside
// the picture.
int picturePosition(int i, int length) {
    // 10 × i is divided last, so that a whole quotient is exact and its half rounds to even.
    return platform::roundHalfEven(10.0 * i / length + 0.5);
}

void speckleFill(Session& s, const FadeTarget& target, int density, RandomSource& random) {
    forEachTile(s, target.area, [&](int x, int y) {
        if (random.below(MAX_DENSITY) < density && target.covers(x, y)) plot(s, true);
    });
}

void patternFill(Session& s, const FadeTarget& target, const FadePattern& pattern, int factor,
                 RandomSource& random) {
    const BoardArea& area = target.area;
    const uint8_t colour = s.editor.colour;
    forEachTile(s, area, [&](int x, int y) {
        int i = x - area.left + 1 + jitter(factor, random);
        int j = y - area.top + 1 + jitter(factor, random);
        // Jitter can push a sample past the edge; picturePosition stays within 1..10 only for
        // positions inside the area.
        i = std::clamp(i, 1, area.width);
        j = std::clamp(j, 1, area.height);
        const PictureTile tile = pictureTile(
            pattern.at(picturePosition(i, area.width), picturePosition(j, area.height)), colour);
        if (!target.covers(x, y)) return;
        const int cell = tileIndex(x, y);
        if (s.board.statIndex[cell] == PLAYER_SLOT) return;
        removeStatAt(s.board, cell);
        s.board.element[cell] = tile.element;
        s.board.colour[cell] = tile.colour;
    });
}

}  // namespace tools
