// Three-way merges of worlds: what two sides each changed since their common base, put
// together. A board changed on one side only is taken from that side; a board changed on both
// is merged field by field, tile by tile and stat by stat (a program line by line), and so is
// the header. Where both sides changed one thing each their own way, the merge has conflicts
// instead of a result.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "versioning/content_items.h"
#include "versioning/line_diff.h"
#include "versioning/tile_changes.h"
#include "versioning/world_content.h"

namespace versioning {

// A value as one side left it: nothing where the side removed it (or never had it).
using SideValue = std::optional<std::string>;

struct MergeConflict {
    enum Kind {
        HEADER_FIELD,  // `key`; the values are the text form's
        BOARD,         // board `board` as a whole: added, removed or damaged on both sides
        BOARD_GAP,     // board `board` is kept, but a board before it is removed
        BOARD_FIELD,   // a setting or title of board `board`
        TILE,          // the tile at `position`
        STAT,          // the stat at `position` (where it stood in the base): its fields
        PROGRAM,       // lines of the program of the stat at `position`
        STAT_NUMBER,   // the stat at `position` refers to another by its number, which changes
        TOO_MANY_STATS,
        UNWRITABLE,  // the merged board cannot be written: `base` says why
    };
    Kind kind = HEADER_FIELD;
    int board = -1;
    std::string key;
    std::pair<int, int> position;
    // What each side holds there, in the text form's words; for TILE the tiles themselves;
    // for PROGRAM the lines, `line` being the first line of the base's (1-based).
    SideValue base, ours, theirs;
    Tile baseTile, ourTile, theirTile;
    Lines baseLines, ourLines, theirLines;
    size_t line = 0;
};

struct WorldMerge {
    std::optional<WorldContent> merged;  // when there are no conflicts
    std::vector<MergeConflict> conflicts;
};

WorldMerge mergeWorlds(const WorldContent& base, const WorldContent& ours,
                       const WorldContent& theirs);

// The three-way choice: a value changed on one side only is that side's, a value both changed
// alike is theirs in common; nothing when both changed it differently.
template <typename T>
std::optional<T> mergeValue(const T& base, const T& ours, const T& theirs) {
    if (ours == theirs || theirs == base) return ours;
    if (ours == base) return theirs;
    return std::nullopt;
}

// Merges fields by key: a field changed on one side is that side's (nothing where it removed it);
// a conflict of `kind` on `board` for each field both sides changed differently.
Items mergeItems(const Items& base, const Items& ours, const Items& theirs, int board,
                 MergeConflict::Kind kind, std::vector<MergeConflict>& conflicts);

// Merges one board changed on both sides; its conflicts go to `conflicts`, numbered `index`.
std::optional<BoardContent> mergeBoard(int index, const BoardContent& base,
                                       const BoardContent& ours, const BoardContent& theirs,
                                       std::vector<MergeConflict>& conflicts);

}  // namespace versioning
