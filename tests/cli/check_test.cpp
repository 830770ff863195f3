// The world check: a world built with each fault it knows gives exactly that finding, in the
// plain report and in JSON, with the exit status that goes with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <sstream>

#include "cli/findings.h"
#include "cli/world_input.h"
#include "cli_fixtures.h"
#include "support/program_run.h"
#include "support/temp_dir.h"
#include "world_check/world_check.h"

namespace {

using world_check::Finding;
using world_check::Severity;
using namespace cli_test;
using testing_support::BoardSpec;
using testing_support::WorldSpec;

// A finding as the tests state it: everything but the message's wording.
struct Found {
    Severity severity;
    std::string kind;
    // The board's number in the world; -1 for a finding about the world as a whole.
    int board;
    // -1, like x and y, when no single stat is at fault. These defaults let a case name just the
    // severity, kind and board.
    int stat = -1;
    int x = -1;
    int y = -1;
    // Counted from 1 in the stat's program; 0 when the finding is about no program line.
    int line = 0;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this through the namespace of Found, so it must stay beside the type. It makes
// a failed comparison show readable findings.
void PrintTo(const Found& f, std::ostream* out) {
    *out << (f.severity == Severity::ERROR ? "error " : "warning ") << f.kind << " board "
         << f.board << " stat " << f.stat << " at (" << f.x << ", " << f.y << ") line " << f.line;
}

// Leaves the message out, so that a new wording does not touch the table; the report tests below
// compare the full text.
std::vector<Found> found(const std::vector<Finding>& findings) {
    std::vector<Found> result;
    for (const Finding& f : findings)
        result.push_back({f.severity, f.kind, f.board, f.stat, f.x, f.y, f.line});
    return result;
}

constexpr Severity E = Severity::ERROR;
constexpr Severity W = Severity::WARNING;

// A world whose starting board is 1, reached from nowhere but the start, with board 0 as its
// title screen: what the cases change makes the fault.
std::string world(std::vector<BoardSpec> boards, WorldSpec spec = {}) {
    // 0 counts as not set, so a world that starts at board 0 cannot be asked for here. Other
    // values pass through, even 9 for a world of two boards.
    if (spec.startingBoard == 0) spec.startingBoard = 1;
    std::vector<std::string> records;
    // A board's place in the list becomes its number, which exits and passages refer to.
    for (const BoardSpec& board : boards) records.push_back(testing_support::boardRecord(board));
    return testing_support::worldFile(spec, records);
}

// The board under test is number 1, and this is the board number in the findings of the cases that
// use it.
std::string twoBoards(BoardSpec start) {
    return world({playableBoard("Title"), std::move(start)});
}

// A board whose record holds exactly `dataBytes` after its size word, through one long
// comment in an object's program.
BoardSpec boardOfSize(int dataBytes) {
    const std::string object = statAt(10, 10, "");
    BoardSpec board = playableBoard("Big", {{10, 10, OBJECT, 0x0F}}, {object});
    // Measures the record with an empty program first; the 2 bytes taken off are the size word,
    // which does not count itself.
    const int without = static_cast<int>(testing_support::boardRecord(board).size()) - 2;
    // What is left for the program. The apostrophe and the closing \r take two bytes of it and x
    // fills the rest: if everything else took 200 bytes, a board of 20000 would get a program of
    // 19800 with 19798 x. `dataBytes` must exceed the rest by at least 2, or the count turns
    // negative.
    const int program = dataBytes - without;
    // Stat 0 is the player's, which playableBoard adds itself, so the object's is stat 1.
    board.stats[1] =
        statAt(10, 10, "'" + std::string(static_cast<size_t>(program - 2), 'x') + "\r");
    return board;
}

// A record cut after its first tile run, its size word saying so: its tiles run past its end.
std::string cutBoard(const std::string& title) {
    std::string record = testing_support::boardRecord(playableBoard(title)).substr(0, 56);
    // The size word is rewritten to match the cut, 56 - 2 = 54, which fits the low byte. With the
    // old size the record would claim bytes that are not there, and the fault would no longer be
    // the tiles' alone.
    record[0] = static_cast<char>(record.size() - 2);
    record[1] = 0;
    return record;
}

struct CheckCase {
    const char* name;
    // A function, so that the world is built while its test runs and not when the table is
    // initialised.
    std::function<std::string()> world;
    // The complete list in the order reported; empty for a world that must give none.
    std::vector<Found> findings;
    // 0 with no finding or warnings alone, 1 with errors, and 2 in the cases of too many stats, a
    // damaged board or an unread part.
    int status;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

const CheckCase CASES[] = {
    {"a world without faults", [] { return twoBoards(playableBoard("Start")); }, {}, 0},
    {"an exit to a board the world does not have",
     [] {
         BoardSpec start = playableBoard("Start");
         // Exits go north, south, west, east, so this is the east exit; the world has boards 0 and
         // 1.
         start.exits = {0, 0, 0, 5};
         return twoBoards(start);
     },
     {{E, "exit-to-missing-board", 1}},
     1},
    {"a passage to a board the world does not have",
     [] {
         // The last argument, 7, is the destination, beyond the world's two boards.
         return twoBoards(
             playableBoard("Start", {{10, 10, PASSAGE, 0x4F}}, {withByte(statAt(10, 10), 11, 7)}));
     },
     {{E, "passage-to-missing-board", 1, 1, 10, 10}},
     1},
    {"a board of exactly the game's 20000 bytes",
     [] { return twoBoards(boardOfSize(20000)); },
     {},
     0},
    {"a board one byte over the game's 20000",
     [] { return twoBoards(boardOfSize(20001)); },
     {{E, "board-too-large", 1}},
     1},
    {"a board of 152 stats",
     [] {
         BoardSpec start = playableBoard("Start");
         // These 151 and the player's make 152. Each gets a tile of its own, the last (i = 150) at
         // (31, 3), and none reaches the player's at (30, 13), so that no finding about shared
         // tiles joins in.
         for (int i = 0; i < 151; ++i)
             start.stats.push_back(
                 statAt(static_cast<uint8_t>(1 + i % 60), static_cast<uint8_t>(1 + i / 60)));
         return twoBoards(start);
     },
     {{E, "too-many-stats", 1}},
     2},
    {"a stat off the grid",
     [] { return twoBoards(playableBoard("Start", {}, {statAt(61, 5)})); },
     {{E, "stat-off-board", 1, 1, 61, 5}},
     1},
    {"a stat at (0, 0), where worlds hide objects",
     [] { return twoBoards(playableBoard("Start", {}, {statAt(0, 0)})); },
     {},
     0},
    {"two stats on one tile",
     [] {
         // One finding for the pair, and it names the later stat, 2.
         return twoBoards(
             playableBoard("Start", {{10, 10, OBJECT, 0x0F}}, {statAt(10, 10), statAt(10, 10)}));
     },
     {{E, "stats-on-one-tile", 1, 2, 10, 10}},
     1},
    {"a board without stats",
     [] {
         BoardSpec start = playableBoard("Start");
         // With no stat left the finding can carry neither a stat nor a position, unlike the next
         // case.
         start.stats.clear();
         return twoBoards(start);
     },
     {{E, "no-player", 1}},
     1},
    {"a player stat on an empty tile",
     [] {
         BoardSpec start = playableBoard("Start");
         // Fills the board with element 0 and leaves the player's stat in place, so the finding
         // points at stat 0 and its tile.
         start.runs = testing_support::uniformRuns(0, 0);
         return twoBoards(start);
     },
     {{E, "no-player", 1, 0, 30, 13}},
     1},
    {"a stat bound to a stat the board does not have",
     [] {
         // A negative last argument binds the stat to the stat of that number: -5 means stat 5,
         // and this board has stats 0 and 1.
         return twoBoards(playableBoard("Start", {{5, 5, OBJECT, 0x0F}},
                                        {testing_support::statRecord(5, 5, {}, int16_t(-5))}));
     },
     {{E, "bound-to-missing-program", 1, 1, 5, 5}},
     1},
    {"a stat bound to a stat without a program",
     [] {
         // -1 binds to stat 1, which exists but has an empty program; the finding falls on stat 2,
         // the one bound.
         return twoBoards(
             playableBoard("Start", {{5, 5, OBJECT, 0x0F}, {6, 5, OBJECT, 0x0F}},
                           {statAt(5, 5), testing_support::statRecord(6, 5, {}, int16_t(-1))}));
     },
     {{E, "bound-to-missing-program", 1, 2, 6, 5}},
     1},
    {"a stat bound to the program of stat 2",
     [] {
         return twoBoards(playableBoard(
             "Start", {{5, 5, OBJECT, 0x0F}, {6, 5, OBJECT, 0x0F}},
             {statAt(5, 5, "@guard\r#end\r"), testing_support::statRecord(6, 5, {}, int16_t(-1))}));
     },
     {},
     0},
    {"a command the game does not know",
     [] {
         return twoBoards(playableBoard("Start", {{5, 5, OBJECT, 0x0F}},
                                        {statAt(5, 5, "@guard\r#give ammo five\r#end\r")}));
     },
     {{E, "bad-argument", 1, 1, 5, 5, 2}},
     1},
    {"a warning alone",
     [] {
         return twoBoards(
             playableBoard("Start", {{5, 5, OBJECT, 0x0F}}, {statAt(5, 5, "@guard\r#char 0\r")}));
     },
     {{W, "char-out-of-range", 1, 1, 5, 5, 2}},
     0},
    {"a board no exit or passage reaches",
     [] {
         // No exit or passage leads to the title screen either, yet the one board reported is 2.
         return world({playableBoard("Title"), playableBoard("Start"), playableBoard("Lost")});
     },
     {{W, "unreachable-board", 2}},
     0},
    {"a board reached through a passage and an exit",
     [] {
         // Board 1 leads to 2 by the passage, and 2 to 3 by its north exit. That neither is
         // reported as unreachable shows that the check follows both kinds of link and goes on
         // from the boards it reaches. Board 2 has no passage of its own, hence the warning.
         BoardSpec start =
             playableBoard("Start", {{10, 10, PASSAGE, 0x4F}}, {withByte(statAt(10, 10), 11, 2)});
         BoardSpec passed = playableBoard("Passed");
         passed.exits = {3, 0, 0, 0};
         return world({playableBoard("Title"), start, passed, playableBoard("North")});
     },
     {{W, "passage-without-partner", 1, 1, 10, 10}},
     0},
    {"a starting board the world does not have",
     [] {
         WorldSpec spec;
         // Not 0, so world() keeps it. The finding stands alone: board 1 is not reported as
         // unreachable as well.
         spec.startingBoard = 9;
         return world({playableBoard("Title"), playableBoard("Start")}, spec);
     },
     {{E, "starting-board-missing", -1}},
     1},
    {"a board whose tiles run past its end",
     [] {
         // Put together from records, since world() takes board specs and could not hold a cut
         // one; the starting board must then be set by hand.
         std::vector<std::string> records = {testing_support::boardRecord(playableBoard("Title")),
                                             cutBoard("Start")};
         WorldSpec spec;
         spec.startingBoard = 1;
         return testing_support::worldFile(spec, records);
     },
     {{E, "damaged-board", 1}},
     2},
    {"a world cut short after its second board, whose exits lead to the boards cut off",
     [] {
         BoardSpec start = playableBoard("Start");
         start.exits = {2, 3, 0, 0};
         WorldSpec spec;
         spec.startingBoard = 1;
         // The header speaks of more boards than the two records that follow. The exits to 2 and 3
         // lead into the lost part, so they must give no exit-to-missing-board; the unread part is
         // the single finding.
         spec.boardCountField = 3;
         return testing_support::worldFile(spec,
                                           {testing_support::boardRecord(playableBoard("Title")),
                                            testing_support::boardRecord(start)});
     },
     {{E, "unread-part", -1}},
     2},
    {"bytes after the last board",
     [] { return twoBoards(playableBoard("Start")) + "tail"; },
     {{E, "unread-part", -1}},
     2},
};

class Check : public ::testing::TestWithParam<CheckCase> {};

// Each world is checked twice: through the functions, which give findings with their fields, and
// through the program, which gives the exit status and the printed lines.
TEST_P(Check, FindsExactlyTheFaultsOfTheWorld) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", GetParam().world());
    const auto input = cli::readWorld("W.ZZT");
    ASSERT_TRUE(input) << input.error().what;
    // The text for a part that could not be read is made outside the check and handed in; nullopt
    // when the world was read to its end.
    const auto unread = input->parsed.unread
                            ? std::optional(cli::unreadPartText(*input->parsed.unread))
                            : std::nullopt;
    // ElementsAreArray compares in order and in number, so a missing, extra or moved finding
    // fails.
    EXPECT_THAT(found(world_check::checkWorld(world_check::worldToCheck(input->parsed, unread))),
                ::testing::ElementsAreArray(GetParam().findings));
    const ToolRun run = runTool({"check", "W.ZZT"});
    EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
    // Counting line breaks works because the tally goes to standard error, not here.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'),
              static_cast<long>(GetParam().findings.size()))
        << "a line per finding:\n"
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Worlds, Check, ::testing::ValuesIn(CASES), [](const auto& info) {
    // GoogleTest takes only letters, digits and underscores in a test name, so the rest is
    // dropped: "a warning alone" becomes "awarningalone". Two cases must not differ in spaces or
    // punctuation alone, or their names would collide.
    std::string name;
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace

namespace {

// An east exit to a missing board and a misspelt command, on a board whose title holds a
// heart (code 3).
std::string worldWithTwoFindings() {
    BoardSpec start = playableBoard("Start \x03", {{5, 5, OBJECT, 0x0F}},
                                    {statAt(5, 5, "@guard\r#end\r:touch\r#wlak n \x03\r")});
    start.exits = {0, 0, 0, 5};
    return twoBoards(start);
}

TEST(CheckReport, IsALinePerFindingLikeACompilersWithATallyOnStandardError) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", worldWithTwoFindings());
    const ToolRun run = runTool({"check", "W.ZZT"});
    EXPECT_EQ(run.status, 1);
    // A finding about the board has just its number after the file name, and one about a stat its
    // position too. The board's comes first. Byte 3 of the program comes out as the Unicode heart.
    EXPECT_EQ(run.out,
              "W.ZZT:1: error[exit-to-missing-board]: its east exit leads to board 5, which the "
              "world does not have (it has boards 0 to 1)\n"
              "W.ZZT:1:5,5: error[unknown-command]: \"wlak\" is no command and no label of this "
              "object: the game stops the object here with \"Bad command\"; did you mean #walk? "
              "(stat 1, line 4: #wlak n \u2665)\n");
    EXPECT_EQ(run.err, "W.ZZT: 2 errors, 0 warnings\n");
}

TEST(CheckReport, AsJsonHoldsEveryFieldOfEveryFindingAndTheSchema) {
    testing_support::TempDir dir;
    testing_support::writeFile("W.ZZT", worldWithTwoFindings());
    const ToolRun run = runTool({"check", "W.ZZT", "--json"});
    EXPECT_EQ(run.status, 1);
    // Values that do not apply are null here, not the -1 or 0 of the findings. The message lacks
    // the closing bracket of the plain report, as stat, line and text have fields of their own.
    // The whole output is compared, so a changed key order or line break fails too.
    EXPECT_EQ(
        run.out,
        "{\"schema\": 1, \"worlds\": [\n"
        "  {\"file\": \"W.ZZT\", \"read\": true, \"errors\": 2, \"warnings\": 0}\n"
        "], \"findings\": [\n"
        "  {\"file\": \"W.ZZT\", \"severity\": \"error\", \"kind\": "
        "\"exit-to-missing-board\", \"board\": 1, \"title\": \"Start \u2665\", \"x\": null, "
        "\"y\": null, \"stat\": null, \"line\": null, \"text\": null, \"message\": \"its "
        "east exit leads to board 5, which the world does not have (it has boards 0 to 1)\"},\n"
        "  {\"file\": \"W.ZZT\", \"severity\": \"error\", \"kind\": \"unknown-command\", "
        "\"board\": 1, \"title\": \"Start \u2665\", \"x\": 5, \"y\": 5, \"stat\": 1, \"line\": "
        "4, \"text\": \"#wlak n \u2665\", \"message\": \"\\\"wlak\\\" is no command and no "
        "label of this object: the game stops the object here with \\\"Bad command\\\"; did "
        "you mean #walk?\"}\n"
        "]}\n");
}

TEST(CheckReport, JsonEscapesQuotesBackslashesAndControlCharactersOfFileNames) {
    testing_support::TempDir dir;
    // Holds a quote and a tab, so the file system the tests run on must accept both in a name.
    const std::string name = "q\"\t.ZZT";
    testing_support::writeFile(name, twoBoards(playableBoard("Start")));
    const ToolRun run = runTool({"check", name, "--json"});
    // Compares just the file field, where the quote must come out as \" and the tab as \t.
    EXPECT_THAT(run.out, ::testing::HasSubstr("{\"file\": \"q\\\"\\t.ZZT\""));
}

struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    // 2 for arguments that are refused and also when a world cannot be read; in the latter case
    // the findings of the other worlds are still printed.
    int status;
    // Each line is the file name and the kind, cut from the report by the test; empty when nothing
    // may be printed.
    const char* out;  // the kinds reported, one per line
};

void PrintTo(const OptionCase& c, std::ostream* out) {
    *out << c.name;
}

// A.ZZT holds an error and a warning, B.ZZT a warning, C.ZZT nothing.
const OptionCase OPTION_CASES[] = {
    {"many worlds, one report",
     {"A.ZZT", "B.ZZT", "C.ZZT"},
     1,
     "A.ZZT unknown-command\nA.ZZT char-out-of-range\nB.ZZT char-out-of-range\n"},
    {"warnings alone pass by default", {"B.ZZT", "C.ZZT"}, 0, "B.ZZT char-out-of-range\n"},
    {"warnings fail when asked", {"B.ZZT", "--fail-on", "warning"}, 1, "B.ZZT char-out-of-range\n"},
    {"--fail-on=error", {"B.ZZT", "--fail-on=error"}, 0, "B.ZZT char-out-of-range\n"},
    {"a kind ignored", {"A.ZZT", "--ignore", "unknown-command"}, 0, "A.ZZT char-out-of-range\n"},
    {"kinds ignored", {"A.ZZT", "--ignore=unknown-command,char-out-of-range"}, 0, ""},
    {"an unknown kind to ignore", {"A.ZZT", "--ignore", "typo"}, 2, ""},
    {"an unknown value of --fail-on", {"A.ZZT", "--fail-on", "never"}, 2, ""},
    {"no world", {"--json"}, 2, ""},
    {"a world that cannot be read among others",
     {"C.ZZT", "MISSING.ZZT", "B.ZZT"},
     2,
     "B.ZZT char-out-of-range\n"},
};

class CheckOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CheckOptions, DecideWhatIsReportedAndTheStatus) {
    testing_support::TempDir dir;
    testing_support::writeFile("A.ZZT",
                               twoBoards(playableBoard("A", {{5, 5, OBJECT, 0x0F}},
                                                       {statAt(5, 5, "@a\r#wlak n\r#char 0\r")})));
    testing_support::writeFile("B.ZZT", twoBoards(playableBoard("B", {{5, 5, OBJECT, 0x0F}},
                                                                {statAt(5, 5, "@b\r#char 0\r")})));
    testing_support::writeFile("C.ZZT", twoBoards(playableBoard("C")));
    // The case's arguments follow the command name, so options and worlds reach the program in the
    // order the table gives.
    std::vector<std::string> arguments = {"check"};
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    std::string kinds;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // A line reads like "A.ZZT:1:5,5: error[unknown-command]: ...". The name ends at the first
        // colon and the kind lies between the first brackets, so the file names used here must
        // hold neither a colon nor a bracket.
        const size_t open = line.find('[');
        kinds += line.substr(0, line.find(':')) + " " +
                 line.substr(open + 1, line.find(']') - open - 1) + "\n";
    }
    // Order counts too: worlds as they were named, and within a world the findings as printed.
    EXPECT_EQ(kinds, GetParam().out) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Arguments, CheckOptions, ::testing::ValuesIn(OPTION_CASES),
                         [](const auto& info) {
                             // As for the worlds above, only letters and digits are kept:
                             // "--fail-on=error" becomes "failonerror".
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
