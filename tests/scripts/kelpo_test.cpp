// The launcher: what it passes to the editor, seen through a stand-in editor that prints its
// arguments, and one real run on a world whose name starts with a dash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/printers.h"
#include "support/program_run.h"
#include "support/screen_rows.h"
#include "support/world_builder.h"
#include "world/format/elements.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::ElementsAreArray;

// Runs the launcher and checks which arguments reach the editor. The parameterised cases use a
// copy of the launcher beside a shell script named quillan, which prints its arguments to be
// compared. The last test uses the launcher in place, beside the built editor, and looks at the
// screen dump.
const std::string LAUNCHER = (fs::path(QUILLAN_BINARY).parent_path() / "kelpo").string();

// `arguments` is what the user types after the launcher's name, `editorArguments` what the editor
// must get, in order.
struct LaunchCase {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> editorArguments;
};

void PrintTo(const LaunchCase& c, std::ostream* out) {
    *out << c.name;
}

class Launcher : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(Launcher, PassesTheOptionsAndTheMarkedWorldName) {
    TempDir dir;
    // The launcher starts the quillan beside it: a copy of it beside a stand-in.
    fs::copy_file(LAUNCHER, "kelpo");
    // Prints one argument per line, so a name with blanks that was passed as one argument can be
    // told from two. printf is used since some shells' echo would take an argument such as -n as
    // its own option.
    writeFile("quillan", "#!/bin/sh\nfor arg in \"$@\"; do printf '%s\\n' \"$arg\"; done\n");
    fs::permissions("quillan", fs::perms::owner_all);
    std::vector<std::string> argv{"./kelpo"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ProgramResult result = runCommand(argv);
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<std::string> passed;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) passed.push_back(line);
    EXPECT_THAT(passed, ElementsAreArray(GetParam().editorArguments));
}

// The launcher has to know which options take a value: after --keys, k.txt is not the world, and
// even "--" is only a file name there. Elsewhere the first "--" ends the options, and the words
// left are joined by blanks behind one "&", so "--window -- --help X.ZZT" gives "--window" and
// "&--help X.ZZT".
INSTANTIATE_TEST_SUITE_P(
    Cases, Launcher,
    ::testing::Values(
        LaunchCase{"NoWorld", {}, {"&"}}, LaunchCase{"AWorld", {"TOWN.ZZT"}, {"&TOWN.ZZT"}},
        LaunchCase{"ANameWithBlanks", {"MY", "TOWN.ZZT"}, {"&MY TOWN.ZZT"}},
        LaunchCase{"AWorldWithASingleDash", {"-ODD.ZZT"}, {"&-ODD.ZZT"}},
        LaunchCase{"EditorOptionsFirst", {"--terminal", "TOWN.ZZT"}, {"--terminal", "&TOWN.ZZT"}},
        LaunchCase{"OptionsWithFileNames",
                   {"--keys", "k.txt", "--dump", "s.bin", "TOWN.ZZT"},
                   {"--keys", "k.txt", "--dump", "s.bin", "&TOWN.ZZT"}},
        LaunchCase{"DashDashBeforeADashedWorld", {"--", "-ODD.ZZT"}, {"&-ODD.ZZT"}},
        LaunchCase{
            "DashDashBeforeAWorldThatLooksLikeAnOption", {"--", "--ODD.ZZT"}, {"&--ODD.ZZT"}},
        LaunchCase{"EverythingAfterDashDashIsTheName",
                   {"--window", "--", "--help", "X.ZZT"},
                   {"--window", "&--help X.ZZT"}},
        LaunchCase{"DashDashTwice", {"--", "--"}, {"&--"}},
        LaunchCase{
            "AnOptionsFileNamedDashDash", {"--keys", "--", "A.ZZT"}, {"--keys", "--", "&A.ZZT"}}),
    [](const auto& info) { return info.param.name; });

TEST(LauncherRun, OpensAWorldWhoseNameStartsWithADashAfterDashDash) {
    TempDir dir;
    BoardSpec board;
    // The whole board is one element in one colour, so a single cell of the screen is enough to
    // recognise it.
    board.runs = uniformRuns(world::SOLID_WALL, 0x0E);  // yellow on black
    writeFile("-ODD.ZZT", worldFile({}, {boardRecord(board)}));
    writeFile("keys.txt", "<Right>");
    const ProgramResult result = runCommand(
        {LAUNCHER, "--headless", "--keys", "keys.txt", "--dump", "screen.bin", "--", "-ODD.ZZT"});
    EXPECT_EQ(result.status, 3) << result.output;
    const platform::Page screen = pageOfDump(readFile("screen.bin"));
    EXPECT_EQ(screen[0], (platform::Cell{219, 0x0E})) << "the world's walls, not a new world";
    // The expected bytes are built again from the same board, so any write to the file during the
    // run would show.
    EXPECT_EQ(readFile("-ODD.ZZT"), worldFile({}, {boardRecord(board)})) << "left as it was";
}

}  // namespace
