/*
 * Writes real files and then looks at the folder to check that a write either puts the whole new
 * content in place or leaves the old file as it was. The tests use bare relative names and count
 * the entries of the current folder, so they need the fixture's TempDir to have made an empty
 * folder current. Failures come from targets that are refused and from the process's file size
 * limit, once with SIGXFSZ killing a child process and once with the signal ignored, so that the
 * write reports an error. The name left by the killed write goes through temporaryFileTarget,
 * which ties the table of names to a real write.
 */
#include "platform/safe_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using platform::Durability;
using platform::writeFileSafely;
using testing_support::readFile;
using testing_support::writeFile;

// Counts dot files too, so a leftover such as .W.ZZT.a1B2c3 raises the number; what lies inside
// subfolders is not counted.
size_t entriesHere() {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator("."), fs::directory_iterator()));
}

class SafeWrite : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string error;
};

TEST_F(SafeWrite, CreatesAndReplacesFilesWithEveryByteValue) {
    std::string bytes;
    // The counter is an int because a char could not reach 256. The bytes include zero and both
    // line end characters, so text handling or a stop at the first zero would show.
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    for (const Durability durability : {Durability::FLUSHED_TO_DISK, Durability::CACHED}) {
        ASSERT_TRUE(writeFileSafely("NEW.ZZT", bytes, error, durability)) << error;
        EXPECT_EQ(readFile("NEW.ZZT"), bytes);
        // Five bytes over 256: writing in place without truncating would leave 251 old bytes
        // behind.
        ASSERT_TRUE(writeFileSafely("NEW.ZZT", "short", error, durability)) << error;
        EXPECT_EQ(readFile("NEW.ZZT"), "short");
        // Removed so that the second durability also starts by creating the file, and so that
        // EMPTY is the single entry counted at the end.
        fs::remove("NEW.ZZT");
    }
    ASSERT_TRUE(writeFileSafely("EMPTY", "", error));
    EXPECT_EQ(fs::file_size("EMPTY"), 0u);
    EXPECT_EQ(entriesHere(), 1u) << "no temporary file is left";
}

TEST_F(SafeWrite, KeepsThePermissionsOfTheFileItReplaces) {
    writeFile("W.ZZT", "old");
    // Mode 0640 differs from the 0600 that mkstemp gives and from the usual 0644, so it survives
    // only if it is carried over to the new file.
    fs::permissions("W.ZZT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileSafely("W.ZZT", "new", error)) << error;
    EXPECT_EQ(fs::status("W.ZZT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeWrite, ReplacesTheFileALinkNamesAndKeepsTheLink) {
    fs::create_directory("real");
    writeFile("real/W.ZZT", "old");
    fs::create_symlink("real/W.ZZT", "LINK.ZZT");
    ASSERT_TRUE(writeFileSafely("LINK.ZZT", "new", error)) << error;
    // A rename onto the link's own name would put a plain file in its place and leave real/W.ZZT
    // old.
    EXPECT_TRUE(fs::is_symlink("LINK.ZZT"));
    EXPECT_EQ(readFile("real/W.ZZT"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);
}

struct RefusedTarget {
    const char* name;
    std::function<void()> arrange;
    const char* target;
    const char* reason;
};

// Renaming over a file needs write permission on its folder, not on the file, so a read-only mode
// does not by itself prevent a replacement.
TEST_F(SafeWrite, RefusesTargetsItMustNotReplaceAndLeavesThemWhole) {
    const RefusedTarget cases[] = {
        {"read-only file",
         [] {
             writeFile("RO.ZZT", "precious");
             fs::permissions("RO.ZZT", fs::perms::owner_read);
         },
         "RO.ZZT", "read-only"},
        {"folder", [] { fs::create_directory("DIR.ZZT"); }, "DIR.ZZT", "not a plain file"},
        {"device", [] {}, "/dev/null", "not a plain file"},
        {"missing folder", [] {}, "NOWHERE/W.ZZT", "No such file"},
    };
    for (const RefusedTarget& c : cases) {
        c.arrange();
        // Counted after arrange, because the files of earlier cases stay: the read-only file gives
        // 1, the folder then makes it 2.
        const size_t before = entriesHere();
        // Two neighbouring cases expect the same reason, so a message left from the one before
        // could pass for a new one.
        error.clear();
        EXPECT_FALSE(writeFileSafely(c.target, "new bytes", error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(entriesHere(), before) << c.name;
    }
    EXPECT_EQ(readFile("RO.ZZT"), "precious");
    EXPECT_TRUE(fs::is_directory("DIR.ZZT"));
}

// A temporary name is a dot, the target's name, a dot and exactly six letters or digits. For
// ".W.ZZT.a1B2c3", dropping the first dot and the last seven characters gives "W.ZZT"; "..a1B2c3"
// would leave an empty target and gives none.
TEST(TemporaryFileTarget, NamesTheFileATemporaryStandsFor) {
    const struct {
        const char* name;
        std::optional<std::string> target;
    } cases[] = {
        {".W.ZZT.a1B2c3", "W.ZZT"},
        {".town.zzt.XXXXXX", "town.zzt"},
        {".KELPO.CFG.000000", "KELPO.CFG"},
        {".A.aBcDeF", "A"},
        {"W.ZZT.a1B2c3", std::nullopt},
        {".W.ZZT.a1B2c", std::nullopt},
        {".W.ZZT.a1B2c3d", std::nullopt},
        {".W.ZZT.a1-2c3", std::nullopt},
        {"..a1B2c3", std::nullopt},
        {".a1B2c3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::temporaryFileTarget(c.name), c.target) << c.name;
}

// The program is ended in the middle of a write, as by a full disk's signal: the temporary
// file stays behind, and it can be told whose it is.
TEST_F(SafeWrite, AnInterruptedWriteLeavesATemporaryFileThatNamesItsTarget) {
    writeFile("W.ZZT", "the old world");
    // The statement runs in a child process, so the lowered limit and the kill do not touch the
    // test itself, while the files it leaves can be examined here. Writing past 100 bytes raises
    // SIGXFSZ; if the write returned instead, exit(0) would fail the check.
    EXPECT_EXIT(
        {
            rlimit noCore{};  // no core file for the signal
            setrlimit(RLIMIT_CORE, &noCore);
            rlimit limited{};
            getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &limited);
            std::string e;
            writeFileSafely("W.ZZT", std::string(5000, 'x'), e);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(readFile("W.ZZT"), "the old world");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().filename() != "W.ZZT") left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(platform::temporaryFileTarget(left[0]), "W.ZZT") << left[0];
}

TEST_F(SafeWrite, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    writeFile("W.ZZT", "the old world");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With the signal ignored, a write beyond the limit fails with EFBIG, which lets
    // writeFileSafely return and tidy up.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = writeFileSafely("W.ZZT", std::string(5000, 'x'), error);
    // This limit holds for the test process itself, so it is put back before any check can write
    // output or leave the test. Lowering just the soft limit is what allows it to be raised again.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_EQ(readFile("W.ZZT"), "the old world");
    EXPECT_EQ(entriesHere(), 1u) << "the temporary file is removed";
}

}  // namespace
