// The launcher's test-run loop: after the editor hands off a test run it runs the game named in
// the game file and starts the editor again on the test world. Seen through a stand-in editor
// that follows a plan and a stand-in game that record their arguments, and once with the real
// editor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string LAUNCHER = (fs::path(QUILLAN_BINARY).parent_path() / "kelpo").string();
const std::string TEST_WORLD = "~$TEST$~.ZZT";

void writeScript(const std::string& path, const std::string& text) {
    writeFile(path, "#!/bin/sh\n" + text);
    fs::permissions(path, fs::perms::owner_all);
}

// A stand-in editor beside a copy of the launcher. Each run logs "editor" and its arguments;
// started on the test world it deletes it, as the editor's resume does. Then it takes the
// next step of ./plan: "test" writes the test world and ends with the test run's status 4, a
// number ends with that status. With the plan used up it ends with 99 and leaves no test
// world, so that a launcher that loops too often ends all the same.
void setUpStandInEditor() {
    fs::copy_file(LAUNCHER, "kelpo");
    writeScript(
        "quillan",
        "printf 'editor' >>calls.log\n"
        "for arg in \"$@\"; do printf ' [%s]' \"$arg\" >>calls.log; done\n"
        "echo >>calls.log\n"
        "for arg in \"$@\"; do [ \"$arg\" = '&~$TEST$~.ZZT' ] && rm -f '~$TEST$~.ZZT'; done\n"
        "step=$(head -n 1 plan)\n"
        "tail -n +2 plan >plan.next && mv plan.next plan\n"
        "case $step in\n"
        "    test) : >'~$TEST$~.ZZT'; exit 4 ;;\n"
        "    '') rm -f '~$TEST$~.ZZT'; exit 99 ;;\n"
        "    *) exit \"$step\" ;;\n"
        "esac\n");
}

// A stand-in game: logs "game", whether it sees the test world, and its arguments; ends with
// the status in ./game-status, 0 when there is none.
void setUpStandInGame() {
    writeScript("game",
                "printf 'game' >>calls.log\n"
                "[ -f '~$TEST$~.ZZT' ] && printf ' (test world here)' >>calls.log\n"
                "for arg in \"$@\"; do printf ' [%s]' \"$arg\" >>calls.log; done\n"
                "echo >>calls.log\n"
                "[ -f game-status ] && exit \"$(cat game-status)\"\n"
                "exit 0\n");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct LoopCase {
    std::string name;
    std::vector<std::string> arguments;   // the launcher's
    std::string plan;                     // the stand-in editor's steps, one a line
    std::optional<std::string> gameFile;  // the game file's text; nothing: no file
    std::optional<int> gameStatus;
    std::vector<std::string> calls;  // what calls.log holds afterwards
    int status;                      // the launcher's exit status
    bool saysHowToNameAGame = false;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string EDITOR_ON_TOWN = "editor [--terminal] [&TOWN.ZZT]";
const std::string EDITOR_ON_TEST_WORLD = "editor [--terminal] [&~$TEST$~.ZZT]";
const std::string GAME_SEES_IT = "game (test world here)";
// Stands for the game file's path in the calls expected.
const std::string GAME_FILE = "{GAME_FILE}";
// The editor started again with what the launcher said while it was away.
std::string editorTold(const std::string& note) {
    return "editor [--terminal] [--launcher-note] [" + note + "] [&~$TEST$~.ZZT]";
}
const std::string NO_GAME_NOTE =
    "kelpo: no game to test with; write its command, one argument a line, in " + GAME_FILE;

class LauncherLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LauncherLoop, RunsTheGameBetweenTheHandOffAndTheResume) {
    TempDir dir;
    setUpStandInEditor();
    setUpStandInGame();
    const LoopCase& c = GetParam();
    writeFile("plan", c.plan);
    if (c.gameStatus) writeFile("game-status", std::to_string(*c.gameStatus));
    if (c.gameFile) {
        fs::create_directories("config/quillan");
        writeFile("config/quillan/game", *c.gameFile);
    }
    std::vector<std::string> argv{"./kelpo"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProgramResult result =
        runCommand(argv, {"XDG_CONFIG_HOME=" + (fs::current_path() / "config").string()});

    EXPECT_EQ(result.status, c.status) << result.output;
    std::vector<std::string> calls = c.calls;
    for (std::string& call : calls)
        if (const size_t at = call.find(GAME_FILE); at != std::string::npos)
            call.replace(at, GAME_FILE.size(),
                         (fs::current_path() / "config/quillan/game").string());
    EXPECT_THAT(linesOf(readFile("calls.log")), ElementsAreArray(calls));
    if (c.saysHowToNameAGame) {
        EXPECT_THAT(linesOf(result.output),
                    ElementsAre(HasSubstr("kelpo: no game to test with; write its command, one "
                                          "argument a line, in " +
                                          (fs::current_path() / "config/quillan/game").string())));
    } else {
        EXPECT_THAT(result.output, Not(HasSubstr("no game to test with")));
    }
    EXPECT_FALSE(fs::exists("PWNED")) << "no argument was read by a shell";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherLoop,
    ::testing::Values(
        LoopCase{"ATestRunRunsTheGameAndResumes",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "./game\n~$TEST$~.ZZT\n",
                 {},
                 {EDITOR_ON_TOWN, GAME_SEES_IT + " [~$TEST$~.ZZT]", EDITOR_ON_TEST_WORLD},
                 0},
        LoopCase{"EachLineIsOneArgumentAsItStands",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "./game\n-c\nmount c .\n-c\nZZT.EXE ~$TEST$~.ZZT\n$(touch PWNED)\na;touch "
                 "PWNED\n'quoted' \"twice\"\n  indented\n*\n",
                 {},
                 {EDITOR_ON_TOWN,
                  GAME_SEES_IT + " [-c] [mount c .] [-c] [ZZT.EXE ~$TEST$~.ZZT] [$(touch PWNED)] "
                                 "[a;touch PWNED] ['quoted' \"twice\"] [  indented] [*]",
                  EDITOR_ON_TEST_WORLD},
                 0},
        LoopCase{"CommentsEmptyLinesAndCarriageReturnsAreLeftOut",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "# the game\r\n\r\n./game\r\n\n#--fast\n~$TEST$~.ZZT",  // no final line end
                 {},
                 {EDITOR_ON_TOWN, GAME_SEES_IT + " [~$TEST$~.ZZT]", EDITOR_ON_TEST_WORLD},
                 0},
        LoopCase{"NoGameFileSaysHowToNameOneAndResumesAtOnce",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 std::nullopt,
                 {},
                 {EDITOR_ON_TOWN, editorTold(NO_GAME_NOTE)},
                 0,
                 true},
        LoopCase{"AGameFileOfCommentsOnlyNamesNoGame",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "# ./game\n\n",
                 {},
                 {EDITOR_ON_TOWN, editorTold(NO_GAME_NOTE)},
                 0,
                 true},
        LoopCase{"AGameThatFailsStillLeadsBackToTheEditor",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "./game\n",
                 7,
                 {EDITOR_ON_TOWN, GAME_SEES_IT,
                  editorTold("kelpo: the game ended with status 7; back to the editor")},
                 0},
        LoopCase{"AGameThatIsNotThereStillLeadsBackToTheEditor",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n0\n",
                 "./no-such-game\n",
                 {},
                 {EDITOR_ON_TOWN,
                  editorTold("kelpo: the game ended with status 127; back to the editor")},
                 0},
        LoopCase{"TwoTestRunsInARow",
                 {"--terminal", "TOWN.ZZT"},
                 "test\ntest\n0\n",
                 "./game\n",
                 {},
                 {EDITOR_ON_TOWN, GAME_SEES_IT, EDITOR_ON_TEST_WORLD, GAME_SEES_IT,
                  EDITOR_ON_TEST_WORLD},
                 0},
        LoopCase{"AQuitEndsTheLoopWithTheEditorsStatus",
                 {"--terminal", "TOWN.ZZT"},
                 "test\n3\n",
                 "./game\n",
                 {},
                 {EDITOR_ON_TOWN, GAME_SEES_IT, EDITOR_ON_TEST_WORLD},
                 3},
        LoopCase{"TheTestRunsStatusWithoutATestWorldRunsNoGame",
                 {"--terminal", "TOWN.ZZT"},
                 "4\n",
                 "./game\n",
                 {},
                 {EDITOR_ON_TOWN},
                 4},
        LoopCase{"TheResumeGetsNeitherTheKeyScriptNorTheDumps",
                 {"--headless", "--keys", "keys.txt", "--dump", "screen.bin", "--dump-text",
                  "screen.txt", "--sound-log", "sound.log", "--dump-font", "font.bin", "TOWN.ZZT"},
                 "test\ntest\n0\n",
                 "./game\n",
                 {},
                 {"editor [--headless] [--keys] [keys.txt] [--dump] [screen.bin] [--dump-text] "
                  "[screen.txt] [--sound-log] [sound.log] [--dump-font] [font.bin] [&TOWN.ZZT]",
                  GAME_SEES_IT, "editor [--headless] [--keys] [/dev/null] [&~$TEST$~.ZZT]",
                  GAME_SEES_IT, "editor [--headless] [--keys] [/dev/null] [&~$TEST$~.ZZT]"},
                 0},
        LoopCase{"AWorldNameIsPassedAsOneArgumentOnly",
                 {"--terminal", "$(touch", "PWNED).ZZT"},
                 "test\n0\n",
                 "./game\n",
                 {},
                 {"editor [--terminal] [&$(touch PWNED).ZZT]", GAME_SEES_IT, EDITOR_ON_TEST_WORLD},
                 0}),
    [](const auto& info) { return info.param.name; });

// A test world left by another run (an editor started without the launcher) is not this
// run's: a plain quit never runs the game.
TEST(LauncherTestRun, AQuitBesideAnOldTestWorldRunsNoGame) {
    TempDir dir;
    setUpStandInEditor();
    setUpStandInGame();
    writeFile("plan", "0\n");
    writeFile(TEST_WORLD, "old");
    fs::create_directories("config/quillan");
    writeFile("config/quillan/game", "./game\n");
    const ProgramResult result = runCommand(
        {"./kelpo", "TOWN.ZZT"}, {"XDG_CONFIG_HOME=" + (fs::current_path() / "config").string()});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(linesOf(readFile("calls.log")), ElementsAre("editor [&TOWN.ZZT]"));
}

// Without XDG_CONFIG_HOME the game file is ~/.config/quillan/game.
TEST(LauncherTestRun, FindsTheGameFileInTheHomeFolder) {
    TempDir dir;
    setUpStandInEditor();
    setUpStandInGame();
    writeFile("plan", "test\n0\n");
    fs::create_directories("home/.config/quillan");
    writeFile("home/.config/quillan/game", "./game\nfrom-home\n");
    const ProgramResult result =
        runCommand({"./kelpo", "TOWN.ZZT"},
                   {"XDG_CONFIG_HOME", "HOME=" + (fs::current_path() / "home").string()});
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_THAT(
        linesOf(readFile("calls.log")),
        ElementsAre("editor [&TOWN.ZZT]", GAME_SEES_IT + " [from-home]", "editor [&~$TEST$~.ZZT]"));
}

// Five boards "Board 0" .. "Board 4", starting on board 0, named "OLD NAME".
std::string fiveBoardWorld() {
    std::vector<std::string> boards;
    for (int i = 0; i < 5; ++i) {
        BoardSpec board;
        board.title = "Board " + std::to_string(i);
        boards.push_back(boardRecord(board));
    }
    WorldSpec world;
    world.name = "OLD NAME";
    return worldFile(world, boards);
}

// The real editor through the real launcher, on a key script that ends in Alt+T. The stand-in
// game records its arguments and what it finds; the editor started again takes up the test
// world on an empty script and ends, so that the launcher runs the game once (a launcher that
// replayed the script would test again for ever: `timeout` ends it then).
TEST(LauncherTestRun, AHeadlessScriptEndingInAltTRunsTheGameOnceAndResumes) {
    TempDir dir;
    writeFile("TOWN.ZZT", fiveBoardWorld());
    writeFile("KELPO.CFG", std::string("\x00\x01\x00\xB0", 4) + std::string(12, ' '));
    writeFile("keys.txt", "B<Down><Down><Down><Down><Enter><Alt+T>");
    writeScript("game",
                "printf 'game' >>calls.log\n"
                "for arg in \"$@\"; do printf ' [%s]' \"$arg\" >>calls.log; done\n"
                "echo >>calls.log\n"
                "for f in '~$TEST$~.ZZT' '~$TEST$~.COM' '~$TEST$~.KLP'; do\n"
                "    [ -f \"$f\" ] && echo \"$f here\" >>calls.log\n"
                "done\n"
                "cat '~$TEST$~.KLP' >>calls.log\n"
                "mv screen.bin first-screen.bin\n");
    fs::create_directories("config/quillan");
    writeFile("config/quillan/game", fs::absolute("game").string() + "\n~$TEST$~.ZZT\n");
    fs::create_directories("store");
    const ProgramResult result =
        runCommand({"timeout", "60", LAUNCHER, "--headless", "--keys", "keys.txt", "--dump",
                    "screen.bin", "TOWN.ZZT"},
                   {"XDG_CONFIG_HOME=" + (fs::current_path() / "config").string(),
                    "TMPDIR=" + (fs::current_path() / "store").string()});

    EXPECT_EQ(result.status, 3) << "the resumed editor's empty script was used up\n"
                                << result.output;
    EXPECT_THAT(linesOf(readFile("calls.log")),
                ElementsAre("game [~$TEST$~.ZZT]", "~$TEST$~.ZZT here", "~$TEST$~.COM here",
                            "~$TEST$~.KLP here", "0\r", "OLD NAME\r", "TOWN.ZZT\r"));
    EXPECT_TRUE(fs::exists("first-screen.bin")) << "the first run's dump";
    EXPECT_FALSE(fs::exists("screen.bin")) << "the resumed editor writes no dump";
    for (const char* name : {"~$TEST$~.ZZT", "~$TEST$~.COM", "~$TEST$~.KLP"})
        EXPECT_FALSE(fs::exists(name)) << name << ": the resume took the hand-off files up";
    EXPECT_TRUE(fs::is_empty("store"));
}

}  // namespace
