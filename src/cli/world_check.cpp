/*
 * Looks through a world for faults and returns them as findings. checkWorld goes through the
 * boards in order and gives each a BoardWalk, through which the checks append to one shared list
 * and note which boards this one leads to. When all boards are done, checkReach follows those
 * notes from the starting board, so it has to run last. A board that cannot be decoded gets a
 * finding and skips the checks that need its contents.
 */
#include "cli/world_check.h"

#include <map>
#include <set>
#include <utility>

#include "platform/cp437.h"
#include "program_editor/language/program_lines.h"
#include "program_editor/language/syntax_colouring.h"

namespace cli {

using namespace world;

namespace {

constexpr uint8_t PASSAGE = 11;

// The last board is one below the count: with 3 boards the text says "boards 0 to 2".
std::string lacksBoard(int target, int boardCount) {
    return "board " + std::to_string(target) +
           ", which the world does not have (it has boards 0 to " + std::to_string(boardCount - 1) +
           ")";
}

// Tiles count from 1, so 0 and BOARD_WIDTH + 1 are already outside. The checks ask this before
// they use tileIndex on a stat's position.
bool onGrid(int x, int y) {
    return x >= 1 && x <= BOARD_WIDTH && y >= 1 && y <= BOARD_HEIGHT;
}

// What the check knows of one board while it walks the world.
struct BoardWalk {
    // The two references point into checkWorld's own vectors, so a walk must not outlive them.
    int index;
    std::string title;
    std::vector<Finding>& findings;
    std::set<int>& leadsTo;  // boards its exits and passages lead to

    void add(Severity severity, const char* kind, std::string message, int stat = 0, int x = -1,
             int y = -1, int line = 0) {
        findings.push_back({severity, kind, index, title, x, y, stat, line, std::move(message)});
    }
};

void checkExits(BoardWalk& walk, const BoardSettings& settings, int boardCount) {
    for (int side = 0; side < 4; ++side) {
        const int target = settings.exits[side];
        // Target 0 means the side has no exit, so no exit counts as a way to board 0.
        if (target == 0) continue;
        // A missing board is reported but kept out of `leadsTo`, because checkReach uses those
        // numbers as indexes.
        if (target >= boardCount)
            walk.add(Severity::ERROR, "exit-to-missing-board",
                     std::string("its ") + EXIT_NAMES[side] + " exit leads to " +
                         lacksBoard(target, boardCount));
        else
            walk.leadsTo.insert(target);
    }
}

// Two bytes of the record do not count towards the limit, so a record of 1002 bytes is measured as
// 1000. This works from the record's size alone and therefore runs before the board is decoded.
void checkSize(BoardWalk& walk, int recordSize) {
    const int data = recordSize - 2;
    if (data > GAME_BOARD_LIMIT)
        walk.add(Severity::ERROR, "board-too-large",
                 "the board takes " + std::to_string(data) + " bytes, more than the " +
                     std::to_string(GAME_BOARD_LIMIT) + " the game can hold");
}

void checkPlayer(BoardWalk& walk, const Board& board) {
    if (!board.stats[PLAYER_SLOT]) {
        walk.add(Severity::ERROR, "no-player", "the board has no player: it holds no stats");
        return;
    }
    const StatRecord& player = *board.stats[PLAYER_SLOT];
    const int x = statByte(player, statfield::X);
    const int y = statByte(player, statfield::Y);
    if (onGrid(x, y) && board.element[tileIndex(x, y)] == PLAYER) return;
    // A player elsewhere off the grid is reported as a stat off the board.
    if (!onGrid(x, y) && !(x == 0 && y == 0)) return;
    std::string where = "on the board's edge";
    if (onGrid(x, y)) {
        const char* name = elementName(board.element[tileIndex(x, y)]);
        where = std::string("on ") + (*name ? std::string("a tile of ") + name : "a tile") +
                ", not on a player";
    }
    walk.add(Severity::ERROR, "no-player", "the board has no player: its stat 1 stands " + where,
             PLAYER_SLOT, x, y);
}

// Stats off the grid, on another's tile, and passages.
void checkPositions(BoardWalk& walk, const Board& board, int boardCount) {
    // Keeps the first slot seen on each tile; emplace does not replace an entry. With slots 2, 5
    // and 9 on one tile, 5 and 9 are both reported against stat 2.
    std::map<std::pair<int, int>, int> firstOnTile;
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        const StatRecord& record = *board.stats[slot];
        const int x = statByte(record, statfield::X);
        const int y = statByte(record, statfield::Y);
        if (x == 0 && y == 0) continue;
        if (!onGrid(x, y)) {
            walk.add(Severity::ERROR, "stat-off-board",
                     "the stat lies outside the board's 60 by 25 tiles", slot, x, y);
            // Skipping the rest keeps positions off the grid away from tileIndex below.
            continue;
        }
        const auto [first, isFirst] = firstOnTile.emplace(std::pair{x, y}, slot);
        if (!isFirst)
            walk.add(Severity::ERROR, "stats-on-one-tile",
                     "the stat stands on the tile of stat " + std::to_string(first->second), slot,
                     x, y);
        // A passage is found through the stat standing on it, whose P3 is the board it leads to.
        // Unlike with exits, 0 is a real target here.
        if (board.element[tileIndex(x, y)] != PASSAGE) continue;
        const int target = statByte(record, statfield::P3);
        if (target >= boardCount)
            walk.add(Severity::ERROR, "passage-to-missing-board",
                     "the passage leads to " + lacksBoard(target, boardCount), slot, x, y);
        else
            walk.leadsTo.insert(target);
    }
}

// A negative program length -k binds the stat to the program of the game's stat k, which
// counts from 0 for the player: slot k + 1.
void checkBindings(BoardWalk& walk, const Board& board) {
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        const StatRecord& record = *board.stats[slot];
        const int length = statWord(record, statfield::PROGRAM_LENGTH);
        if (length >= 0) continue;
        // A length of -3 names the game's stat 3, which is slot 4.
        const int bound = -length + 1;
        std::string why;
        if (bound > MAX_STATS || !board.stats[bound])
            why = "which the board does not have";
        else if (statWord(*board.stats[bound], statfield::PROGRAM_LENGTH) <= 0)
            why = "which has no program of its own";
        else
            continue;
        walk.add(Severity::ERROR, "bound-to-missing-program",
                 "the stat is bound to the program of stat " + std::to_string(bound) + ", " + why,
                 slot, statByte(record, statfield::X), statByte(record, statfield::Y));
    }
}

void checkPrograms(BoardWalk& walk, const Board& board) {
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        const StatRecord& record = *board.stats[slot];
        // Zero means no program, and negative lengths belong to checkBindings.
        if (statWord(record, statfield::PROGRAM_LENGTH) <= 0) continue;
        // The editor holds at most MAX_LINES lines at once; the lines after them are checked
        // in further passes over the rest.
        StatRecord rest = record;
        size_t firstLine = 0;
        for (;;) {
            const program_editor::ProgramLines program = program_editor::splitProgram(rest);
            for (size_t i = 0; i < program.lines.size(); ++i) {
                const std::string& text = program.lines[i];
                const int index = static_cast<int>(firstLine + i);
                if (!program_editor::colourLine(text, index).rejected) continue;
                walk.add(Severity::WARNING, "line-not-understood",
                         "the line is not understood: " + platform::cp437ToUtf8(text), slot,
                         statByte(record, statfield::X), statByte(record, statfield::Y), index + 1);
            }
            if (program.overflow.empty()) break;
            // The header is put back in front so that splitProgram again gets a stat record. The
            // loop ends when nothing overflows, so each pass must take at least part of the
            // program.
            rest = record.substr(0, statfield::HEADER_SIZE) + program.overflow;
            firstLine += program.lines.size();
        }
    }
}

// A finding of no place in particular: the world as a whole until a board is given.
Finding newFinding(Severity severity, const char* kind, std::string message) {
    Finding finding;
    finding.severity = severity;
    finding.kind = kind;
    finding.message = std::move(message);
    return finding;
}

void checkUnread(const WorldInput& input, std::vector<Finding>& findings) {
    if (input.parsed.unread)
        findings.push_back(
            newFinding(Severity::ERROR, "unread-part", unreadPartText(*input.parsed.unread)));
}

// Searches from the starting board along the exits and passages collected before, then reports the
// boards it did not reach. `leadsTo` needs one set for each board, with no number at or above the
// board count.
void checkReach(const WorldInput& input, const std::vector<std::set<int>>& leadsTo,
                std::vector<Finding>& findings) {
    const World& world = input.world();
    const int start = world.startingBoard;
    if (start < 0 || start >= world.boardCount) {
        findings.push_back(
            newFinding(Severity::ERROR, "starting-board-missing",
                       "the starting board is " + lacksBoard(start, world.boardCount)));
        // With no valid start nothing could be reached, and a warning for each board would add
        // nothing to this error.
        return;
    }
    std::vector<bool> reached(static_cast<size_t>(world.boardCount), false);
    std::vector<int> toVisit = {start};
    reached[static_cast<size_t>(start)] = true;
    while (!toVisit.empty()) {
        const int board = toVisit.back();
        toVisit.pop_back();
        for (const int next : leadsTo[static_cast<size_t>(board)])
            if (!reached[static_cast<size_t>(next)]) {
                // Marked when it is put on the list, not when visited, so a board is added once
                // and boards that lead to each other do not keep the loop going.
                reached[static_cast<size_t>(next)] = true;
                toVisit.push_back(next);
            }
    }
    // Starts at 1: board 0 is not reported even when nothing leads to it.
    for (int board = 1; board < world.boardCount; ++board) {
        if (reached[static_cast<size_t>(board)]) continue;
        Finding finding =
            newFinding(Severity::WARNING, "unreachable-board",
                       "no exit or passage leads here from the starting board (board " +
                           std::to_string(start) + ")");
        finding.board = board;
        finding.title = world.boards[board].title;
        findings.push_back(std::move(finding));
    }
}

}  // namespace

std::vector<Finding> checkWorld(const WorldInput& input) {
    std::vector<Finding> findings;
    checkUnread(input, findings);
    const World& world = input.world();
    // Sized in full before the loop, because each walk holds a reference to one of its elements.
    std::vector<std::set<int>> leadsTo(static_cast<size_t>(world.boardCount));
    for (int index = 0; index < world.boardCount; ++index) {
        BoardWalk walk{index, world.boards[index].title, findings,
                       leadsTo[static_cast<size_t>(index)]};
        checkSize(walk, world.boards[index].recordSize);
        const Parsed<DecodedBoard> decoded = input.decodeBoard(index);
        if (!decoded) {
            const bool tooMany = decoded.error().kind == FormatError::TOO_MANY_STATS;
            walk.add(Severity::ERROR, tooMany ? "too-many-stats" : "damaged-board",
                     "the board cannot be read: " + decoded.error().what);
            // Its set stays empty, so boards that can be reached just through this one will also
            // be reported as unreachable.
            continue;
        }
        const Board& board = decoded->board;
        checkExits(walk, board.settings, world.boardCount);
        checkPlayer(walk, board);
        checkPositions(walk, board, world.boardCount);
        checkBindings(walk, board);
        checkPrograms(walk, board);
    }
    checkReach(input, leadsTo, findings);
    return findings;
}

}  // namespace cli
