// The recovery keeper with its writer's thread: a save never leaves a copy behind that a copy
// being written brings back; every end leaves the copies handed over on disk (or none, for a
// run that discards them) before it returns; a copy that fails on the thread says so once, leaves
// the copy before whole, and is tried again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless/headless_machine.h"
#include "shell/recovery.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace world;
using shell::RecoveryKeeper;

// A new world named TOWN.ZZT whose board is large enough to fill a small disk, with its copies
// in a state folder of the test's own.
struct KeptWorld {
    KeptWorld() {
        newWorld(s.world, s.board);
        s.world.fileName = "TOWN.ZZT";
        for (int cell = 1; cell <= 1000; ++cell) s.board.colour[cell] = static_cast<uint8_t>(cell);
    }
    // A change the copy does not hold, due at the next quiet pass.
    void change(uint8_t element) {
        s.board.element[tileIndex(5, 5)] = element;
        keeper.noteChange();
        keeper.noteBoardSwitch();
    }
    void quietPass() { keeper.passEnded(m, false); }
    // The element at (5, 5) in the copy; nothing while there is no copy.
    std::optional<uint8_t> copied() const {
        if (!fs::exists(keeper.copyPath())) return std::nullopt;
        static std::string bytes;  // the parsed world's records are views of it
        bytes = testing_support::readFile(keeper.copyPath());
        const Parsed<ParsedWorld> parsed = parseWorldFile(bytes, "COPY.ZZT");
        if (!parsed) return std::nullopt;
        return parsed->board.element[tileIndex(5, 5)];
    }

    testing_support::TempDir dir;
    sdl_testing::ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    Session s;
    RecoveryKeeper keeper;
};

TEST(RecoveryKeeperThread, ASaveLeavesNoCopyThatACopyBeingWrittenBringsBack) {
    KeptWorld w;
    w.keeper.start(w.m, w.s, fileOwner("TOWN.ZZT"), false);
    for (int round = 0; round < 20; ++round) {
        w.change(round % 2 == 0 ? SOLID_WALL : WATER);
        w.quietPass();  // handed over, and perhaps being written
        w.keeper.noteSaved();
        EXPECT_FALSE(fs::exists(w.keeper.copyPath())) << "round " << round;
        w.keeper.waitForCopies();
        EXPECT_FALSE(fs::exists(w.keeper.copyPath())) << "round " << round << ", later";
    }
    w.keeper.end(RecoveryKeeper::Ending::AS_IT_STANDS);
}

TEST(RecoveryKeeperThread, EveryEndLeavesTheCopiesHandedOverOnDiskOrNoneForADiscardedRun) {
    const struct {
        const char* name;
        RecoveryKeeper::Ending ending;
        std::optional<uint8_t> copied;
    } cases[] = {
        {"a quit", RecoveryKeeper::Ending::QUIT, WATER},
        {"a hang-up", RecoveryKeeper::Ending::AS_IT_STANDS, SOLID_WALL},
        {"an automated run", RecoveryKeeper::Ending::DISCARD, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeptWorld w;
        w.keeper.start(w.m, w.s, fileOwner("TOWN.ZZT"), false);
        w.change(SOLID_WALL);
        w.quietPass();
        w.s.board.element[tileIndex(5, 5)] = WATER;  // not handed over yet: a quit catches up
        w.keeper.noteChange();
        w.keeper.end(c.ending);
        EXPECT_EQ(w.copied(), c.copied);
    }
}

TEST(RecoveryKeeperThread, ACopyThatFailsOnTheThreadSaysSoOnceKeepsTheOneBeforeAndIsTriedAgain) {
    KeptWorld w;
    w.keeper.start(w.m, w.s, fileOwner("TOWN.ZZT"), false);
    w.change(SOLID_WALL);
    w.quietPass();
    w.keeper.waitForCopies();
    ASSERT_EQ(w.copied(), SOLID_WALL);
    EXPECT_FALSE(w.keeper.takeNotice());
    {
        const testing_support::FileSizeLimit full(1000);  // the folder is there: it fails later
        w.change(WATER);
        w.quietPass();
        EXPECT_FALSE(w.keeper.takeNotice()) << "the pass hands the copy over and goes on";
        w.keeper.waitForCopies();
        EXPECT_EQ(w.keeper.takeNotice(), "No recovery copy");
        w.change(BREAKABLE_WALL);
        w.quietPass();
        w.keeper.waitForCopies();
        EXPECT_FALSE(w.keeper.takeNotice()) << "said once";
    }
    EXPECT_EQ(w.copied(), SOLID_WALL) << "the copy before stays whole";
    EXPECT_TRUE(w.keeper.unsaved());
    w.keeper.noteBoardSwitch();
    w.quietPass();
    w.keeper.waitForCopies();
    EXPECT_EQ(w.copied(), BREAKABLE_WALL) << "tried again, with nothing more changed";
    w.keeper.end(RecoveryKeeper::Ending::DISCARD);
}

}  // namespace
