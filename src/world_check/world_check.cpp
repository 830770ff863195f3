/*
 * Takes a parsed world, decodes its board records and gathers the findings of the whole check in
 * one list. checkWorld goes through the boards once, and on the way collects which boards each
 * leads to, where flags are mentioned and which kinds each stat's program silences. The checks
 * that need the whole world run after that loop, and flags and unreachable boards are judged only
 * if everything was read. Silenced findings are removed last, so that the comments also cover the
 * findings made after the loop.
 */
#include "world_check/world_check.h"

#include <map>
#include <memory>
#include <set>

#include "world/format/board_record.h"
#include "world_check/board_programs.h"
#include "world_check/board_rules.h"
#include "world_check/language_words.h"

namespace world_check {

using namespace world;

namespace {

// Leaves board, stat and line at their defaults; a caller that knows the place fills it in.
Finding worldFinding(Severity severity, const char* kind, std::string message) {
    Finding finding;
    finding.severity = severity;
    finding.kind = kind;
    finding.message = std::move(message);
    return finding;
}

// A finding at a flag's first mention.
Finding flagFinding(const char* kind, const FlagSite& site, const WorldToCheck& world,
                    std::string message) {
    Finding finding = worldFinding(Severity::WARNING, kind, std::move(message));
    const BoardToCheck& board = world.boards[static_cast<size_t>(site.board)];
    // The slot must hold a record. Sites are collected from decoded boards only, so the board
    // itself is there.
    const StatRecord& record = *board.board->stats[site.slot];
    finding.board = site.board;
    finding.title = board.title;
    // Slots count from 1 here and stats from 0: slot 1 is stat 0.
    finding.stat = site.slot - 1;
    finding.x = statByte(record, statfield::X);
    finding.y = statByte(record, statfield::Y);
    finding.line = site.mention.line;
    finding.text = site.text;
    return finding;
}

// Flags set and never tested, tested and never set, and more set than the world holds. Not
// judged while part of the world cannot be read: what is missing may set or test them.
void checkFlags(const WorldToCheck& world, const std::vector<FlagSite>& sites,
                std::vector<Finding>& findings) {
    // The pointers lead into sites, which must not change while these maps are used. emplace keeps
    // the first entry of a flag, so a finding points to its earliest mention in board order.
    std::map<std::string, const FlagSite*> firstSet, firstTest;
    std::set<std::string> set;
    // Names are lowered here and below, so that the world's own flags match those in the programs,
    // which are upper case.
    for (const std::string& flag : world.flags)
        if (!flag.empty()) set.insert(lowerCase(flag));
    // Copied before the programs' flags join the set, so that a flag the world starts with is not
    // reported as never tested when a program sets it again.
    const std::set<std::string> atStart = set;
    for (const FlagSite& site : sites) {
        const std::string flag = lowerCase(site.mention.flag);
        // A CLEAR counts neither as setting nor as testing, so a flag that is set and cleared but
        // not tested is still reported.
        if (site.mention.use == FlagUse::SET) {
            set.insert(flag);
            firstSet.emplace(flag, &site);
        } else if (site.mention.use == FlagUse::TEST) {
            firstTest.emplace(flag, &site);
        }
    }
    // Counts different names over the whole world, not those set at one moment: 8 at the start and
    // 3 more from programs make 11 and warn, while setting one of the 8 again adds nothing.
    if (set.size() > FLAG_COUNT) {
        std::string names;
        for (const std::string& flag : set) names += (names.empty() ? "" : ", ") + flag;
        findings.push_back(worldFinding(
            Severity::WARNING, "too-many-flags",
            "the world sets " + std::to_string(set.size()) + " flags (" + names +
                "), more than the 10 it holds at once: a #set past the tenth does nothing"));
    }
    for (const auto& [flag, site] : firstTest)
        if (!set.contains(flag))
            findings.push_back(flagFinding("flag-never-set", *site, world,
                                           "flag " + flag +
                                               " is tested but nothing in the world "
                                               "sets it: the test never holds"));
    for (const auto& [flag, site] : firstSet)
        if (!firstTest.contains(flag) && !atStart.contains(flag))
            findings.push_back(
                flagFinding("flag-never-tested", *site, world,
                            "flag " + flag + " is set but nothing in the world tests it"));
}

// The starting board, and the boards no exit or passage leads to from it: judged on a world
// read whole only, since a board not read may lead anywhere.
void checkReach(const WorldToCheck& world, const std::vector<std::set<int>>& leadsTo, bool whole,
                std::vector<Finding>& findings) {
    const int boardCount = static_cast<int>(world.boards.size());
    const int start = world.startingBoard;
    if (start < 0 || start >= boardCount) {
        // With 12 boards declared and 8 read, a start of 10 is passed over, since the unread part
        // already has its finding; a start of 15 is an error.
        if (start < 0 || start >= world.declaredBoards)
            findings.push_back(
                worldFinding(Severity::ERROR, "starting-board-missing",
                             "the starting board is " + lacksBoard(start, boardCount)));
        return;
    }
    if (!whole) return;
    std::vector<bool> reached(static_cast<size_t>(boardCount), false);
    std::vector<int> toVisit = {start};
    // A board is marked when it is put on the list, not when it is taken off, so it is visited
    // once and boards that lead to each other do not loop for ever.
    reached[static_cast<size_t>(start)] = true;
    while (!toVisit.empty()) {
        const int board = toVisit.back();
        toVisit.pop_back();
        // These numbers index reached unchecked, so leadsTo may hold only boards that exist.
        for (const int next : leadsTo[static_cast<size_t>(board)])
            if (!reached[static_cast<size_t>(next)]) {
                reached[static_cast<size_t>(next)] = true;
                toVisit.push_back(next);
            }
    }
    // Starts at 1 to leave out the title screen.
    for (int board = 1; board < boardCount; ++board) {
        if (reached[static_cast<size_t>(board)]) continue;
        Finding finding =
            worldFinding(Severity::WARNING, "unreachable-board",
                         "no exit or passage leads here from the starting board (board " +
                             std::to_string(start) + ")");
        finding.board = board;
        finding.title = world.boards[static_cast<size_t>(board)].title;
        findings.push_back(std::move(finding));
    }
}

}  // namespace

WorldToCheck worldToCheck(const ParsedWorld& parsed, std::optional<std::string> unread) {
    WorldToCheck check;
    check.startingBoard = parsed.world.startingBoard;
    check.flags = parsed.world.flags;
    check.declaredBoards = parsed.declaredBoards;
    check.unread = std::move(unread);
    for (size_t index = 0; index < parsed.records.size(); ++index) {
        // Added even when decoding fails, so that a board's index here stays its number in the
        // world, which exits and passages refer to.
        BoardToCheck& board = check.boards.emplace_back();
        board.title = parsed.world.boards[index].title;
        board.recordSize = parsed.world.boards[index].recordSize;
        Parsed<DecodedBoard> decoded = decodeBoardRecord(parsed.records[index]);
        if (decoded)
            board.board = std::move(decoded->board);
        else
            board.damage = decoded.error();
    }
    return check;
}

std::vector<Finding> checkWorld(const WorldToCheck& world) {
    std::vector<Finding> findings;
    if (world.unread)
        findings.push_back(worldFinding(Severity::ERROR, "unread-part", *world.unread));
    // Built from all boards before the loop, since the rules of one board may look at boards that
    // come later.
    const WorldShape shape = shapeOf(world);
    bool whole = !world.unread;
    std::vector<std::set<int>> leadsTo(world.boards.size());
    std::vector<FlagSite> flags;
    std::map<std::pair<int, int>, std::set<std::string>> ignored;  // (board, stat) -> kinds
    for (size_t index = 0; index < world.boards.size(); ++index) {
        const BoardToCheck& checked = world.boards[index];
        const int board = static_cast<int>(index);
        const Board empty{};
        // Both choices are const Board lvalues, so no board is copied. The empty one lets an
        // unreadable board still report its size and damage.
        BoardFindings out{board, checked.title, checked.board ? *checked.board : empty, findings};
        // The 2 bytes of the size word do not count: a record of 20002 bytes passes, one of 20003
        // is reported as 20001.
        if (checked.recordSize - 2 > GAME_BOARD_LIMIT)
            out.add(Severity::ERROR, "board-too-large",
                    "the board takes " + std::to_string(checked.recordSize - 2) +
                        " bytes, more than the " + std::to_string(GAME_BOARD_LIMIT) +
                        " the game can hold");
        if (!checked.board) {
            // One unreadable board is enough to hold back the flag and unreachable-board findings,
            // as it might set a flag or lead somewhere.
            whole = false;
            const bool tooMany = checked.damage.kind == FormatError::TOO_MANY_STATS;
            out.add(Severity::ERROR, tooMany ? "too-many-stats" : "damaged-board",
                    "the board cannot be read: " + checked.damage.what);
            continue;
        }
        checkBoardRules(out, *checked.board, shape, leadsTo[index]);
        const BoardPrograms programs(*checked.board);
        programs.check(out);
        programs.collectFlags(board, flags);
        // Keyed by slot - 1 to match the stat number in a finding.
        for (int slot = 1; slot <= MAX_STATS; ++slot)
            if (std::set<std::string> kinds = programs.ignoredKinds(slot); !kinds.empty())
                ignored[{board, slot - 1}] = std::move(kinds);
    }
    if (whole) checkFlags(world, flags, findings);
    // Called for a partly read world too, because the starting board can still be judged.
    checkReach(world, leadsTo, whole, findings);
    // A finding goes when its own board and stat silence its kind. A flag finding carries the
    // place of the first mention, so the ignore comment must be in that stat's program.
    std::erase_if(findings, [&](const Finding& finding) {
        const auto kinds = ignored.find({finding.board, finding.stat});
        return kinds != ignored.end() && kinds->second.contains(finding.kind);
    });
    return findings;
}

}  // namespace world_check
