// Lock files that tell a running program from one that ended: held while the lock lives,
// nobody's once the program that took it is gone, however it went; never written through a link.
#include "platform/process_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/headless_fixture.h"
#include "support/other_program.h"
#include "support/program_run.h"
#include "support/succeeded.h"

namespace {

using testing_support::succeeded;

namespace fs = std::filesystem;
using platform::lockHolder;
using platform::ProcessLock;

TEST(ProcessLock, IsHeldByItsProgramUntilReleasedAndThenGone) {
    testing_support::TempDir dir;
    EXPECT_EQ(lockHolder("editor.lock"), std::nullopt) << "no file";
    {
        ProcessLock lock;
        ASSERT_TRUE(succeeded(lock.take("editor.lock")));
        EXPECT_EQ(testing_support::readFile("editor.lock"),
                  std::to_string(platform::thisProcessId()) + "\n");
        EXPECT_EQ(lockHolder("editor.lock"), platform::thisProcessId());
        EXPECT_FALSE(fs::exists("editor.lock.new")) << "made under another name, then renamed";
        ProcessLock moved = std::move(lock);
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(moved.held());
    }
    EXPECT_FALSE(fs::exists("editor.lock")) << "released with the object";
}

TEST(ProcessLock, AProgramThatEndedHoldsNothingAnyMore) {
    testing_support::TempDir dir;
    testing_support::OtherProgram other("editor.lock");
    EXPECT_EQ(lockHolder("editor.lock"), other.pid());
    other.end();
    EXPECT_TRUE(fs::exists("editor.lock")) << "a crash leaves the file";
    EXPECT_EQ(lockHolder("editor.lock"), std::nullopt) << "but nobody holds it";

    // A file that only looks like a lock, its process id that of a running program (this one).
    testing_support::writeFile("stale.lock", std::to_string(platform::thisProcessId()) + "\n");
    EXPECT_EQ(lockHolder("stale.lock"), std::nullopt) << "a process id alone holds nothing";
}

TEST(ProcessLock, ReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    testing_support::TempDir dir;
    testing_support::writeFile("IMPORTANT.ZZT", "a world");
    fs::create_symlink("IMPORTANT.ZZT", "editor.lock");
    fs::create_symlink("IMPORTANT.ZZT", "editor.lock.new");
    ProcessLock lock;
    ASSERT_TRUE(succeeded(lock.take("editor.lock")));
    EXPECT_EQ(testing_support::readFile("IMPORTANT.ZZT"), "a world");
    EXPECT_FALSE(fs::is_symlink("editor.lock"));
    lock.release();
    EXPECT_EQ(testing_support::readFile("IMPORTANT.ZZT"), "a world");
    EXPECT_EQ(lockHolder("IMPORTANT.ZZT"), std::nullopt);
}

TEST(ProcessLock, AFolderThatCannotTakeItSaysWhy) {
    testing_support::TempDir dir;
    ProcessLock lock;
    const platform::Status refused = lock.take("missing/editor.lock");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().what.empty());
    EXPECT_FALSE(lock.held());
}

}  // namespace
