// The recovery copy's writer thread: the copies handed over are written whole, the newest last;
// a copy holds the records as they were when it was handed over, whatever the store takes
// afterwards; after drop() nothing more is written; stop() leaves every copy handed over on
// disk; and a copy that cannot be written says so.
#include "world/recovery_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "world/session/board_store.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;
using testing_support::readFile;

// A copy of the given bytes, in parts of a few bytes each.
CopyToWrite copyOf(const std::string& path, const std::string& bytes) {
    CopyToWrite copy;
    copy.path = path;
    for (size_t at = 0; at < bytes.size(); at += 3)
        copy.world.parts.push_back(std::make_shared<const std::string>(bytes.substr(at, 3)));
    return copy;
}

struct RecoveryWriterThread : ::testing::Test {
    testing_support::TempDir dir;
    const std::string path = dir.path() + "/copies/COPY.ZZT";
};

TEST_F(RecoveryWriterThread, CopiesHandedOverAreWrittenWholeTheNewestLast) {
    RecoveryWriter writer;
    EXPECT_FALSE(writer.takeOutcome()) << "nothing written yet";
    std::string last;
    for (int copy = 0; copy < 50; ++copy) {
        last = "copy number " + std::to_string(copy) + std::string(static_cast<size_t>(copy), '.');
        writer.hand(copyOf(path, last));
    }
    writer.finish();
    EXPECT_EQ(readFile(path), last);
    EXPECT_EQ(writer.takeOutcome(), true);
    EXPECT_FALSE(writer.takeOutcome()) << "told once";
    EXPECT_EQ(fs::status(dir.path() + "/copies").permissions(), fs::perms::owner_all)
        << "its folder is made, private";
}

// The store takes a newer record for a board while the copy waits to be written: the copy keeps
// the one it was handed.
TEST_F(RecoveryWriterThread, ACopyHoldsTheRecordsAsTheStoreHeldThemWhenItWasHandedOver) {
    BoardStore store;
    World w;
    Board open;
    newWorld(w, open);
    w.boardCount = 3;
    w.currentBoard = 2;
    ASSERT_TRUE(store.write(0, "the first record"));
    ASSERT_TRUE(store.write(1, "the second record"));
    platform::Result<WorldFileParts> parts = worldFileParts(w, open, store, HeaderMarks::AS_READ);
    ASSERT_TRUE(parts) << parts.error().what;
    const std::string handed = parts->joined();
    RecoveryWriter writer;
    writer.hand({path, std::move(*parts), std::nullopt, 2});
    ASSERT_TRUE(store.write(1, "a newer record"));
    writer.finish();
    EXPECT_EQ(readFile(path), handed);
    EXPECT_NE(readFile(path).find("the second record"), std::string::npos);
}

// What a save relies on: once drop() returns, no copy handed over before comes to disk.
TEST_F(RecoveryWriterThread, AfterADropNoCopyHandedOverBeforeIsWritten) {
    RecoveryWriter writer;
    for (int round = 0; round < 20; ++round) {
        writer.hand(copyOf(path, std::string(100000, 'x')));
        writer.drop();
        fs::remove(path);
        writer.finish();
        EXPECT_FALSE(fs::exists(path)) << "round " << round;
    }
}

TEST_F(RecoveryWriterThread, StopLeavesEveryCopyHandedOverOnDiskAndALaterCopyStartsAgain) {
    RecoveryWriter writer;
    writer.hand(copyOf(path, "before the stop"));
    writer.stop();
    EXPECT_EQ(readFile(path), "before the stop");
    writer.hand(copyOf(path, "after it"));
    writer.finish();
    EXPECT_EQ(readFile(path), "after it");
}

// A disk that fills up: the copy is not written, the one before stays whole, and the outcome
// says so.
TEST_F(RecoveryWriterThread, ACopyThatCannotBeWrittenSaysSoAndLeavesTheOneBeforeWhole) {
    RecoveryWriter writer;
    writer.hand(copyOf(path, "the copy before"));
    writer.finish();
    ASSERT_EQ(writer.takeOutcome(), true);
    {
        const testing_support::FileSizeLimit full(1000);
        writer.hand(copyOf(path, std::string(5000, 'x')));
        writer.finish();
    }
    EXPECT_EQ(writer.takeOutcome(), false);
    EXPECT_EQ(readFile(path), "the copy before");

    fs::remove_all(dir.path() + "/copies");
    testing_support::writeFile(dir.path() + "/copies", "a file where the folder would be");
    writer.hand(copyOf(path, "nowhere to go"));
    writer.finish();
    EXPECT_EQ(writer.takeOutcome(), false);
}

}  // namespace
