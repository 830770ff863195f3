/*
 * Checks which folders may hold scratch files, and the life of the private folder made in one of
 * them. scratchBases() turns environment variables and the current folder into an ordered list of
 * candidates. A ScratchFolder holds nothing until make() succeeds in a base; it then names
 * numbered files, is told by cover() how far the numbers go, and remove() deletes the covered
 * files with the folder. intact() tells whether the folder at the path is still the one it made.
 */
#include "platform/scratch_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/succeeded.h"

namespace {

using testing_support::succeeded;

namespace fs = std::filesystem;
using sdl_testing::ScopedEnv;
using testing::ElementsAre;

TEST(ScratchBases, AreTmpdirTheCacheFolderTmpAndTheCurrentFolderEachOnce) {
    testing_support::TempDir dir;
    const std::string here = fs::current_path().string();
    // An unset or empty TMPDIR stands as /tmp in first place, and a folder met again is dropped:
    // with /c as cache that gives /tmp, /c, here. A relative TMPDIR is taken from the current
    // folder, so sub/ becomes here/sub, while a relative cache folder gives way to .cache in HOME.
    // Trailing slashes go, except for the root itself.
    const struct {
        const char* what;
        const char* tmpdir;  // nullptr: not set
        const char* cacheHome;
        const char* home;
        std::vector<std::string> bases;
    } cases[] = {
        {"all set", "/work/t", "/c", "/h", {"/work/t", "/c", "/tmp", here}},
        {"no TMPDIR", nullptr, "/c", "/h", {"/tmp", "/c", here}},
        {"an empty TMPDIR", "", "/c", "/h", {"/tmp", "/c", here}},
        {"no cache folder named", "/t", nullptr, "/h", {"/t", "/h/.cache", "/tmp", here}},
        {"a relative cache folder is ignored",
         "/t",
         "rel",
         "/h",
         {"/t", "/h/.cache", "/tmp", here}},
        {"no home either", "/t", nullptr, nullptr, {"/t", "/tmp", here}},
        {"a relative TMPDIR", "sub/", "/c", "/h", {here + "/sub", "/c", "/tmp", here}},
        {"TMPDIR is the current folder", ".", "/c", "/h", {here, "/c", "/tmp"}},
        {"a trailing slash", "/tmp/", "/c/", "/h", {"/tmp", "/c", here}},
        {"the root folder", "/", "/c", "/h", {"/", "/c", "/tmp", here}},
    };
    for (const auto& c : cases) {
        const ScopedEnv tmpdir("TMPDIR", c.tmpdir);
        const ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::scratchBases(), c.bases) << c.what;
    }
}

TEST(ScratchFolder, HoldsNumberedFilesInAPrivateFolderAndRemovesThem) {
    testing_support::TempDir dir;
    platform::ScratchFolder folder({"test", "PART", ".BIN"});
    EXPECT_FALSE(folder.made());
    EXPECT_EQ(folder.filePath(1), "");
    // A failed make() leaves the object ready for another try, which succeeds below.
    const platform::Status refused = folder.make(dir.path() + "/missing");
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.error().what, testing::HasSubstr("No such file"));
    ASSERT_TRUE(folder.make(dir.path()));
    EXPECT_TRUE(folder.intact());
    EXPECT_EQ(fs::path(folder.path()).parent_path(), dir.path());
    EXPECT_EQ(folder.filePath(12), folder.path() + "/PART12.BIN");
    struct stat status {};
    ASSERT_EQ(stat(folder.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    folder.cover(2);
    testing_support::writeFile(folder.filePath(1), "one");
    testing_support::writeFile(folder.filePath(2), "two");
    // Copied before the move, after which folder no longer holds it.
    const std::string path = folder.path();
    platform::ScratchFolder moved = std::move(folder);
    EXPECT_FALSE(folder.made()) << "moved from holds nothing";
    EXPECT_EQ(moved.path(), path);
    moved.remove();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(moved.made());
}

TEST(ScratchFolder, IsNoLongerIntactWhenRemovedOrReplaced) {
    testing_support::TempDir dir;
    platform::ScratchFolder folder({"test", "PART", ".BIN"});
    ASSERT_TRUE(succeeded(folder.make(dir.path())));
    const std::string path = folder.path();
    fs::remove(path);
    EXPECT_FALSE(folder.intact());
    fs::create_directory(path);
    fs::permissions(path, fs::perms::all);
    EXPECT_FALSE(folder.intact()) << "another folder under the same name, open to all";
    // Gives remove() a file it would delete if it went by the name alone, without asking whether
    // the folder is its own.
    folder.cover(1);
    testing_support::writeFile(folder.filePath(1), "not the folder's own");
    folder.remove();
    EXPECT_TRUE(fs::exists(path + "/PART1.BIN")) << "what is not the folder's own stays";
}

}  // namespace
