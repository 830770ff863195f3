// scripts/install-deps with apt-get, dpkg-query, sudo and id replaced by stubs on the PATH: it
// must ask apt-get for exactly the missing packages of the set asked for, directly as root and
// through sudo otherwise, and install nothing when nothing is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the real install script with stub programs in front of the system's own and reads back what
// they logged. A case gives the user id, the missing packages and the script's arguments; the
// fixture hands the first two to the stubs through environment variables. The apt-get and sudo
// stubs append their calls to apt.log, and a test compares its lines, in order, with the calls
// expected. Nothing is installed on the machine, whichever way a case ends.
const std::string INSTALL_DEPS = QUILLAN_SOURCE_DIR "/scripts/install-deps";

// The stubs are started by name through the PATH, so each needs its #! line and the permission to
// execute.
void writeStub(const std::string& name, const std::string& body) {
    writeFile("stubs/" + name, "#!/bin/sh\n" + body);
    fs::permissions("stubs/" + name, fs::perms::owner_all);
}

// Stubs that answer for the packages in $STUB_MISSING as not installed and for every other
// one as installed, log each apt-get and sudo call, and give `id -u` as $STUB_UID.
void writeStubs() {
    fs::create_directories("stubs");
    // $STUB_MISSING is left unquoted so that the shell splits it into package names. A name must
    // equal a whole argument to count, and one match makes the query fail with 1 and print
    // nothing.
    writeStub("dpkg-query",
              "for package in $STUB_MISSING; do\n"
              "  for arg in \"$@\"; do [ \"$arg\" = \"$package\" ] && exit 1; done\n"
              "done\n"
              "printf 'install ok installed'\n");
    // Logs DEBIAN_FRONTEND with the arguments, as "unset" when the variable is not there, so a
    // call that lost it on the way through sudo would not match. The call is logged before the
    // exit, so a failing one shows up too.
    writeStub("apt-get",
              "echo \"apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND-unset}]\" >>\"$STUB_LOG\"\n"
              "exit \"${STUB_APT_STATUS:-0}\"\n");
    // Accepts only -E as its first argument, then becomes the command that follows. One call
    // through sudo thus gives two log lines: "sudo -E", then the line of apt-get.
    writeStub("sudo",
              "echo \"sudo $1\" >>\"$STUB_LOG\"\n"
              "[ \"$1\" = -E ] || exit 1\n"
              "shift\n"
              "exec \"$@\"\n");
    // Other uses go to the real program by its full path, since a plain `id` would find this stub
    // again.
    writeStub("id",
              "[ \"$1\" = -u ] && { echo \"$STUB_UID\"; exit 0; }\nexec /usr/bin/id \"$@\"\n");
}

// The log comes into being with the first logged call, so the cases without calls rely on a
// missing apt.log reading as no text.
std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    std::istringstream in(readFile("apt.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct InstallCase {
    std::string name;
    std::string uid;
    std::string missing;  // the packages the stub reports as not installed
    std::vector<std::string> arguments;
    std::vector<std::string> calls;  // the apt-get and sudo calls, in order
};

void PrintTo(const InstallCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string UPDATE = "apt-get update -qq [DEBIAN_FRONTEND=noninteractive]";
// The whole log line is compared, so the packages must be given in the order in which the script
// asks for them.
std::string install(const std::string& packages) {
    return "apt-get install -y -qq --no-install-recommends " + packages +
           " [DEBIAN_FRONTEND=noninteractive]";
}

// Holds the temporary folder for the whole test, so the stubs and the log lie in a fresh one each
// time. The case is an argument of run and not taken from GetParam, because the TEST_F tests below
// have no parameter.
class InstallDeps : public ::testing::TestWithParam<InstallCase> {
protected:
    TempDir dir;

    ProgramResult run(const InstallCase& c, const std::vector<std::string>& extraEnvironment = {}) {
        writeStubs();
        std::vector<std::string> argv{INSTALL_DEPS};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // The stubs come first in the PATH and the rest stays behind them, so the script still
        // finds its shell and other tools. The paths are absolute and hold even if the script
        // changes its folder.
        std::vector<std::string> environment{
            "PATH=" + fs::absolute("stubs").string() + ":" + std::getenv("PATH"),
            "STUB_LOG=" + fs::absolute("apt.log").string(), "STUB_UID=" + c.uid,
            "STUB_MISSING=" + c.missing, "DEBIAN_FRONTEND"};
        environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        return runCommand(argv, environment);
    }
};

TEST_P(InstallDeps, AsksAptGetForExactlyTheMissingPackages) {
    const InstallCase& c = GetParam();
    const ProgramResult result = run(c);
    EXPECT_EQ(result.status, 0) << result.output;
    // Compares number and order as well, so a second update or an install before the update fails.
    EXPECT_THAT(logLines(), ElementsAreArray(c.calls)) << result.output;
}

// The missing list names more than the set asked for, to show what is left out: with
// --for-package, four packages are missing but only libsdl2-dev and scdoc are installed. Its order
// is not that of the call either: "libgtest-dev libsdl2-dev" is asked for as "libsdl2-dev
// libgtest-dev".
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallDeps,
    ::testing::Values(
        InstallCase{
            "AsRootAptGetRunsDirectly", "0", "libsdl2-dev", {}, {UPDATE, install("libsdl2-dev")}},
        InstallCase{"OtherwiseThroughSudoKeepingTheEnvironment",
                    "1000",
                    "libsdl2-dev",
                    {},
                    {"sudo -E", UPDATE, "sudo -E", install("libsdl2-dev")}},
        InstallCase{"NothingMissingAsksNothing", "0", "", {}, {}},
        InstallCase{"NothingMissingAsksNothingOfSudo", "1000", "", {"--for-ci"}, {}},
        InstallCase{"TheEditorAloneNeedsNoTestPackages",
                    "0",
                    "libgtest-dev libsdl2-dev clang-format-14",
                    {},
                    {UPDATE, install("libsdl2-dev")}},
        InstallCase{"ForTestsAlsoTheTestPackages",
                    "0",
                    "libgtest-dev libsdl2-dev clang-format-14",
                    {"--for-tests"},
                    {UPDATE, install("libsdl2-dev libgtest-dev")}},
        InstallCase{"ForPackageAlsoThePackagingToolsButNoTestPackages",
                    "0",
                    "libgtest-dev libsdl2-dev scdoc lintian",
                    {"--for-package"},
                    {UPDATE, install("libsdl2-dev scdoc")}},
        InstallCase{"ForTestsAlsoThePackagingTools",
                    "0",
                    "libgtest-dev scdoc lintian",
                    {"--for-tests"},
                    {UPDATE, install("scdoc libgtest-dev")}},
        InstallCase{"ForCiAlsoTheCiPackages",
                    "0",
                    "libgtest-dev libsdl2-dev clang-format-14",
                    {"--for-ci"},
                    {UPDATE, install("libsdl2-dev libgtest-dev clang-format-14")}},
        InstallCase{"OnlyATestPackageMissingIsNothingForTheEditor", "0", "tmux", {}, {}},
        InstallCase{"ForTestsNeitherTheBrowserNorTheWebBuild",
                    "0",
                    "emscripten chromium",
                    {"--for-tests"},
                    {}},
        InstallCase{"ForCiAlsoTheWebBuild",
                    "0",
                    "emscripten chromium",
                    {"--for-ci"},
                    {UPDATE, install("emscripten chromium")}},
        InstallCase{"ForWebTestsTheEditorThePageAndTheBrowser",
                    "0",
                    "libsdl2-dev libgtest-dev emscripten chromium",
                    {"--for-web-tests"},
                    {UPDATE, install("libsdl2-dev emscripten chromium")}},
        InstallCase{"ForWebOnlyWhatBuildsThePage",
                    "0",
                    "libsdl2-dev chromium node-acorn",
                    {"--for-web"},
                    {UPDATE, install("node-acorn")}}),
    [](const auto& info) { return info.param.name; });

TEST_F(InstallDeps, AFailedInstallFails) {
    // The status holds for each apt-get call, the update included. The script may end with another
    // status than 100, but not with 0.
    const ProgramResult result = run({"", "0", "libsdl2-dev", {}, {}}, {"STUB_APT_STATUS=100"});
    EXPECT_NE(result.status, 0) << result.output;
}

TEST_F(InstallDeps, RefusesAnUnknownArgumentWithoutInstalling) {
    // libsdl2-dev is reported missing here, so a script that ignored the unknown argument would
    // log calls and fail the last check.
    const ProgramResult result = run({"", "0", "libsdl2-dev", {"--for-everything"}, {}});
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.output, HasSubstr("usage: scripts/install-deps"));
    EXPECT_THAT(logLines(), IsEmpty());
}

}  // namespace
