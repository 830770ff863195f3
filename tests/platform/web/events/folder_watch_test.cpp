// What the editor wrote into the page's folder: the files to offer as downloads, and whether the
// browser's copy of the folder must be saved again.
#include "platform/web/events/folder_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderWatch;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::TempDir;

// Creates the file or replaces its content. The stream is a temporary, so the file is closed when
// the statement ends and the next look() finds all its bytes. The names are relative, so the tests
// count on the TempDir being the current folder.
void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FolderWatch, WhatWasThereAtTheStartIsSeen) {
    TempDir dir;
    write("TOWN.ZZT", "world");
    // The constructor takes stock of the folder, and look() reports what differs from that.
    FolderWatch watch(dir.path());
    const FolderWatch::Changes changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty());
    EXPECT_FALSE(changes.any);
}

TEST(FolderWatch, OffersNewAndRewrittenFilesOnce) {
    TempDir dir;
    write("TOWN.ZZT", "world");
    // Never touched again, so it must be missing from the list below.
    write("OLD.BRD", "board");
    FolderWatch watch(dir.path());
    write("NEW.ZZT", "new world");
    write("TOWN.ZZT", "world saved again");
    FolderWatch::Changes changes = watch.look();
    EXPECT_THAT(changes.written, ElementsAre("NEW.ZZT", "TOWN.ZZT"));
    EXPECT_TRUE(changes.any);

    // Each look() becomes the base for the next one, so without a write in between there is
    // nothing to report.
    changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty()) << "offered once";
    EXPECT_FALSE(changes.any);
}

TEST(FolderWatch, ASafeWriteIsOfferedUnderItsOwnNameAlone) {
    TempDir dir;
    write("TOWN.ZZT", "world");
    FolderWatch watch(dir.path());
    // The name with the leading dot is held back; only the rename below brings the file under a
    // name to offer.
    write(".TOWN.ZZT.a1B2c3", "same size");
    EXPECT_THAT(watch.look().written, IsEmpty()) << "the temporary file is no download";
    fs::rename(".TOWN.ZZT.a1B2c3", "TOWN.ZZT");
    EXPECT_THAT(watch.look().written, ElementsAre("TOWN.ZZT"));
}

TEST(FolderWatch, AReplacedFileOfTheSameSizeAndTimeIsStillOffered) {
    TempDir dir;
    write("TOWN.ZZT", "world");
    FolderWatch watch(dir.path());
    write("TOWN.NEW", "WORLD");
    // Both files hold 5 bytes and now have the same time, so size and time cannot tell them apart.
    // The rename puts a different file under the old name, and that must be noticed.
    fs::last_write_time("TOWN.NEW", fs::last_write_time("TOWN.ZZT"));
    fs::rename("TOWN.NEW", "TOWN.ZZT");
    EXPECT_THAT(watch.look().written, ElementsAre("TOWN.ZZT"));
}

TEST(FolderWatch, ChangesBelowTheFolderAreSavedButNotOffered) {
    TempDir dir;
    // Made before the watch starts, so that the file written next is the only change.
    fs::create_directories(".local/state/quillan");
    FolderWatch watch(dir.path());
    write(".local/state/quillan/TOWN-0123456789abcdef.ZZT", "copy");
    FolderWatch::Changes changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty());
    EXPECT_TRUE(changes.any);

    fs::remove(".local/state/quillan/TOWN-0123456789abcdef.ZZT");
    changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty());
    EXPECT_TRUE(changes.any) << "a removal is a change to save";
}

TEST(FolderWatch, KeptFilesAndFoldersAreNeverOffered) {
    TempDir dir;
    // The second argument names files that are not to be offered, though a change to them still
    // has to be saved.
    FolderWatch watch(dir.path(), {"KELPO.CFG"});
    write("KELPO.CFG", "settings");
    // A folder with the ending of a world file: the name alone must not make it a download.
    fs::create_directory("BOARDS.ZZT");
    const FolderWatch::Changes changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty());
    EXPECT_TRUE(changes.any);
}

TEST(FolderWatch, AFileThePagePutInIsNoDownloadButIsSaved) {
    TempDir dir;
    FolderWatch watch(dir.path());
    write("TOWN.ZZT", "the user's world");
    // Takes the file off the list of downloads but leaves it a change to save, so written is empty
    // while any is true.
    watch.markSeen("TOWN.ZZT");
    const FolderWatch::Changes changes = watch.look();
    EXPECT_THAT(changes.written, IsEmpty());
    EXPECT_TRUE(changes.any);

    // The mark covers the file as it was then; a later write is offered like any other.
    write("TOWN.ZZT", "the user's world, saved by the editor");
    EXPECT_THAT(watch.look().written, ElementsAre("TOWN.ZZT"));
}

}  // namespace
