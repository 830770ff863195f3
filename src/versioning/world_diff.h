// What differs between two worlds, in a world builder's terms: header fields by name, boards
// added or removed, and for each board that differs its settings by name, the tiles that
// changed as rectangles, and its stats added, removed or changed (by position, the fields that
// changed by name, the program as a unified diff of its lines). Nothing reported means the two
// files hold the same bytes.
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

// A field that differs: its value on each side, nothing where the side lacks it (a flag that
// is empty, bytes as the writer writes them).
struct ItemChange {
    std::string key;
    std::optional<std::string> before;
    std::optional<std::string> after;
    bool raw = false;  // bytes the game does not read
};

// The fields of `after` that differ from those of `before`, in the order the fields come.
std::vector<ItemChange> itemChanges(const Items& before, const Items& after);
// The same for every field (`Shown::EVERY` lists); bytes kept as they are count as changed only
// where the text form's lists (`Shown::SET`) differ too, not where each side merely holds what
// the writer writes for its own text.
std::vector<ItemChange> fieldChanges(const Items& everyBefore, const Items& everyAfter,
                                     const Items& setBefore, const Items& setAfter);

enum class Change { ADDED, REMOVED, CHANGED };

struct StatChange {
    Change kind = Change::CHANGED;
    int numberBefore = 0;  // the stat's slot on each side, 1-based; 0 where it is not there
    int numberAfter = 0;
    std::pair<int, int> positionBefore;
    std::pair<int, int> positionAfter;
    // Changed: the fields that differ ("position" among them). Added or removed: every field
    // the stat has, as the side that has it holds it.
    std::vector<ItemChange> fields;
    // Changed: the unified diff of the program's lines. Added or removed: its lines.
    Lines program;
};

struct BoardChange {
    Change kind = Change::CHANGED;
    int board = 0;
    std::string titleBefore;  // as far as a damaged record holds one
    std::string titleAfter;
    std::vector<ItemChange> settings;
    std::vector<TileRectangle> tiles;
    std::vector<StatChange> stats;
    bool statOrderChanged = false;  // the same stats, in another order
    // A damaged board on either side: its record differs, and why each side is damaged
    // (empty for a side that is not).
    bool recordChanged = false;
    std::string damageBefore;
    std::string damageAfter;
};

struct WorldDiff {
    std::vector<ItemChange> header;
    std::vector<BoardChange> boards;

    bool same() const { return header.empty() && boards.empty(); }
};

WorldDiff diffWorlds(const WorldContent& before, const WorldContent& after);

}  // namespace versioning
