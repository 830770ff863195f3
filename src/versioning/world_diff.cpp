/*
 * Compares two worlds from the outside in: header fields, then boards of the same number, then
 * each board's settings, tiles and stats. Named items are compared by key through itemChanges, and
 * programs line by line. A board without any difference is left out of the result, so an empty
 * list of boards means that none was changed, added or removed.
 */
#include "versioning/world_diff.h"

#include "versioning/stat_matching.h"
#include "versioning/text_form.h"

namespace versioning {

namespace {

// Adding the position as an item of its own lets a moved stat show up as an ordinary field change.
Items withPosition(const world::StatRecord& record, Shown shown) {
    const auto [x, y] = statPosition(record);
    Items items{{"position", "(" + std::to_string(x) + ", " + std::to_string(y) + ")"}};
    for (Item& item : statItems(record, shown)) items.push_back(std::move(item));
    return items;
}

// Fills only one side of the change: an added stat has a number, position and values after, a
// removed one only before. Its program is given as plain lines, since there is nothing to compare
// it with.
StatChange wholeStat(Change kind, int number, const world::StatRecord& record) {
    StatChange change;
    change.kind = kind;
    (kind == Change::ADDED ? change.numberAfter : change.numberBefore) = number;
    (kind == Change::ADDED ? change.positionAfter : change.positionBefore) = statPosition(record);
    for (const Item& item : withPosition(record, Shown::SET))
        change.fields.push_back(
            {item.key, kind == Change::REMOVED ? std::optional(item.value) : std::nullopt,
             kind == Change::ADDED ? std::optional(item.value) : std::nullopt, false});
    change.program = statProgram(record).lines;
    return change;
}

void diffStats(const world::Board& before, const world::Board& after, BoardChange& board) {
    const std::vector<world::StatRecord> a = statsOf(before);
    const std::vector<world::StatRecord> b = statsOf(after);
    const StatPairing pairing = pairStats(a, b);
    size_t lastSecond = 0;
    for (const auto& [first, second] : pairing.pairs) {
        // An index lower than the one before it means that stats changed places. Pairs (0,0),
        // (1,2), (2,1) set the flag; (0,0), (1,2) do not, as a stat put in between leaves the
        // order alone. This must come before the equality test, since identical records can have
        // moved too.
        if (second < lastSecond) board.statOrderChanged = true;
        lastSecond = second;
        if (a[first] == b[second]) continue;
        StatChange change;
        change.numberBefore = static_cast<int>(first) + 1;
        change.numberAfter = static_cast<int>(second) + 1;
        change.positionBefore = statPosition(a[first]);
        change.positionAfter = statPosition(b[second]);
        change.fields = itemChanges(withPosition(a[first], Shown::EVERY),
                                    withPosition(b[second], Shown::EVERY));
        const ProgramLines programA = statProgram(a[first]);
        const ProgramLines programB = statProgram(b[second]);
        change.program = unifiedDiff(programA.lines, programB.lines);
        // The lists of lines are the same whether or not the last line had its end mark, so the
        // line diff cannot show this difference and it is reported as a field.
        if (programA.lastLineOpen != programB.lastLineOpen)
            change.fields.push_back({"last-line-end", programA.lastLineOpen ? "no" : "yes",
                                     programB.lastLineOpen ? "no" : "yes", false});
        board.stats.push_back(std::move(change));
    }
    for (const size_t first : pairing.onlyFirst)
        board.stats.push_back(wholeStat(Change::REMOVED, static_cast<int>(first) + 1, a[first]));
    for (const size_t second : pairing.onlySecond)
        board.stats.push_back(wholeStat(Change::ADDED, static_cast<int>(second) + 1, b[second]));
}

std::optional<BoardChange> diffBoard(int index, const BoardContent& before,
                                     const BoardContent& after) {
    BoardChange change;
    change.board = index;
    change.titleBefore = before.title;
    change.titleAfter = after.title;
    if (before.isDamaged() || after.isDamaged()) {
        // Two damaged boards count as equal when their bytes are the same. If only one is damaged,
        // one side has no record and the comparison fails, so the change is reported, without any
        // detail of tiles or stats.
        if (before.damagedRecord == after.damagedRecord) return std::nullopt;
        change.recordChanged = true;
        change.damageBefore = before.damage;
        change.damageAfter = after.damage;
        return change;
    }
    change.settings =
        fieldChanges(boardItems(before, Shown::EVERY), boardItems(after, Shown::EVERY),
                     boardItems(before), boardItems(after));
    change.tiles = changedTiles(before.board, after.board);
    diffStats(before.board, after.board, change);
    // A change of order alone is enough to keep the board, even with no stat entry to go with it.
    if (change.settings.empty() && change.tiles.empty() && change.stats.empty() &&
        !change.statOrderChanged)
        return std::nullopt;
    return change;
}

}  // namespace

// Goes through the keys of both lists, so at least one of the two lookups finds an item. A value
// going from 1 to 2 gives both; a key found only in the first list gives its old value and nothing
// for the new one.
std::vector<ItemChange> itemChanges(const Items& before, const Items& after) {
    std::vector<ItemChange> changes;
    for (const std::string& key : keysOf({&before, &after})) {
        const Item* a = findItem(before, key);
        const Item* b = findItem(after, key);
        if (a && b && a->value == b->value) continue;
        changes.push_back({key, a ? std::optional(a->value) : std::nullopt,
                           b ? std::optional(b->value) : std::nullopt, (a ? a : b)->raw});
    }
    return changes;
}

std::vector<ItemChange> fieldChanges(const Items& everyBefore, const Items& everyAfter,
                                     const Items& setBefore, const Items& setAfter) {
    std::vector<ItemChange> changes = itemChanges(everyBefore, everyAfter);
    // Raw items get a second test: a difference between the full lists is dropped when the key has
    // the same value in both of the shorter ones. Items that are not raw stay in any case.
    std::erase_if(changes, [&](const ItemChange& change) {
        return change.raw && valueOf(setBefore, change.key) == valueOf(setAfter, change.key);
    });
    return changes;
}

WorldDiff diffWorlds(const WorldContent& before, const WorldContent& after) {
    WorldDiff diff;
    diff.header = fieldChanges(headerItems(before.world, Shown::EVERY),
                               headerItems(after.world, Shown::EVERY), headerItems(before.world),
                               headerItems(after.world));
    // Boards are matched by number, not by title or content. With 3 boards before and 5 after, 0
    // to 2 are compared and 3 and 4 are reported as added; a board inserted in the middle
    // therefore shows as changes in those that follow it.
    const size_t common = std::min(before.boards.size(), after.boards.size());
    for (size_t index = 0; index < common; ++index)
        if (std::optional<BoardChange> change =
                diffBoard(static_cast<int>(index), before.boards[index], after.boards[index]))
            diff.boards.push_back(std::move(*change));
    // A board on one side only is reported by its number and title, without its contents. Only one
    // of the two loops below can have work to do, as `common` is the full size of the shorter
    // list.
    const auto wholeBoard = [&](Change kind, size_t index, const BoardContent& board) {
        BoardChange change;
        change.kind = kind;
        change.board = static_cast<int>(index);
        (kind == Change::ADDED ? change.titleAfter : change.titleBefore) = board.title;
        diff.boards.push_back(std::move(change));
    };
    for (size_t index = common; index < before.boards.size(); ++index)
        wholeBoard(Change::REMOVED, index, before.boards[index]);
    for (size_t index = common; index < after.boards.size(); ++index)
        wholeBoard(Change::ADDED, index, after.boards[index]);
    return diff;
}

}  // namespace versioning
