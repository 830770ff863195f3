// The merge of a board both sides changed: settings by name, tiles one by one, stats one by one
// with their programs line by line.
#include <algorithm>
#include <map>
#include <string_view>

#include "versioning/stat_matching.h"
#include "versioning/text_form.h"
#include "versioning/world_merge.h"

namespace versioning {

namespace {

using world::StatRecord;
using Stats = std::vector<StatRecord>;

// A stat of the merge, and which stat it is in each version (0-based), where it is there.
struct MergedStat {
    // A base stat that lives on has both indexes; a stat that one side added has only that side's,
    // and one that both added alike has both again.
    StatRecord record;
    std::optional<size_t> inOurs;
    std::optional<size_t> inTheirs;
};

// Appends what it can't settle to the caller's conflict list, so one list gathers the settings',
// tiles' and stats' conflicts. It keeps a reference to that list, which must outlive it.
class BoardMerge {
public:
    BoardMerge(int index, std::vector<MergeConflict>& conflicts)
        : index_(index), conflicts_(conflicts) {}

    void mergeTiles(const world::Board& base, const world::Board& ours, const world::Board& theirs,
                    world::Board& merged);
    // The merged stats, or nothing when this call added a conflict; conflicts already in the list
    // don't count.
    std::optional<Stats> mergeStats(const Stats& base, const Stats& ours, const Stats& theirs);

private:
    // The reference points into the vector, so the next conflict added may leave it dangling: fill
    // in the entry before calling anything that adds another.
    MergeConflict& conflict(MergeConflict::Kind kind, std::pair<int, int> position) {
        MergeConflict& added = conflicts_.emplace_back();
        added.kind = kind;
        added.board = index_;
        added.position = position;
        return added;
    }
    // `where` gives only the position. It is separate from `base` because a stat that both sides
    // added has no base record to take a position from.
    void statConflict(const StatRecord& where, const std::optional<StatRecord>& base,
                      const std::optional<StatRecord>& ours,
                      const std::optional<StatRecord>& theirs);
    // Returns nothing exactly when it has recorded at least one conflict, so the caller needs no
    // report of its own.
    std::optional<StatRecord> mergeStat(const StatRecord& base, const StatRecord& ours,
                                        const StatRecord& theirs);
    void addBothSidesAdded(const Stats& ours, const std::vector<size_t>& ourAdded,
                           const Stats& theirs, const std::vector<size_t>& theirAdded,
                           std::vector<MergedStat>& merged);
    // `side` is one version's full stat list, and `ours` says which index of MergedStat belongs to
    // it.
    void checkNumbers(const std::vector<MergedStat>& merged, const Stats& side, bool ours);

    int index_;
    std::vector<MergeConflict>& conflicts_;
};

// A stat in the text form's words, for a conflict: where it stands and its fields.
SideValue describeStat(const std::optional<StatRecord>& record) {
    // A version without the stat stays an empty value, which keeps "removed" or "not there yet"
    // apart from a stat with few fields to show.
    if (!record) return std::nullopt;
    const auto [x, y] = statPosition(*record);
    std::string text = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    for (const Item& item : statItems(*record)) text += ", " + item.line();
    // Only the number of lines is given, as in "a program of 1 line" or "a program of 12 lines"; a
    // stat with no lines of its own gets no such ending.
    if (const size_t lines = statProgram(*record).lines.size(); lines > 0)
        text += ", a program of " + std::to_string(lines) + (lines == 1 ? " line" : " lines");
    return text;
}

// The 33 bytes without the length of the stat's own program, which follows its text.
std::string fieldsOf(const StatRecord& record) {
    std::string fields = record.substr(0, world::statfield::HEADER_SIZE);
    // Without this, two sides that changed only the program would also differ in their fields. A
    // length of 40 becomes 0, but -3 stays, since a negative length is a real setting: the stat
    // runs the program of stat 3.
    if (world::statWord(fields, world::statfield::PROGRAM_LENGTH) > 0)
        world::setStatWord(fields, world::statfield::PROGRAM_LENGTH, 0);
    return fields;
}

// Turns the list of pairs into a table by base index, so that mergeStats can look partners up
// while it walks the base in order. `count` must be the size of the pairing's first list; an empty
// entry means that the side no longer has the stat.
std::vector<std::optional<size_t>> partnersOf(const StatPairing& pairing, size_t count) {
    std::vector<std::optional<size_t>> partners(count);
    for (const auto& [first, second] : pairing.pairs) partners[first] = second;
    return partners;
}

// The stats a stat refers to by number (0-based, the player 0): its leader and follower, and
// the stat whose program it uses; each with the field that holds it.
std::vector<std::pair<std::string_view, int>> referencesOf(const StatRecord& record) {
    std::vector<std::pair<std::string_view, int>> references;
    // A length of -3 gives the reference ("program-length", 3). Zero or a positive length is about
    // the stat's own program and refers to nothing.
    if (const int length = world::statWord(record, world::statfield::PROGRAM_LENGTH); length < 0)
        references.emplace_back("program-length", -length);
    // Here 0 is a real reference, to the player, and only negative numbers mean that there is no
    // follower or leader.
    for (const auto& [key, position] :
         {std::pair<std::string_view, int>{"follower", world::statfield::FOLLOWER},
          {"leader", world::statfield::LEADER}})
        if (const int stat = world::statWord(record, position); stat >= 0)
            references.emplace_back(key, stat);
    return references;
}

}  // namespace

void BoardMerge::mergeTiles(const world::Board& base, const world::Board& ours,
                            const world::Board& theirs, world::Board& merged) {
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y) {
        for (int x = 1; x <= world::BOARD_WIDTH; ++x) {
            const Tile b = tileAt(base, x, y), o = tileAt(ours, x, y), t = tileAt(theirs, x, y);
            // Element and colour are merged as one value: if one side changes a tile's element and
            // the other its colour, that is a conflict, not a mix of the two.
            const std::optional<Tile> tile = mergeValue(b, o, t);
            if (!tile) {
                MergeConflict& added = conflict(MergeConflict::TILE, {x, y});
                added.baseTile = b;
                added.ourTile = o;
                added.theirTile = t;
                // The merged cell stays unset, which does no harm because mergeBoard returns no
                // board once there is a conflict.
                continue;
            }
            const int cell = world::tileIndex(x, y);
            merged.element[cell] = tile->element;
            merged.colour[cell] = tile->colour;
        }
    }
}

void BoardMerge::statConflict(const StatRecord& where, const std::optional<StatRecord>& base,
                              const std::optional<StatRecord>& ours,
                              const std::optional<StatRecord>& theirs) {
    MergeConflict& added = conflict(MergeConflict::STAT, statPosition(where));
    added.base = describeStat(base);
    added.ours = describeStat(ours);
    added.theirs = describeStat(theirs);
}

// Merges the fixed fields and the program separately, then joins them into one record. A change of
// fields on one side and of the program on the other therefore goes through without a conflict.
std::optional<StatRecord> BoardMerge::mergeStat(const StatRecord& base, const StatRecord& ours,
                                                const StatRecord& theirs) {
    // The fields are compared as one block of bytes: if ours changes the cycle and theirs changes
    // p1, there is no merged block and the stat is a conflict.
    const std::optional<std::string> fields =
        mergeValue(fieldsOf(base), fieldsOf(ours), fieldsOf(theirs));
    const ProgramLines b = statProgram(base), o = statProgram(ours), t = statProgram(theirs);
    std::optional<ProgramLines> program;
    // Programs with equal lines still differ if only one of them leaves its last line open, since
    // that changes the program's bytes.
    const auto same = [](const ProgramLines& x, const ProgramLines& y) {
        return x.lines == y.lines && x.lastLineOpen == y.lastLineOpen;
    };
    // Both sides agree, or only ours changed. The line merge is kept for programs that both sides
    // changed in different ways.
    if (same(o, t) || same(t, b)) {
        program = o;
    } else if (same(o, b)) {
        program = t;
    } else {
        const LineMerge lines = mergeLines(b.lines, o.lines, t.lines);
        const std::optional<bool> open = mergeValue(b.lastLineOpen, o.lastLineOpen, t.lastLineOpen);
        // One conflict for each stretch of lines, so that each can be settled by itself. `program`
        // stays empty then, and the function returns nothing at the end.
        for (const LineConflict& stretch : lines.conflicts) {
            MergeConflict& added = conflict(MergeConflict::PROGRAM, statPosition(base));
            added.line = stretch.baseLine + 1;
            added.baseLines = stretch.base;
            added.ourLines = stretch.ours;
            added.theirLines = stretch.theirs;
        }
        if (lines.conflicts.empty() && open)
            program = ProgramLines{lines.lines, *open};
        else if (lines.conflicts.empty())
            statConflict(base, base, ours, theirs);
    }
    // Reported even when the program has conflicts too, so that both show up in one run.
    if (!fields) statConflict(base, base, ours, theirs);
    if (!fields || !program) return std::nullopt;
    StatRecord merged = *fields;
    const std::string text = programOfLines(*program);
    // The length in the merged fields is 0 or negative here, because fieldsOf cleared the positive
    // ones. A negative length can't stand together with a text of the stat's own.
    if (world::statWord(merged, world::statfield::PROGRAM_LENGTH) < 0 && !text.empty()) {
        // One side has the stat use another's program, the other changed its own.
        statConflict(base, base, ours, theirs);
        return std::nullopt;
    }
    // With no text the length stays as merged: 0 for no program, or the negative number of the
    // stat whose program is used.
    if (!text.empty())
        world::setStatWord(merged, world::statfield::PROGRAM_LENGTH,
                           static_cast<int16_t>(text.size()));
    return merged + text;
}

// Appends the stats that ours added first, then those only theirs has. The base's stats must
// already be in `merged`, so that they keep the lowest numbers.
void BoardMerge::addBothSidesAdded(const Stats& ours, const std::vector<size_t>& ourAdded,
                                   const Stats& theirs, const std::vector<size_t>& theirAdded,
                                   std::vector<MergedStat>& merged) {
    // Stats both sides added on one tile are one stat when they are alike, a conflict otherwise.
    std::map<std::pair<int, int>, size_t> theirsAt;
    // emplace keeps the first of several stats on one tile; the later ones find no partner through
    // the map and are added as stats of their own below.
    for (const size_t t : theirAdded) theirsAt.emplace(statPosition(theirs[t]), t);
    std::map<size_t, bool> theirsTaken;
    for (const size_t o : ourAdded) {
        const auto found = theirsAt.find(statPosition(ours[o]));
        if (found == theirsAt.end()) {
            merged.push_back({ours[o], o, std::nullopt});
            continue;
        }
        // Marked before the comparison, so that their stat isn't added a second time, whether the
        // two are alike or in conflict.
        theirsTaken[found->second] = true;
        // The whole records are compared, programs included.
        if (ours[o] == theirs[found->second])
            merged.push_back({ours[o], o, found->second});
        else
            statConflict(ours[o], std::nullopt, ours[o], theirs[found->second]);
    }
    for (const size_t t : theirAdded)
        if (!theirsTaken.count(t)) merged.push_back({theirs[t], std::nullopt, t});
}

// A stat refers to others by their numbers; where the merge gives the stat it refers to on one
// side another number, the reference would name another stat.
void BoardMerge::checkNumbers(const std::vector<MergedStat>& merged, const Stats& side, bool ours) {
    std::map<size_t, size_t> mergedIndexOf;  // side's index -> the merge's
    for (size_t m = 0; m < merged.size(); ++m)
        if (const std::optional<size_t> s = ours ? merged[m].inOurs : merged[m].inTheirs)
            mergedIndexOf[*s] = m;
    // Example: the base has 3 stats and each side adds one on a different tile. Both are number 3
    // on their own side, but theirs becomes number 4 in the merge. If one of their stats has 3 as
    // its leader, it would now follow the stat ours added, so that is a conflict.
    for (const auto& [s, m] : mergedIndexOf) {
        const auto mergedReferences = referencesOf(merged[m].record);
        for (const auto& reference : referencesOf(side[s])) {
            const auto [key, stat] = reference;
            // A reference that the merged record no longer holds, because the other side's value
            // was taken, can't go wrong and is skipped.
            const bool kept = std::find(mergedReferences.begin(), mergedReferences.end(),
                                        reference) != mergedReferences.end();
            // A number past the end of the side's list named no stat there either, so no
            // renumbering can change its meaning.
            if (!kept || static_cast<size_t>(stat) >= side.size()) continue;
            const auto target = mergedIndexOf.find(static_cast<size_t>(stat));
            // A target that isn't found has no place in the merge, and the reference is reported
            // just like one whose number moved.
            if (target != mergedIndexOf.end() && target->second == static_cast<size_t>(stat))
                continue;
            MergeConflict& added = conflict(MergeConflict::STAT_NUMBER, statPosition(side[s]));
            added.key = std::string(key);
            // `base` carries the number referred to, not a value from the base version; the side's
            // own slot describes the stat that this number meant there.
            added.base = std::to_string(stat);
            added.ours = ours ? describeStat(side[static_cast<size_t>(stat)]) : std::nullopt;
            added.theirs = ours ? std::nullopt : describeStat(side[static_cast<size_t>(stat)]);
        }
    }
}

// Keeps the base's order and appends the additions, so numbers change only where a stat drops out
// or where theirs follow ours. checkNumbers needs the finished list and therefore runs last.
std::optional<Stats> BoardMerge::mergeStats(const Stats& base, const Stats& ours,
                                            const Stats& theirs) {
    const StatPairing withOurs = pairStats(base, ours);
    const StatPairing withTheirs = pairStats(base, theirs);
    const auto ourPartner = partnersOf(withOurs, base.size());
    const auto theirPartner = partnersOf(withTheirs, base.size());
    // The settings and tiles may have left conflicts in the same list, so only growth from here on
    // counts.
    const size_t before = conflicts_.size();

    std::vector<MergedStat> merged;
    for (size_t b = 0; b < base.size(); ++b) {
        const std::optional<StatRecord> o =
            ourPartner[b] ? std::optional(ours[*ourPartner[b]]) : std::nullopt;
        const std::optional<StatRecord> t =
            theirPartner[b] ? std::optional(theirs[*theirPartner[b]]) : std::nullopt;
        // Two layers: the outer value is empty when both sides changed the stat differently, the
        // inner one when the merge's result is that the stat is gone.
        std::optional<std::optional<StatRecord>> chosen = mergeValue(std::optional(base[b]), o, t);
        if (!chosen && o && t) {
            // On failure mergeStat has already recorded why, and `chosen` stays empty.
            if (std::optional<StatRecord> record = mergeStat(base[b], *o, *t)) chosen = record;
        } else if (!chosen) {
            statConflict(base[b], base[b], o, t);  // removed on one side, changed on the other
        }
        if (chosen && *chosen) merged.push_back({**chosen, ourPartner[b], theirPartner[b]});
    }
    addBothSidesAdded(ours, withOurs.onlySecond, theirs, withTheirs.onlySecond, merged);
    if (merged.size() > world::MAX_STATS) {
        // Position (0, 0) is no tile, as tiles count from 1: this conflict concerns the whole
        // board. `base` holds the count reached.
        MergeConflict& added = conflict(MergeConflict::TOO_MANY_STATS, {0, 0});
        added.base = std::to_string(merged.size());
    }
    // Both sides are checked, because the merged records can hold references taken from either.
    checkNumbers(merged, ours, true);
    checkNumbers(merged, theirs, false);
    if (conflicts_.size() != before) return std::nullopt;
    Stats records;
    for (MergedStat& stat : merged) records.push_back(std::move(stat.record));
    return records;
}

// Merges the settings, the tiles and the stats in turn and goes on after a conflict, so that the
// caller gets the conflicts of all three in one run. A board comes back only if none was added.
std::optional<BoardContent> mergeBoard(int index, const BoardContent& base,
                                       const BoardContent& ours, const BoardContent& theirs,
                                       std::vector<MergeConflict>& conflicts) {
    const size_t before = conflicts.size();
    // The runs go with the tiles, below.
    const auto settingsOf = [](const BoardContent& board) {
        Items items = boardItems(board);
        // Left in, the runs would be compared as a setting, and two sides that changed different
        // tiles would conflict over them.
        std::erase_if(items, [](const Item& item) { return item.key == "runs"; });
        return items;
    };
    BoardContent merged;
    for (const Item& item : mergeItems(settingsOf(base), settingsOf(ours), settingsOf(theirs),
                                       index, MergeConflict::BOARD_FIELD, conflicts))
        (void)takeBoardItem(item.line(), merged);  // written by the same items: it takes them
    // The runs of a side whose tiles are taken, so that what it kept of its own runs stays;
    // the base's where both changed theirs.
    merged.layout.tileRuns =
        mergeValue(base.layout.tileRuns, ours.layout.tileRuns, theirs.layout.tileRuns)
            .value_or(base.layout.tileRuns);

    BoardMerge merge(index, conflicts);
    merge.mergeTiles(base.board, ours.board, theirs.board, merged.board);
    const std::optional<Stats> stats =
        merge.mergeStats(statsOf(base.board), statsOf(ours.board), statsOf(theirs.board));
    if (stats) placeStats(merged.board, *stats);
    if (conflicts.size() != before) return std::nullopt;

    // Parts that merge well can still add up to a board that can't be written, so the record is
    // built once as a test and its bytes are dropped.
    if (const platform::Result<std::string> record = recordOf(merged); !record) {
        MergeConflict& added = conflicts.emplace_back();
        added.kind = MergeConflict::UNWRITABLE;
        added.board = index;
        added.base = record.error().what;
        return std::nullopt;
    }
    return merged;
}

}  // namespace versioning
