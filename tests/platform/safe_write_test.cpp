/*
 * Checks on real files how writes create, replace, refuse, fail and are interrupted. The fixture
 * gives a test an empty temporary folder, so files go by bare names and entriesHere() shows a
 * temporary file left behind. What stands at the name afterwards is then examined: bytes,
 * permissions, kind of file, link count. Umask and file-size limit belong to the whole process, so
 * a test that changes them sets them back or does it in a child process. temporaryFileOf() is
 * tried on names alone, then on a file that a killed write really left.
 */
#include "platform/safe_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/succeeded.h"

namespace {

namespace fs = std::filesystem;
using platform::Durability;
using platform::Links;
using platform::Status;
using platform::writeFileSafely;
using testing_support::readFile;
using testing_support::succeeded;
using testing_support::writeFile;

// Counts the names directly in the current folder, a link or a subfolder as one each and without
// entering it. A leftover temporary file therefore raises the count by one.
size_t entriesHere() {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator("."), fs::directory_iterator()));
}

class SafeWrite : public ::testing::Test {
protected:
    testing_support::TempDir dir;
};

TEST_F(SafeWrite, CreatesAndReplacesFilesWithEveryByteValue) {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    for (const Durability durability : {Durability::FLUSHED_TO_DISK, Durability::CACHED}) {
        ASSERT_TRUE(succeeded(writeFileSafely("NEW.ZZT", bytes, durability)));
        EXPECT_EQ(readFile("NEW.ZZT"), bytes);
        ASSERT_TRUE(succeeded(writeFileSafely("NEW.ZZT", "short", durability)));
        EXPECT_EQ(readFile("NEW.ZZT"), "short");
        fs::remove("NEW.ZZT");
    }
    ASSERT_TRUE(writeFileSafely("EMPTY", ""));
    EXPECT_EQ(fs::file_size("EMPTY"), 0u);
    EXPECT_EQ(entriesHere(), 1u) << "no temporary file is left";
}

// A file made of parts comes out as their bytes joined, empty parts and all.
TEST_F(SafeWrite, WritesAFileOfPartsAsTheirBytesInOrder) {
    std::vector<std::string> kept;
    // Lengths run 0, 50 and so on to 300 and start again at every seventh part, letters at every
    // 26th: part 0 is empty, part 8 is 50 times 'i'. Neighbours differ in letter, so non-empty
    // ones that are swapped show.
    for (int part = 0; part < 300; ++part)
        kept.push_back(std::string(part % 7 * 50, 'a' + part % 26));
    // The views point into kept, which must not grow or change from here on.
    std::vector<std::string_view> parts(kept.begin(), kept.end());
    std::string joined;
    for (const std::string& part : kept) joined += part;
    ASSERT_TRUE(succeeded(writeFileSafely("PARTS.ZZT", parts)));
    EXPECT_EQ(readFile("PARTS.ZZT"), joined);
    ASSERT_TRUE(succeeded(writeFileSafely("PARTS.ZZT", std::span<const std::string_view>())));
    EXPECT_EQ(readFile("PARTS.ZZT"), "");
    EXPECT_EQ(entriesHere(), 1u);
}

// The permissions of a new file follow the umask as open() would give them, and the umask is
// left as it was (no other thread's file is made while it is changed).
TEST_F(SafeWrite, ANewFileTakesThePermissionsTheUmaskAllows) {
    // Expected modes are 0666 without the umask's bits: 022 gives 0644, 077 gives 0600, 002 gives
    // 0664.
    const struct {
        mode_t umask;
        fs::perms perms;
    } cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
        {002, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read},
    };
    // umask() can only be read by setting it, so 022 is passed just to learn the value to restore.
    const mode_t before = umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        umask(c.umask);
        ASSERT_TRUE(succeeded(writeFileSafely("NEW.ZZT", "bytes")));
        EXPECT_EQ(fs::status("NEW.ZZT").permissions(), c.perms);
        EXPECT_EQ(umask(c.umask), c.umask);
        // A file left here would pass its permissions on to the next write and hide the effect of
        // the next umask.
        fs::remove("NEW.ZZT");
    }
    umask(before);
}

// Scratch files are written in place: made, written over longer or shorter, never through a
// link at the name.
TEST_F(SafeWrite, AScratchFileIsWrittenInPlaceAndNeverThroughALink) {
    for (const std::string bytes : {"a first record", "a record longer than the first", "short"}) {
        ASSERT_TRUE(succeeded(platform::writeScratchFile("BOARD1.TMP", bytes)));
        EXPECT_EQ(readFile("BOARD1.TMP"), bytes);
    }
    EXPECT_EQ(entriesHere(), 1u) << "no temporary file";

    writeFile("IMPORTANT.ZZT", "a world of the user's");
    fs::create_symlink("IMPORTANT.ZZT", "BOARD2.TMP");
    // writeFileSafely() would put a new file in the link's place; a scratch write, working in
    // place, has to refuse.
    const platform::Status refused = platform::writeScratchFile("BOARD2.TMP", "record");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().what.empty());
    EXPECT_EQ(readFile("IMPORTANT.ZZT"), "a world of the user's");
}

// 0640 differs from the 0644 that a umask of 022 gives a new file, so the mode has to be carried
// over from the old one.
TEST_F(SafeWrite, KeepsThePermissionsOfTheFileItReplaces) {
    writeFile("W.ZZT", "old");
    fs::permissions("W.ZZT",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(succeeded(writeFileSafely("W.ZZT", "new")));
    EXPECT_EQ(fs::status("W.ZZT").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeWrite, FollowingLinksReplacesTheFileALinkNamesAndKeepsTheLink) {
    fs::create_directory("real");
    writeFile("real/W.ZZT", "old");
    fs::create_symlink("real/W.ZZT", "LINK.ZZT");
    ASSERT_TRUE(
        succeeded(writeFileSafely("LINK.ZZT", "new", Durability::FLUSHED_TO_DISK, Links::FOLLOW)));
    EXPECT_TRUE(fs::is_symlink("LINK.ZZT"));
    EXPECT_EQ(readFile("real/W.ZZT"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), fs::directory_iterator()), 1);
}

// A file the editor owns is written at its name, whatever stands there: nothing it may lead to
// is touched.
TEST_F(SafeWrite, AnOwnedFileReplacesALinkOrAPipeAtItsNameAndNothingItLeadsTo) {
    fs::create_directory("victim");
    writeFile("victim/IMPORTANT.ZZT", "a world of someone's");
    // The execute bit marks the victim, so a mode copied from it can be recognised on the new
    // file.
    fs::permissions("victim/IMPORTANT.ZZT", fs::perms::owner_all);
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"symbolic link", [] { fs::create_symlink("victim/IMPORTANT.ZZT", "OWNED.ZZT"); }},
        {"dangling link", [] { fs::create_symlink("victim/GONE.ZZT", "OWNED.ZZT"); }},
        {"hard link", [] { fs::create_hard_link("victim/IMPORTANT.ZZT", "OWNED.ZZT"); }},
        {"pipe", [] { ASSERT_EQ(mkfifo("OWNED.ZZT", 0600), 0); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        ASSERT_TRUE(succeeded(writeFileSafely("OWNED.ZZT", "the copy"))) << c.name;
        // symlink_status() looks at the name itself; status() would follow a link left in place
        // and report the regular file behind it.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("OWNED.ZZT"))) << c.name;
        EXPECT_EQ(readFile("OWNED.ZZT"), "the copy") << c.name;
        EXPECT_EQ(fs::hard_link_count("OWNED.ZZT"), 1u) << c.name;
        EXPECT_EQ(fs::status("OWNED.ZZT").permissions() & fs::perms::owner_exec, fs::perms::none)
            << c.name << ": nothing of the file at the name is kept";
        EXPECT_EQ(readFile("victim/IMPORTANT.ZZT"), "a world of someone's") << c.name;
        EXPECT_EQ(fs::hard_link_count("victim/IMPORTANT.ZZT"), 1u) << c.name;
        EXPECT_FALSE(fs::exists("victim/GONE.ZZT")) << c.name;
        fs::remove("OWNED.ZZT");
    }
}

// A target to refuse: arrange() prepares it, links says how a link at the name is treated, and
// reason is a piece of text that the error must contain.
struct RefusedTarget {
    const char* name;
    std::function<void()> arrange;
    const char* target;
    Links links;
    const char* reason;
};

// Renaming over a read-only file needs only a writable folder, so the system alone would not stop
// it; the refusal has to come from a check on the target.
TEST_F(SafeWrite, RefusesTargetsItMustNotReplaceAndLeavesThemWhole) {
    // The order matters, since nothing is removed between cases: the link cases lead to the RO.ZZT
    // and DIR.ZZT that the case before each of them made.
    const RefusedTarget cases[] = {
        {"read-only file",
         [] {
             writeFile("RO.ZZT", "precious");
             fs::permissions("RO.ZZT", fs::perms::owner_read);
         },
         "RO.ZZT", Links::REPLACE, "read-only"},
        {"read-only file a link leads to", [] { fs::create_symlink("RO.ZZT", "TO-RO.ZZT"); },
         "TO-RO.ZZT", Links::FOLLOW, "read-only"},
        {"folder", [] { fs::create_directory("DIR.ZZT"); }, "DIR.ZZT", Links::REPLACE,
         "not a plain file"},
        {"folder a link leads to", [] { fs::create_symlink("DIR.ZZT", "TO-DIR.ZZT"); },
         "TO-DIR.ZZT", Links::FOLLOW, "not a plain file"},
        {"device", [] {}, "/dev/null", Links::FOLLOW, "not a plain file"},
        {"missing folder", [] {}, "NOWHERE/W.ZZT", Links::REPLACE, "No such file"},
    };
    for (const RefusedTarget& c : cases) {
        c.arrange();
        // Counted after arrange(), so that its own file is not taken for a leftover: 1 before and
        // 1 after in the first case.
        const size_t before = entriesHere();
        const Status refused =
            writeFileSafely(c.target, "new bytes", Durability::FLUSHED_TO_DISK, c.links);
        EXPECT_FALSE(refused) << c.name;
        const std::string& reason = refused.error().what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(entriesHere(), before) << c.name;
    }
    EXPECT_EQ(readFile("RO.ZZT"), "precious");
    EXPECT_TRUE(fs::is_directory("DIR.ZZT"));
}

TEST(TemporaryFileOf, NamesTheFileATemporaryStandsForAndItsWriter) {
    using platform::TemporaryFile;
    // A name counts when it is a dot, a non-empty target, ".quillan-", the writer's number, a dash
    // and exactly six letters or digits. The number is above 0 and has at most nine digits, so
    // 999999999 passes and 1234567890 does not. The last marker decides:
    // .A.quillan-1.quillan-12-aBcDeF is writer 12's file for A.quillan-1.
    const struct {
        const char* name;
        std::optional<TemporaryFile> temporary;
    } cases[] = {
        {".W.ZZT.quillan-1234-a1B2c3", TemporaryFile{"W.ZZT", 1234}},
        {".town.zzt.quillan-7-XXXXXX", TemporaryFile{"town.zzt", 7}},
        {".KELPO.CFG.quillan-999999999-000000", TemporaryFile{"KELPO.CFG", 999999999}},
        {".A.quillan-1.quillan-12-aBcDeF", TemporaryFile{"A.quillan-1", 12}},
        // A user's own copies, and the names of other programs' temporary files.
        {".TOWN.ZZT.backup", std::nullopt},
        {".OTHER.ZZT.v2copy", std::nullopt},
        {".W.ZZT.a1B2c3", std::nullopt},
        {"W.ZZT.quillan-1234-a1B2c3", std::nullopt},
        {".W.ZZT.quillan--a1B2c3", std::nullopt},
        {".W.ZZT.quillan-0-a1B2c3", std::nullopt},
        {".W.ZZT.quillan-12x4-a1B2c3", std::nullopt},
        {".W.ZZT.quillan-1234567890-a1B2c3", std::nullopt},
        {".W.ZZT.quillan-1234-a1B2c", std::nullopt},
        {".W.ZZT.quillan-1234-a1B2c3d", std::nullopt},
        {".W.ZZT.quillan-1234-a1-2c3", std::nullopt},
        {"..quillan-1234-a1B2c3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::temporaryFileOf(c.name), c.temporary) << c.name;
}

// The program is ended in the middle of a write by a signal it cannot catch: the temporary
// file stays behind, and it can be told whose it is.
TEST_F(SafeWrite, AnInterruptedWriteLeavesATemporaryFileThatNamesItsTargetAndWriter) {
    writeFile("W.ZZT", "the old world");
    // The block runs in a child process, so the lowered limit and the default signal action end
    // with it, while its files stay in the shared folder to be looked at below.
    EXPECT_EXIT(
        {
            rlimit noCore{};  // no core file for the signal
            setrlimit(RLIMIT_CORE, &noCore);
            rlimit limited{};
            getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = 100;
            setrlimit(RLIMIT_FSIZE, &limited);
            (void)writeFileSafely("SMALL", "");  // the editor's signal handling is in place
            std::signal(SIGXFSZ, SIG_DFL);       // and the write is ended all the same
            (void)writeFileSafely("W.ZZT", std::string(5000, 'x'));
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(readFile("W.ZZT"), "the old world");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name != "W.ZZT" && name != "SMALL") left.push_back(name);
    }
    ASSERT_EQ(left.size(), 1u);
    const std::optional<platform::TemporaryFile> temporary = platform::temporaryFileOf(left[0]);
    ASSERT_TRUE(temporary) << left[0];
    EXPECT_EQ(temporary->target, "W.ZZT");
    EXPECT_NE(temporary->writer, getpid()) << "the process that was ended wrote it";
}

// A write past the file-size limit (ulimit -f) fails as on a full disk instead of ending the
// program: the editor ignores the signal once its writes have begun.
TEST_F(SafeWrite, AWriteThatFailsHalfwayLeavesTheOldFileWhole) {
    // Written by writeFileSafely() and not by the test helper, so that the signal is already
    // ignored when the limit drops; otherwise exceeding it would end the test program.
    ASSERT_TRUE(succeeded(writeFileSafely("W.ZZT", "the old world")));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Only the soft limit goes down: an unprivileged process may raise it again as far as the hard
    // limit, which stays.
    limited.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    const Status written = writeFileSafely("W.ZZT", std::string(5000, 'x'));
    // Put back before any check, as an ASSERT that fails returns at once and the limit would go on
    // applying to the whole process.
    setrlimit(RLIMIT_FSIZE, &old);

    ASSERT_FALSE(written);
    EXPECT_NE(written.error().what.find("too large"), std::string::npos) << written.error().what;
    EXPECT_EQ(readFile("W.ZZT"), "the old world");
    EXPECT_EQ(entriesHere(), 1u) << "the temporary file is removed";
}

}  // namespace
