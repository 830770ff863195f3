/*
 * Checks what KnownFiles remembers of the files a run wrote and of those the open world belongs
 * to, and when nameTaken finds a name in use. Each test makes a TempDir first and then creates
 * real files, links and folders, since the answers depend on what is on disk.
 */
#include "platform/known_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/safe_write.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using platform::KnownFiles;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(KnownFiles, KnowsTheFilesItWroteByWhatTheyAreNotByTheirName) {
    TempDir dir;
    writeFile("MINE.TXT", "written by the run");
    writeFile("THEIRS.TXT", "a user's");
    fs::create_symlink("MINE.TXT", "LINK.TXT");
    KnownFiles files;
    files.noteWritten("MINE.TXT");
    files.noteWritten("MISSING.TXT");  // nothing there to know

    EXPECT_TRUE(files.wrote("MINE.TXT"));
    EXPECT_TRUE(files.wrote("mine.txt")) << "the same file in another spelling";
    EXPECT_TRUE(files.wrote("LINK.TXT")) << "a link to it";
    EXPECT_FALSE(files.wrote("THEIRS.TXT"));
    EXPECT_FALSE(files.wrote("MISSING.TXT"));

    // Another program puts a file of its own in place of the one the run wrote.
    writeFile("NEW.TXT", "put there by someone else");
    // The rename replaces the file but keeps the name, so a record kept by name alone would still
    // answer true.
    fs::rename("NEW.TXT", "MINE.TXT");
    EXPECT_FALSE(files.wrote("MINE.TXT"));
}

// Reading a world starts the set afresh and saving adds to it: read A gives A, save B gives A and
// B, read C gives C alone, and reading "" empties it. The record of written files is separate and
// outlasts these changes.
TEST(KnownFiles, TheOpenWorldsFilesAreTheOneItCameFromAndTheOneItWasLastSavedTo) {
    TempDir dir;
    for (const char* name : {"A.ZZT", "B.ZZT", "C.ZZT"}) writeFile(name, name);
    KnownFiles files;
    EXPECT_FALSE(files.isOpenWorldsFile("A.ZZT")) << "a new run's world comes from no file";

    files.noteWorldRead("A.ZZT");
    EXPECT_TRUE(files.isOpenWorldsFile("A.ZZT"));
    EXPECT_FALSE(files.isOpenWorldsFile("B.ZZT"));
    EXPECT_FALSE(files.wrote("A.ZZT")) << "read, not written";

    files.noteWorldSaved("B.ZZT");
    EXPECT_TRUE(files.isOpenWorldsFile("A.ZZT"));
    EXPECT_TRUE(files.isOpenWorldsFile("B.ZZT"));
    EXPECT_TRUE(files.wrote("B.ZZT"));

    files.noteWorldRead("C.ZZT");  // another world opened
    EXPECT_FALSE(files.isOpenWorldsFile("A.ZZT"));
    EXPECT_FALSE(files.isOpenWorldsFile("B.ZZT"));
    EXPECT_TRUE(files.isOpenWorldsFile("C.ZZT"));
    EXPECT_TRUE(files.wrote("B.ZZT")) << "what the run wrote stays known";

    files.noteWorldRead("");  // a new world
    EXPECT_FALSE(files.isOpenWorldsFile("C.ZZT"));
}

// A check that follows links, as fs::exists does, would call DANGLING free because its target GONE
// does not exist. The link itself must count.
TEST(NameTaken, IsTrueForAnythingAtTheNameADanglingLinkToo) {
    TempDir dir;
    writeFile("FILE", "");
    fs::create_directory("FOLDER");
    fs::create_symlink("GONE", "DANGLING");
    EXPECT_TRUE(platform::nameTaken("FILE"));
    EXPECT_TRUE(platform::nameTaken("file"));
    EXPECT_TRUE(platform::nameTaken("FOLDER"));
    EXPECT_TRUE(platform::nameTaken("DANGLING"));
    EXPECT_FALSE(platform::nameTaken("GONE"));
    EXPECT_FALSE(platform::nameTaken(""));
}

}  // namespace
