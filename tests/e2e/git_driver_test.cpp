// Worlds in a git repository made by the test, with the diff and merge drivers the README
// gives: git diff and git log -p show world changes as text, and branches that changed
// different boards merge; branches that changed one tile each their own way do not, and the
// world is left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "support/unusual_world.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using ::testing::HasSubstr;

// A git that cannot be run gives a status other than 0 here, so SetUp can skip the tests instead
// of failing them.
bool gitInstalled() {
    return runCommand({"git", "--version"}).status == 0;
}

// Runs git in the current folder, which also stands in as HOME; each call sets the environment
// afresh, so only the repository's own config counts.
ProgramResult git(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"git"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The user's own git settings play no part.
    return runCommand(argv, {"GIT_CONFIG_GLOBAL=/dev/null", "GIT_CONFIG_NOSYSTEM=1",
                             "HOME=" + fs::current_path().string()});
}

// For steps that must succeed. ASSERT_EQ returns from this helper alone: the calling test is
// marked failed but runs on to its next line.
void expectGit(const std::vector<std::string>& arguments) {
    const ProgramResult run = git(arguments);
    ASSERT_EQ(run.status, 0) << arguments[0] << ": " << run.output;
}

// The world's text changed and built again.
void changeWorld(const std::string& from, const std::string& to) {
    const ProgramResult dump = runQuillan({"dump", "ODD.ZZT"});
    ASSERT_EQ(dump.status, 0) << dump.output;
    std::string text = dump.output;
    // Only the first match is replaced: "  max-shots 7" therefore changes board 0, the board the
    // conflict message names.
    const size_t at = text.find(from);
    // Without this stop, replace() would throw on a position of npos.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    writeFile("ODD.txt", text);
    ASSERT_EQ(runQuillan({"build", "ODD.txt", "-o", "ODD.ZZT"}).status, 0);
    // The text was only a step on the way; the world is the one file left changed.
    fs::remove("ODD.txt");
}

// Each test starts from a fresh repository with one commit on main, both drivers configured and
// ODD.ZZT as the common ancestor of later branches.
class GitDriver : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_TOOL(gitInstalled()) << "git is not installed";
        // The branch is named here because the tests check out "main" by name, and the user's
        // default is hidden by git().
        expectGit({"init", "-q", "-b", "main"});
        // Commits need an identity, and git() hides the user's own.
        expectGit({"config", "user.name", "Builder"});
        expectGit({"config", "user.email", "builder@example.com"});
        // The lines the README gives.
        writeFile(".gitattributes", "*.ZZT diff=zzt merge=zzt\n");
        expectGit({"config", "diff.zzt.textconv", std::string(QUILLAN_BINARY) + " dump"});
        expectGit({"config", "merge.zzt.name", "ZZT worlds"});
        // Git fills in the ancestor, ours and theirs, takes the result from the %A file, and reads
        // a status other than 0 as a conflict.
        expectGit({"config", "merge.zzt.driver", std::string(QUILLAN_BINARY) + " merge %O %A %B"});
        writeFile("ODD.ZZT", unusualWorld());
        expectGit({"add", "."});
        expectGit({"commit", "-q", "-m", "A world"});
    }

    TempDir dir;
};

TEST_F(GitDriver, DiffAndLogShowAWorldsChangesAsText) {
    changeWorld("  ammo 0", "  ammo 25");
    const ProgramResult diff = git({"diff"});
    EXPECT_EQ(diff.status, 0);
    // The first character of each line is git's sign; the two spaces after it are the dump's
    // indentation.
    EXPECT_THAT(diff.output, HasSubstr("\n-  ammo 0\n+  ammo 25\n"));
    EXPECT_THAT(diff.output, ::testing::Not(HasSubstr("Binary files")));
    expectGit({"commit", "-q", "-am", "More ammo"});
    const ProgramResult log = git({"log", "-p", "-1"});
    EXPECT_THAT(log.output, HasSubstr("More ammo"));
    EXPECT_THAT(log.output, HasSubstr("\n+  ammo 25\n"));
}

TEST_F(GitDriver, BranchesThatChangedDifferentBoardsMerge) {
    expectGit({"checkout", "-q", "-b", "other"});
    changeWorld("  title \"Plain board\"", "  title \"Hall\"");
    expectGit({"commit", "-q", "-am", "Board 1 renamed"});
    expectGit({"checkout", "-q", "main"});
    // A commit on main as well: without it the merge would fast-forward and never call the driver.
    changeWorld("  max-shots 7", "  max-shots 9");
    expectGit({"commit", "-q", "-am", "Board 0 shoots more"});
    const ProgramResult merge = git({"merge", "-q", "-m", "Merged", "other"});
    ASSERT_EQ(merge.status, 0) << merge.output;
    const std::string text = runQuillan({"dump", "ODD.ZZT"}).output;
    EXPECT_THAT(text, HasSubstr("  title \"Hall\"\n"));
    EXPECT_THAT(text, HasSubstr("  max-shots 9\n"));
    // Neither branch touched this line, so it must come through the merge unchanged.
    EXPECT_THAT(text, HasSubstr("  message 05 \"Hello\" 00*53 0C 07\n")) << "its bytes kept";
}

TEST_F(GitDriver, BranchesThatChangedOneFieldEachTheirOwnWayDoNotMerge) {
    expectGit({"checkout", "-q", "-b", "other"});
    changeWorld("  max-shots 7", "  max-shots 1");
    expectGit({"commit", "-q", "-am", "One shot"});
    expectGit({"checkout", "-q", "main"});
    changeWorld("  max-shots 7", "  max-shots 9");
    expectGit({"commit", "-q", "-am", "Nine shots"});
    // Taken before the merge, while main's 9 is checked out.
    const std::string ours = readFile("ODD.ZZT");
    const ProgramResult merge = git({"merge", "-q", "-m", "Merged", "other"});
    EXPECT_NE(merge.status, 0);
    // Ours is main with 9, theirs is "other" with 1, and 7 comes from the first commit.
    EXPECT_THAT(merge.output,
                HasSubstr("board 0 \"A title that is longer than 34 cha\", max-shots: ours made it "
                          "9; theirs made it 1; it was 7"));
    EXPECT_EQ(readFile("ODD.ZZT"), ours) << "the world is left as ours had it";
}

}  // namespace
