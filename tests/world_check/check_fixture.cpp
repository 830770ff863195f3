/*
 * Turns short lists of things into the bytes of a whole world file, has the check read them back,
 * and reduces the findings to the fields tests compare. Things become tiles and stats on a board,
 * boards become records, and the records become one file. Because the bytes pass through the real
 * parser, a test covers the reading as well as the rules.
 */
#include "check_fixture.h"

#include <array>

#include "world/format/world_file.h"

namespace check_test {

using testing_support::BoardSpec;
using testing_support::runsOf;

namespace {

std::string withLineEnds(std::string program) {
    for (char& c : program)
        if (c == '\n') c = '\r';
    return program;
}

}  // namespace

BoardSpec boardWith(const std::string& title, const std::vector<Thing>& things) {
    std::array<std::pair<uint8_t, uint8_t>, 1500> cells{};
    // Cells run row by row from zero while stats count from 1, so (30, 13) is cell 12 * 60 + 29 =
    // 749.
    cells[12 * 60 + 29] = {PLAYER, 0x1F};
    BoardSpec board;
    board.title = title;
    board.stats = {testing_support::statRecord(30, 13)};
    for (const Thing& thing : things) {
        // A thing off the board still gets its stat but no tile. At (0, 0) the index would be -61,
        // which the cast turns into a huge one.
        if (thing.x >= 1 && thing.x <= 60 && thing.y >= 1 && thing.y <= 25)
            cells[static_cast<size_t>((thing.y - 1) * 60 + thing.x - 1)] = {thing.element,
                                                                            thing.colour};
        testing_support::StatSpec stat;
        stat.x = thing.x;
        stat.y = thing.y;
        stat.cycle = 3;
        stat.p3 = thing.p3;
        stat.program = withLineEnds(thing.program);
        stat.programLength = thing.programLength;
        board.stats.push_back(testing_support::statRecord(stat));
    }
    board.runs = runsOf(cells);
    return board;
}

std::string worldOf(const std::vector<BoardSpec>& boards, testing_support::WorldSpec spec) {
    // Zero counts as unset, so no caller can start a world on the title screen.
    if (spec.startingBoard == 0) spec.startingBoard = 1;
    std::vector<std::string> records;
    for (const BoardSpec& board : boards) records.push_back(testing_support::boardRecord(board));
    return testing_support::worldFile(spec, records);
}

std::string worldOf(const std::vector<Thing>& things) {
    return worldOf({boardWith("Title", {}), boardWith("Start", things)});
}

std::vector<world_check::Finding> checkBytes(const std::string& bytes) {
    const auto parsed = world::parseWorldFile(bytes, "W.ZZT");
    // Bytes the parser rejects give an empty list, just as a world without findings does.
    if (!parsed) return {};
    return world_check::checkWorld(world_check::worldToCheck(
        *parsed, parsed->unread ? std::optional<std::string>("cut") : std::nullopt));
}

void PrintTo(const Found& f, std::ostream* out) {
    *out << (f.severity == world_check::Severity::ERROR ? "error " : "warning ") << f.kind
         << " board " << f.board << " stat " << f.stat << " line " << f.line;
}

std::vector<Found> found(const std::vector<world_check::Finding>& findings) {
    std::vector<Found> result;
    for (const world_check::Finding& f : findings)
        result.push_back({f.severity, f.kind, f.board, f.stat, f.line});
    return result;
}

}  // namespace check_test
