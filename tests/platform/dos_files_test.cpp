/*
 * Checks file access by DOS-style names, upper case with backslashes, against a host file system
 * that tells case apart. Each test makes a TempDir before it creates anything, because the names
 * it then uses are relative to the current folder. Listings are taken apart into names, and those
 * names are fed back to the reading functions. Where several files could answer to one name, their
 * contents show which of them was opened.
 */
#include "platform/dos_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/headless_fixture.h"

namespace platform {
// It has to stand in the namespace of ListedFile, since GoogleTest finds PrintTo by
// argument-dependent lookup; elsewhere a failed comparison would not use it.
void PrintTo(const ListedFile& file, std::ostream* out) {
    *out << file.name << " (from " << file.hostName << ")";
}
}  // namespace platform

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesOf(const std::vector<platform::ListedFile>& listed) {
    std::vector<std::string> names;
    for (const platform::ListedFile& file : listed) names.push_back(file.name);
    return names;
}

// The stream is a temporary, so the file is closed and its bytes are written when the statement
// ends, and a test can read it on the next line. A folder in the path must exist already; a failed
// open goes unnoticed here.
void touch(const std::string& path, const std::string& bytes = "x") {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DosFiles, ResolvesNamesIgnoringCase) {
    testing_support::TempDir dir;
    touch("town.zzt");
    fs::create_directory("Worlds");
    touch("Worlds/Cave.ZZT");
    EXPECT_EQ(platform::resolveFileName("TOWN.ZZT"), "town.zzt");
    // Folder and file are each matched ignoring case, and the backslash becomes a slash: WORLDS
    // finds Worlds, then CAVE.ZZT finds Cave.ZZT.
    EXPECT_EQ(platform::resolveFileName("WORLDS\\CAVE.ZZT"), "Worlds/Cave.ZZT");
    EXPECT_EQ(platform::resolveFileName("NEW.ZZT"), "NEW.ZZT") << "a new file keeps its spelling";
    EXPECT_EQ(platform::resolveFileName("town.zzt"), "town.zzt");
}

TEST(DosFiles, ListsPlainFilesByMaskInUpperCase) {
    testing_support::TempDir dir;
    touch("a.zzt");
    touch("B.ZZT");
    touch("a-very-long-name.zzt");
    touch("c.brd");
    // Two entries that must stay out of the list: this one has no dot for the mask to match, and
    // the folder below fits the mask but is no plain file.
    touch("zzt");
    fs::create_directory("folder.zzt");
    auto names = namesOf(platform::listFiles("*.ZZT"));
    // Sorting keeps the test free of the order in which the host lists a folder. The hyphen sorts
    // before the dot, so the long name comes first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A-VERY-LONG-NAME.ZZT", "A.ZZT", "B.ZZT"}));
    EXPECT_EQ(platform::listFiles("?.BRD"),
              (std::vector<platform::ListedFile>{{"C.BRD", "c.brd"}}));
}

TEST(DosFiles, ReadsOnlyRegularFiles) {
    testing_support::TempDir dir;
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    touch("font.com", std::string("a\0b", 3));
    fs::create_directory("dir.com");
    // Opening a pipe that has no writer blocks, so a reader that opened first and checked the kind
    // of file later would hang here. /dev/zero in the list below would never come to an end.
    mkfifo("pipe.com", 0600);
    const std::optional<platform::FilePart> font = platform::readFilePart("FONT.COM");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->bytes, std::string("a\0b", 3));
    EXPECT_EQ(font->length, 3u);
    for (const char* name : {"DIR.COM", "MISSING.COM", "/dev/zero", "PIPE.COM", ""})
        EXPECT_FALSE(platform::readFilePart(name)) << "not a regular file: " << name;
}

TEST(DosFiles, ReadsPartOfAFileAndTellsItsWholeLength) {
    testing_support::TempDir dir;
    const std::string bytes = "start" + std::string(200000, 'z') + "end";
    touch("big.zzt", bytes);
    const struct {
        size_t limit;
        platform::ReadFrom from;
        std::string expected;
    } cases[] = {
        {5, platform::ReadFrom::START, "start"},
        {3, platform::ReadFrom::END, "end"},
        {0, platform::ReadFrom::START, ""},
        {0, platform::ReadFrom::END, ""},
        {bytes.size() + 10, platform::ReadFrom::START, bytes},
        {bytes.size() + 10, platform::ReadFrom::END, bytes},
        {static_cast<size_t>(-1), platform::ReadFrom::START, bytes},
    };
    // The whole is 5 + 200000 + 3 = 200008 bytes. A limit beyond that yields the whole file from
    // either end, and the largest size_t shows that the limit must be cut to the file's length
    // before it sizes a buffer or enters a sum.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " from "
                                        << (c.from == platform::ReadFrom::END ? "end" : "start"));
        const std::optional<platform::FilePart> part =
            platform::readFilePart("BIG.ZZT", c.limit, c.from);
        ASSERT_TRUE(part);
        EXPECT_EQ(part->bytes, c.expected);
        // The length is that of the file, not of the part: 200008 even where the limit is 0.
        EXPECT_EQ(part->length, bytes.size());
    }
    EXPECT_EQ(platform::fileSize("BIG.ZZT"), bytes.size());
    fs::create_directory("dir.com");
    EXPECT_FALSE(platform::fileSize("DIR.COM"));
    EXPECT_FALSE(platform::fileSize("MISSING.COM"));
}

TEST(DosFiles, ReadingAHugeFileTakesOnlyThePartAskedFor) {
    testing_support::TempDir dir;
    // A sparse file of 4 GB: reading it whole would take seconds and gigabytes.
    const uintmax_t huge = uintmax_t{4} << 30;
    touch("HUGE.CFG", "");
    fs::resize_file("HUGE.CFG", huge);
    const std::optional<platform::FilePart> part = platform::readFilePart("HUGE.CFG", 17);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->bytes, std::string(17, '\0'));
    // 4 GB is 2 to the power of 32, one more than 32 bits can hold, so a length kept in 32 bits
    // would come out as 0.
    EXPECT_EQ(part->length, huge);
}

TEST(DosFiles, EveryListedNameOpensItsOwnFile) {
    const struct {
        const char* what;
        std::vector<std::string> files;  // each holds its own name
        size_t count;                    // of names listed
        std::vector<std::string> among;  // names that must be among them
    } cases[] = {
        {"lower case alone", {"town.zzt"}, 1, {"TOWN.ZZT"}},
        {"lower case beside upper case", {"A.ZZT", "a.zzt"}, 2, {"A.ZZT", "a.zzt"}},
        {"two mixed cases, no upper case", {"a.zzt", "A.zzt"}, 2, {"A.ZZT"}},
        {"a backslash in the name", {"A\\B.ZZT", "C.ZZT"}, 1, {"C.ZZT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that files of the case before are not counted.
        testing_support::TempDir dir;
        for (const std::string& file : c.files) touch(file, file);
        const std::vector<platform::ListedFile> listed = platform::listFiles("*.ZZT");
        std::vector<std::string> names = namesOf(listed);
        ASSERT_EQ(names.size(), c.count) << testing::PrintToString(names);
        std::set<std::string> opened;
        for (const std::string& name : names) {
            const std::optional<platform::FilePart> file = platform::readFilePart(name);
            ASSERT_TRUE(file) << name;
            // Compared in upper case because a.zzt may be listed as A.ZZT. This cannot tell two
            // files apart that differ only in case; the set below does that.
            EXPECT_EQ(platform::upperCase(file->bytes), platform::upperCase(name)) << name;
            // If A.ZZT and a.zzt both opened the same file, the set would hold one entry against
            // two names.
            opened.insert(file->bytes);
        }
        EXPECT_EQ(opened.size(), names.size()) << "each file once";
        for (const platform::ListedFile& file : listed) {
            const std::optional<platform::FilePart> byHost =
                platform::readHostFilePart(file.hostName);
            ASSERT_TRUE(byHost) << file.hostName;
            EXPECT_EQ(byHost->bytes, platform::readFilePart(file.name)->bytes)
                << file.hostName << " is the file " << file.name << " names";
        }
        for (const std::string& name : c.among) EXPECT_THAT(names, testing::Contains(name));
    }
}

TEST(DosFiles, TellsWhetherALinkStaysInItsFolder) {
    testing_support::TempDir dir;
    fs::create_directories("world/sub");
    touch("world/FONT.COM");
    touch("world/sub/DEEP.COM");
    touch("OUTSIDE.COM");
    // A relative target counts from the folder of the link, so this one means world/FONT.COM.
    fs::create_symlink("FONT.COM", "world/BESIDE.COM");
    fs::create_symlink("../OUTSIDE.COM", "world/UP.COM");
    fs::create_symlink(fs::absolute("OUTSIDE.COM"), "world/ABSOLUTE.COM");
    fs::create_symlink("sub/DEEP.COM", "world/DOWN.COM");
    // This link points to a neighbour that itself leads out, so looking at the first target alone
    // would give the wrong answer.
    fs::create_symlink("UP.COM", "world/CHAIN.COM");
    fs::create_symlink("MISSING.COM", "world/DANGLING.COM");
    const struct {
        const char* name;
        bool stays;
    } cases[] = {
        {"WORLD\\FONT.COM", true},      {"WORLD\\BESIDE.COM", true},   {"WORLD\\UP.COM", false},
        {"WORLD\\ABSOLUTE.COM", false}, {"WORLD\\DOWN.COM", false},    {"WORLD\\CHAIN.COM", false},
        {"WORLD\\DANGLING.COM", false}, {"WORLD\\MISSING.COM", false}, {"OUTSIDE.COM", true},
    };
    // The target must lie in the very folder of the name: DOWN.COM fails although it only goes
    // into a subfolder. Names that lead to no file give false too.
    for (const auto& c : cases) EXPECT_EQ(platform::staysInItsFolder(c.name), c.stays) << c.name;
}

TEST(DosFiles, FindsDataFilesInTheCurrentFolderFirst) {
    testing_support::TempDir dir;
    EXPECT_FALSE(platform::findDataFile("NO-SUCH-DATA.FILE"));
    touch("KELPO.HLP");
    ASSERT_TRUE(platform::findDataFile("KELPO.HLP"));
    EXPECT_EQ(*platform::findDataFile("KELPO.HLP"), "KELPO.HLP");
}

}  // namespace
