/*
 * Merges three worlds by their contents: first the header, field by field, then the boards, index
 * by index. Boards are compared by their stored bytes, and mergeBoard runs only for a board that
 * both sides changed differently and that is present and undamaged in all three. Every step adds
 * to one shared conflict list, and the merged world is handed out only if that list is still empty
 * at the end.
 */
#include "versioning/world_merge.h"

#include <algorithm>

namespace versioning {

namespace {

// The board as the world file holds it, for telling whether a side changed it.
std::optional<std::string> bytesOf(const std::optional<BoardContent>& board) {
    if (!board) return std::nullopt;
    const platform::Result<std::string> record = recordOf(*board);
    return record ? *record : "unwritable: " + record.error().what;
}

// An index past the end counts as an absent board, so worlds of different lengths can be walked to
// the longest one's count.
std::optional<BoardContent> boardAt(const WorldContent& world, size_t index) {
    if (index >= world.boards.size()) return std::nullopt;
    return world.boards[index];
}

}  // namespace

// The keys of all three in order, each merged by value; a conflict for each key both sides
// changed differently.
Items mergeItems(const Items& base, const Items& ours, const Items& theirs, int board,
                 MergeConflict::Kind kind, std::vector<MergeConflict>& conflicts) {
    Items merged;
    for (const std::string& key : keysOf({&base, &ours, &theirs})) {
        const SideValue b = valueOf(base, key);
        const SideValue o = valueOf(ours, key);
        const SideValue t = valueOf(theirs, key);
        // Two layers of optional: the outer one is empty for a conflict, the inner one for a field
        // that ends up removed. With base "5", ours "5" and theirs "7" the result is "7"; with
        // ours "6" it is a conflict; with ours removed and theirs still "5" the key is left out.
        const std::optional<SideValue> value = mergeValue(b, o, t);
        if (!value) {
            MergeConflict conflict;
            conflict.kind = kind;
            conflict.board = board;
            conflict.key = key;
            conflict.base = b;
            conflict.ours = o;
            conflict.theirs = t;
            conflicts.push_back(std::move(conflict));
        } else if (*value) {
            merged.push_back({key, **value});
        }
    }
    return merged;
}

WorldMerge mergeWorlds(const WorldContent& base, const WorldContent& ours,
                       const WorldContent& theirs) {
    WorldMerge merge;
    std::vector<MergeConflict>& conflicts = merge.conflicts;
    WorldContent merged;

    const Items header =
        mergeItems(headerItems(base.world), headerItems(ours.world), headerItems(theirs.world), -1,
                   MergeConflict::HEADER_FIELD, conflicts);
    HeaderReader reader;
    for (const Item& item : header)
        (void)reader.take(item.line());  // written by the same items: it takes them
    merged.world = reader.finish();

    const size_t count = std::max({base.boards.size(), ours.boards.size(), theirs.boards.size()});
    bool ended = false;  // a board is missing from the merge: none may follow it
    for (size_t index = 0; index < count; ++index) {
        const int number = static_cast<int>(index);
        const std::optional<BoardContent> b = boardAt(base, index);
        const std::optional<BoardContent> o = boardAt(ours, index);
        const std::optional<BoardContent> t = boardAt(theirs, index);
        const SideValue bb = bytesOf(b), ob = bytesOf(o), tb = bytesOf(t);
        std::optional<BoardContent> board;
        // The same choice as mergeValue, made on bytes, with an absent board equal to an absent
        // one. If ours dropped the board and theirs left it alone, tb == bb picks the empty o,
        // which means removal.
        if (ob == tb || tb == bb) {
            board = o;
        } else if (ob == bb) {
            board = t;
        } else if (b && o && t && !b->isDamaged() && !o->isDamaged() && !t->isDamaged()) {
            board = mergeBoard(number, *b, *o, *t, conflicts);
            // Skipped without setting `ended`, so the boards after it are not reported as gaps as
            // well.
            if (!board) continue;
        } else {
            MergeConflict conflict;
            conflict.kind = MergeConflict::BOARD;
            conflict.board = number;
            const auto describe = [](const std::optional<BoardContent>& side) -> SideValue {
                if (!side) return std::nullopt;
                return side->isDamaged() ? "a damaged board" : "the board \"" + side->title + "\"";
            };
            conflict.base = describe(b);
            conflict.ours = describe(o);
            conflict.theirs = describe(t);
            conflicts.push_back(std::move(conflict));
            continue;
        }
        if (!board) {
            ended = true;
            continue;
        }
        // A board's index is its place in the list, so keeping one after a removal would renumber
        // it. With three boards in the base, two in ours and a fourth added in theirs, index 2 is
        // removed and index 3 becomes a BOARD_GAP.
        if (ended) {
            MergeConflict conflict;
            conflict.kind = MergeConflict::BOARD_GAP;
            conflict.board = number;
            conflicts.push_back(std::move(conflict));
            continue;
        }
        merged.boards.push_back(std::move(*board));
    }
    if (conflicts.empty()) merge.merged = std::move(merged);
    return merge;
}

}  // namespace versioning
