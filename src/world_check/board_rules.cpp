/*
 * Tests the structure of one board against the shape of the whole world and reports what does not
 * fit. shapeOf boils the world down once to board counts and passage colours, and checkBoardRules
 * then hands that shape to the checks of exits, player, stat positions and bindings. Exits and
 * passages that lead to a board that was read also add it to `leadsTo`, which is never cleared
 * here, so a caller can gather over several boards.
 */
#include "world_check/board_rules.h"

#include <map>
#include <utility>

namespace world_check {

using namespace world;

namespace {

// The order must match that of the exits in BoardSettings, as one index serves both.
constexpr const char* EXIT_NAMES[4] = {"north", "south", "west", "east"};

bool onGrid(int x, int y) {
    return x >= 1 && x <= BOARD_WIDTH && y >= 1 && y <= BOARD_HEIGHT;
}

// A board past those read but within those the header counts was cut off: the finding of
// the cut speaks for it.
bool cutOff(int target, const WorldShape& shape) {
    // With 4 boards read and 6 declared, targets 4 and 5 are cut off, while 6 and above are
    // missing.
    return target >= shape.boardCount && target < shape.declaredBoards;
}

void checkExits(BoardFindings& out, const BoardSettings& settings, const WorldShape& shape,
                std::set<int>& leadsTo) {
    for (int side = 0; side < 4; ++side) {
        const int target = settings.exits[side];
        // Exit 0 means no exit, so an exit never adds board 0 to `leadsTo`; a passage can.
        if (target == 0 || cutOff(target, shape)) continue;
        if (target >= shape.boardCount)
            out.add(Severity::ERROR, "exit-to-missing-board",
                    std::string("its ") + EXIT_NAMES[side] + " exit leads to " +
                        lacksBoard(target, shape.boardCount));
        else
            leadsTo.insert(target);
    }
}

void checkPlayer(BoardFindings& out, const Board& board) {
    if (!board.stats[PLAYER_SLOT]) {
        // The editor keeps the player's slot free on a board read without a player.
        out.add(Severity::ERROR, "no-player",
                board.statCount == 0 ? "the board has no player: it holds no stats"
                                     : "the board has no player: none of its stats is the player");
        return;
    }
    const StatRecord& player = *board.stats[PLAYER_SLOT];
    const int x = statByte(player, statfield::X);
    const int y = statByte(player, statfield::Y);
    // A stat on a player tile is all that is asked here.
    if (onGrid(x, y) && board.element[tileIndex(x, y)] == PLAYER) return;
    // A player elsewhere off the grid is reported as a stat off the board.
    if (!onGrid(x, y) && !(x == 0 && y == 0)) return;
    std::string where = "on the board's edge";
    if (onGrid(x, y)) {
        // An element without a name gives an empty string, and the text then says just "a tile".
        const char* name = elementName(board.element[tileIndex(x, y)]);
        where = std::string("on ") + (*name ? std::string("a tile of ") + name : "a tile") +
                ", not on a player";
    }
    out.add(Severity::ERROR, "no-player", "the board has no player: its stat 0 stands " + where,
            PLAYER_SLOT);
}

// The caller must have made sure that the slot is filled and its position on the grid, since
// neither is tested again before indexing.
void checkPassage(BoardFindings& out, const Board& board, int slot, const WorldShape& shape,
                  std::set<int>& leadsTo) {
    const StatRecord& record = *board.stats[slot];
    const int x = statByte(record, statfield::X);
    const int y = statByte(record, statfield::Y);
    const int target = statByte(record, statfield::P3);
    if (cutOff(target, shape)) return;
    if (target >= shape.boardCount) {
        out.add(Severity::ERROR, "passage-to-missing-board",
                "the passage leads to " + lacksBoard(target, shape.boardCount), slot);
        return;
    }
    // Noted before the title screen test, so a passage there still counts as leading to its board.
    leadsTo.insert(target);
    // The player never walks the title screen unless the world starts there: its passages
    // are pictures.
    if (out.board == 0 && !shape.startsOnTitle) return;
    // The index is in range, as target is below boardCount and shapeOf adds one entry per board.
    // An entry without a value is a damaged board, for which no partner can be ruled out; an empty
    // set is a sound board without passages and does give the warning.
    const auto& colours = shape.passageColours[static_cast<size_t>(target)];
    const uint8_t colour = board.colour[tileIndex(x, y)];
    if (colours && !colours->contains(colour))
        out.add(Severity::WARNING, "passage-without-partner",
                "the passage leads to board " + std::to_string(target) +
                    ", which has no passage of its colour: the player arrives where that board's "
                    "player stands",
                slot);
}

// Stats off the grid, on another's tile, and passages.
void checkPositions(BoardFindings& out, const Board& board, const WorldShape& shape,
                    std::set<int>& leadsTo) {
    std::map<std::pair<int, int>, int> firstOnTile;
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        const StatRecord& record = *board.stats[slot];
        const int x = statByte(record, statfield::X);
        const int y = statByte(record, statfield::Y);
        // A stat at (0, 0) is neither off the board nor sharing a tile for this check.
        if (x == 0 && y == 0) continue;
        if (!onGrid(x, y)) {
            out.add(Severity::ERROR, "stat-off-board",
                    "the stat lies outside the board's 60 by 25 tiles", slot);
            continue;
        }
        // emplace keeps the first slot on a tile. With slots 3, 7 and 9 on one tile, 7 and 9 are
        // each reported as standing on stat 2.
        const auto [first, isFirst] = firstOnTile.emplace(std::pair{x, y}, slot);
        if (!isFirst)
            out.add(Severity::ERROR, "stats-on-one-tile",
                    "the stat stands on the tile of stat " + std::to_string(first->second - 1),
                    slot);
        if (board.element[tileIndex(x, y)] == PASSAGE)
            checkPassage(out, board, slot, shape, leadsTo);
    }
}

// A negative program length -k binds the stat to the program of the game's stat k: slot k + 1.
void checkBindings(BoardFindings& out, const Board& board) {
    // Looks at each stat, whatever element it stands on.
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        const int length = statWord(*board.stats[slot], statfield::PROGRAM_LENGTH);
        if (length >= 0) continue;
        const int bound = -length + 1;
        std::string why;
        // Length -4 asks for slot 5. A negative length gives at least slot 2, so only the upper
        // end needs a test, and it must come before the array is indexed.
        if (bound > MAX_STATS || !board.stats[bound])
            why = "which the board does not have";
        else if (statWord(*board.stats[bound], statfield::PROGRAM_LENGTH) <= 0)
            why = "which has no program of its own";
        else
            continue;
        out.add(Severity::ERROR, "bound-to-missing-program",
                "the stat is bound to the program of stat " + std::to_string(-length) + ", " + why,
                slot);
    }
}

}  // namespace

std::string lacksBoard(int target, int boardCount) {
    return "board " + std::to_string(target) +
           ", which the world does not have (it has boards 0 to " + std::to_string(boardCount - 1) +
           ")";
}

WorldShape shapeOf(const WorldToCheck& world) {
    WorldShape shape;
    shape.boardCount = static_cast<int>(world.boards.size());
    // Never below the boards read, so the range of cut-off boards is empty rather than reversed
    // when the header counts too few.
    shape.declaredBoards = std::max(world.declaredBoards, shape.boardCount);
    shape.startsOnTitle = world.startingBoard == 0;
    for (const BoardToCheck& board : world.boards) {
        if (!board.board) {
            // The empty entry keeps the list in step with the board numbers.
            shape.passageColours.emplace_back();
            continue;
        }
        std::set<uint8_t> colours;
        // Cells count from 1 up to and including BOARD_CELLS.
        for (int cell = 1; cell <= BOARD_CELLS; ++cell)
            if (board.board->element[cell] == PASSAGE) colours.insert(board.board->colour[cell]);
        shape.passageColours.emplace_back(std::move(colours));
    }
    return shape;
}

void checkBoardRules(BoardFindings& out, const Board& board, const WorldShape& shape,
                     std::set<int>& leadsTo) {
    checkExits(out, board.settings, shape, leadsTo);
    checkPlayer(out, board);
    checkPositions(out, board, shape, leadsTo);
    checkBindings(out, board);
}

}  // namespace world_check
