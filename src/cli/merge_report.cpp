/*
 * Turns the conflicts of a merge into the text shown to the user. conflictText goes through the
 * list in order, finds a name for each conflict's board and hands both to conflictLine, which
 * picks the wording by kind. The kinds that set the two sides against each other go through did,
 * which compares one side's value with the base's. What the fields of a conflict mean depends on
 * its kind, so the code that builds conflicts and the cases here must change together.
 */
#include "cli/merge_report.h"

#include "cli/tile_words.h"
#include "cli/world_input.h"
#include "versioning/text_values.h"

namespace cli {

namespace {

using versioning::MergeConflict;
using versioning::SideValue;

// Base is asked first, then ours, then theirs, so a board one side renamed goes by its old title.
// When base has 3 boards and ours has 4, board 3 takes its title from ours. A negative number, or
// one past the end of all three, gives an empty title.
std::string titleOf(int board, const versioning::WorldContent& base,
                    const versioning::WorldContent& ours, const versioning::WorldContent& theirs) {
    for (const versioning::WorldContent* world : {&base, &ours, &theirs})
        if (board >= 0 && static_cast<size_t>(board) < world->boards.size())
            return world->boards[static_cast<size_t>(board)].title;
    return {};
}

// The order of the tests matters. Equality comes first, so a value missing on both sides reads as
// left alone; after the second test `value` is known to be set and can be dereferenced. With base
// "5" and value "7" ours "made it 7"; with no base it "added 7".
std::string did(const char* side, const SideValue& base, const SideValue& value) {
    const std::string who = side;
    if (value == base) return who + " left it as it was";
    if (!value) return who + " removed it";
    if (!base) return who + " added " + *value;
    return who + " made it " + *value;
}

std::string sides(const MergeConflict& c) {
    std::string text = did("ours", c.base, c.ours) + "; " + did("theirs", c.base, c.theirs);
    if (c.base) text += "; it was " + *c.base;
    return text;
}

std::string position(std::pair<int, int> at) {
    return "(" + std::to_string(at.first) + ", " + std::to_string(at.second) + ")";
}

// An empty block is put into words, so that a side which deleted the lines is not mistaken for a
// gap in the report.
std::string programLines(const char* side, const versioning::Lines& lines) {
    std::string text = std::string("  ") + side + ":";
    if (lines.empty()) return text + " no lines\n";
    text += "\n";
    for (const std::string& line : lines) text += "    " + versioning::glyphText(line) + "\n";
    return text;
}

std::string conflictLine(const MergeConflict& c, const std::string& board) {
    switch (c.kind) {
        case MergeConflict::HEADER_FIELD: return "world, " + c.key + ": " + sides(c) + "\n";
        case MergeConflict::BOARD:
            return board + ": " + did("ours", c.base, c.ours) + "; " +
                   did("theirs", c.base, c.theirs) + (c.base ? "; it was " + *c.base : "") + "\n";
        case MergeConflict::BOARD_GAP:
            return board + ": one side keeps it while a board before it is removed, which would " +
                   "give it another number\n";
        case MergeConflict::BOARD_FIELD: return board + ", " + c.key + ": " + sides(c) + "\n";
        case MergeConflict::TILE: {
            // Tiles are described first and compared as words. The description is set for all
            // three, so did can answer here just "left it as it was" or "made it", and `base` can
            // be dereferenced below.
            const SideValue base = describeTile(c.baseTile);
            return board + ", tile " + position(c.position) + ": " +
                   did("ours", base, describeTile(c.ourTile)) + "; " +
                   did("theirs", base, describeTile(c.theirTile)) + "; it was " + *base + "\n";
        }
        case MergeConflict::STAT:
            return board + ", stat at " + position(c.position) + ": " + sides(c) + "\n";
        case MergeConflict::PROGRAM:
            return board + ", stat at " + position(c.position) + ", program from line " +
                   std::to_string(c.line) + ": both sides changed these lines\n" +
                   programLines("it was", c.baseLines) + programLines("ours", c.ourLines) +
                   programLines("theirs", c.theirLines);
        // Here `base` holds the number of the stat that is referred to, and must be set. One side
        // is named: ours when it has a value, otherwise theirs.
        case MergeConflict::STAT_NUMBER:
            return board + ", stat at " + position(c.position) + ", " + c.key + ": it names stat " +
                   *c.base + " as the game counts stats (the player is 0), on " +
                   (c.ours ? "ours the stat " + *c.ours
                           : "theirs the stat " + c.theirs.value_or("")) +
                   ", which the merge gives another number\n";
        // In this kind `base` carries the number of stats as text, not an earlier value.
        case MergeConflict::TOO_MANY_STATS:
            return board + ": the merge holds " + *c.base +
                   " stats, more than the 151 a board holds\n";
        // In this kind `base` carries the reason the board cannot be written.
        case MergeConflict::UNWRITABLE:
            return board + ": the merged board cannot be written: " + *c.base + "\n";
    }
    // Each case above returns, so this is reached just for a kind without a case, which adds
    // nothing to the report.
    return {};
}

}  // namespace

// The text keeps the order of the list, and an empty list gives an empty text.
std::string conflictText(const std::vector<MergeConflict>& conflicts,
                         const versioning::WorldContent& base, const versioning::WorldContent& ours,
                         const versioning::WorldContent& theirs) {
    std::string text;
    for (const MergeConflict& conflict : conflicts)
        text += conflictLine(
            conflict, boardName(conflict.board, titleOf(conflict.board, base, ours, theirs)));
    return text;
}

}  // namespace cli
