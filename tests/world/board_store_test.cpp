/*
 * Exercises the store that keeps each board's record in a file of its own, inside a folder made at
 * the first write. The fixture points TMPDIR at an empty folder, so whatever a store leaves behind
 * shows up there. The tests follow a store through its life: writing and reading by board index,
 * taking over another store's files, and removal by discard, by destruction or by a signal that
 * ends the process.
 */
#include "world/board_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using world::BoardStore;
using world::storeFileName;

// Points TMPDIR at a fresh folder for the life of the object.
class PrivateTmp {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not stay valid once the environment changes.
    PrivateTmp() : folder_(fs::current_path() / "tmp") {
        fs::create_directory(folder_);
        const char* old = std::getenv("TMPDIR");
        if (old) old_ = old;
        setenv("TMPDIR", folder_.c_str(), 1);
    }
    // Tells a TMPDIR that was never set from one that had a value, so later tests in this process
    // find the environment as it was.
    ~PrivateTmp() {
        if (old_)
            setenv("TMPDIR", old_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    const fs::path& folder() const { return folder_; }
    bool empty() const { return fs::is_empty(folder_); }

private:
    fs::path folder_;
    std::optional<std::string> old_;
};

// Members are built in this order, so the temporary folder exists before PrivateTmp takes the
// current path. They are destroyed in reverse, which restores TMPDIR first.
class Store : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    PrivateTmp tmp;
    std::string error;
};

TEST(StoreFileName, NumbersFilesFromOne) {
    EXPECT_EQ(storeFileName(0), "BOARD1.TMP");
    EXPECT_EQ(storeFileName(10), "BOARD11.TMP");
    EXPECT_EQ(storeFileName(150), "BOARD151.TMP");
}

TEST_F(Store, KeepsEachRecordByteForByteInAPrivateFolder) {
    BoardStore store;
    EXPECT_EQ(store.pathOf(0), "") << "no folder before the first write";
    // The length is given because the record contains zero bytes; without it the string would end
    // after the first byte. The 0x1A, 0x0D and 0x0A would show up any text-mode translation.
    const std::string record("\x05\x00\x1A\xFF\x00\x0D\x0A", 7);
    ASSERT_TRUE(store.write(3, record, error)) << error;
    EXPECT_EQ(store.read(3), record);
    EXPECT_FALSE(store.read(2)) << "never written";
    EXPECT_FALSE(store.read(4));
    EXPECT_EQ(fs::path(store.folder()).parent_path(), tmp.folder()) << "under TMPDIR";
    EXPECT_EQ(fs::path(store.pathOf(3)).filename(), "BOARD4.TMP");
    EXPECT_EQ(testing_support::readFile(store.pathOf(3)), record);
    struct stat status {};
    ASSERT_EQ(stat(store.folder().c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only this user can read the boards";
    EXPECT_FALSE(fs::exists("BOARD4.TMP")) << "nothing in the current folder";
}

// Both stores use index 0 and so the same file name. Only their separate folders keep the records
// apart.
TEST_F(Store, TwoStoresNeverShareFiles) {
    BoardStore first;
    BoardStore second;
    ASSERT_TRUE(first.write(0, "first", error));
    ASSERT_TRUE(second.write(0, "second", error));
    EXPECT_NE(first.folder(), second.folder());
    EXPECT_EQ(first.read(0), "first");
    EXPECT_EQ(second.read(0), "second");
}

TEST_F(Store, ARewriteReplacesTheRecord) {
    BoardStore store;
    ASSERT_TRUE(store.write(0, "a longer first record", error));
    ASSERT_TRUE(store.write(0, "short", error));
    EXPECT_EQ(store.read(0), "short");
    // One directory entry means that the rewrite left no second file beside the record.
    EXPECT_EQ(std::distance(fs::directory_iterator(store.folder()), fs::directory_iterator()), 1);
}

TEST_F(Store, DiscardRemovesItsFilesAndFolderAndNothingElse) {
    testing_support::writeFile("OTHER.TMP", "someone else's");
    // The name a store gives to index 0, but in the current folder. Discarding has to keep to the
    // store's own folder for this file to survive.
    testing_support::writeFile("BOARD1.TMP", "not the store's");
    BoardStore store;
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(store.write(i, "board", error));
    // Copied now, as folder() is empty after the discard.
    const std::string folder = store.folder();
    store.discardStore();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(store.folder(), "");
    EXPECT_FALSE(store.read(0));
    EXPECT_EQ(testing_support::readFile("OTHER.TMP"), "someone else's");
    EXPECT_EQ(testing_support::readFile("BOARD1.TMP"), "not the store's");
    EXPECT_TRUE(tmp.empty());
    ASSERT_TRUE(store.write(0, "again", error)) << "a discarded store can be used again";
    EXPECT_EQ(store.read(0), "again");
}

TEST_F(Store, ReplaceWithTakesTheStagedFilesAndDropsItsOwn) {
    BoardStore open;
    BoardStore staged;
    // Index 11 exists only in the old store. If it could still be read after the replacement,
    // records of two worlds would be mixed.
    ASSERT_TRUE(open.write(11, "old world", error));
    ASSERT_TRUE(staged.write(0, "new world", error));
    const std::string oldFolder = open.folder();
    const std::string stagedFolder = staged.folder();
    open.replaceWith(staged);
    EXPECT_FALSE(fs::exists(oldFolder));
    EXPECT_EQ(open.folder(), stagedFolder);
    EXPECT_EQ(open.read(0), "new world");
    EXPECT_FALSE(open.read(11));
    // The staged store gives up its folder, so its destructor cannot remove files that now belong
    // to the other store.
    EXPECT_EQ(staged.folder(), "");
    open.discardStore();
    EXPECT_TRUE(tmp.empty());
}

TEST_F(Store, AFolderThatCannotBeMadeIsReported) {
    // Overrides the fixture's value for this test; PrivateTmp still restores the earlier one at
    // the end.
    setenv("TMPDIR", "/nonexistent-folder-for-quillan", 1);
    BoardStore store;
    EXPECT_FALSE(store.write(0, "x", error));
    EXPECT_NE(error.find("board store"), std::string::npos) << error;
}

TEST_F(Store, DestructionDiscards) {
    std::string folder;
    {
        BoardStore store;
        ASSERT_TRUE(store.write(0, "x", error));
        folder = store.folder();
    }
    EXPECT_FALSE(fs::exists(folder));
}

class StoreOnSignal : public Store, public ::testing::WithParamInterface<int> {};

// EXPECT_EXIT runs the block in a child process, which inherits the private TMPDIR. KilledBySignal
// demands that the child die of the signal itself, so no destructor gets to clean up. The parent
// then checks that the folders of both stores are gone.
TEST_P(StoreOnSignal, EndingSignalsRemoveEveryLiveStore) {
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            BoardStore open;
            BoardStore staged;
            std::string e;
            for (int i = 0; i < 5; ++i) open.write(i, "open", e);
            staged.write(0, "staged", e);
            std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_TRUE(tmp.empty()) << "left behind after signal " << signal;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoreOnSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

}  // namespace
