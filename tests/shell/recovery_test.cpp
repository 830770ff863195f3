// The recovery copy as the main loop keeps it: only while something is unsaved, never in a frame
// in which a key was typed, at most every few seconds of the machine's clock and at once after a
// board switch; gone after a save and a quit; offered at start-up with a Yes/No box.
#include "shell/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/watched_machine.h"
#include "loop_fixture.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;
using sdl_testing::ScopedEnv;
using shell_test::LoopedEditor;
using testing_support::rowText;

struct StateHome {
    testing_support::TempDir dir;
    ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
};

// The open board of the copy written for the new world, or nothing while there is no copy.
std::optional<Board> copiedBoard() {
    const std::string path = recoveryCopyPath(UNTITLED_FILE_NAME);
    if (!fs::exists(path)) return std::nullopt;
    const std::string copy = testing_support::readFile(path);
    const auto parsed = parseWorldFile(copy, "COPY.ZZT");
    if (!parsed) return std::nullopt;
    return parsed->board;
}

uint8_t copiedElement(int x, int y) {
    const std::optional<Board> board = copiedBoard();
    return board ? board->element[tileIndex(x, y)] : uint8_t(255);
}

// Runs the keys with the recovery copy kept.
void runKeeping(LoopedEditor& e) {
    e.loop.recovery.start(e.s, false);
    e.runLoop();
}

TEST(RecoveryKeeper, WritesNothingInFramesInWhichKeysWereTyped) {
    StateHome home;
    LoopedEditor typing("<Up><Space><Right><Space><Right><Space><Right><Right><Right>");
    runKeeping(typing);
    EXPECT_FALSE(copiedBoard()) << "a key in every frame";

    LoopedEditor pausing("<Up><Space><Wait:50>");
    runKeeping(pausing);
    EXPECT_EQ(copiedElement(30, 12), SOLID_WALL) << "written in the pause";
}

TEST(RecoveryKeeper, WritesAtMostEveryFewSecondsOfTheClock) {
    StateHome home;
    const std::string first = "<Up><Space><Wait:50>";
    LoopedEditor soon(first + "<Right><Space><Wait:2500>");
    runKeeping(soon);
    EXPECT_EQ(copiedElement(30, 12), SOLID_WALL);
    EXPECT_EQ(copiedElement(31, 12), EMPTY) << "the second change waits its turn";

    LoopedEditor later(first + "<Right><Space><Wait:3100>");
    runKeeping(later);
    EXPECT_EQ(copiedElement(31, 12), SOLID_WALL);
}

TEST(RecoveryKeeper, WritesAtOnceAfterABoardSwitch) {
    StateHome home;
    LoopedEditor e("<Up><Space><Wait:50><Right><Space>b<Down><Enter><Wait:50>");
    runKeeping(e);
    const std::string copy = testing_support::readFile(recoveryCopyPath(UNTITLED_FILE_NAME));
    const auto parsed = parseWorldFile(copy, "COPY.ZZT");  // its records are views of the bytes
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->records.size(), 2u) << "the board added is in the copy";
    const auto board0 = decodeBoardRecord(parsed->records[0]);
    EXPECT_EQ(board0->board.element[tileIndex(31, 12)], SOLID_WALL)
        << "the change made just before the switch";
}

TEST(RecoveryKeeper, WritesNothingWhileNothingIsUnsaved) {
    StateHome home;
    LoopedEditor e("<Up><Right>pd<Wait:4000>g<Wait:4000>");
    runKeeping(e);
    EXPECT_FALSE(fs::exists(recoveryCopyPath(UNTITLED_FILE_NAME)));
    EXPECT_FALSE(fs::exists(home.dir.path() + "/state")) << "not even the folder";
}

TEST(RecoveryKeeper, ASaveRemovesTheCopyAndTheNextChangeWritesAgain) {
    StateHome home;
    const std::string save = "s<Enter>";
    LoopedEditor saved("<Up><Space><Wait:50>" + save + "<Wait:4000>");
    runKeeping(saved);
    EXPECT_TRUE(fs::exists(UNTITLED_FILE_NAME));
    EXPECT_FALSE(copiedBoard()) << "saved: nothing to recover";

    fs::remove(UNTITLED_FILE_NAME);  // another new world, which S and Enter save unasked
    LoopedEditor changed("<Up><Space><Wait:50>" + save + "<Right><Space><Wait:4000>");
    runKeeping(changed);
    EXPECT_EQ(copiedElement(31, 12), SOLID_WALL);
}

TEST(RecoveryKeeper, ASaveUnderAnotherNameRemovesTheCopyOfTheOldOne) {
    StateHome home;
    LoopedEditor e(
        "<Up><Space><Wait:50>s<End><Backspace><Backspace><Backspace><Backspace>"
        "<Backspace><Backspace><Backspace><Backspace><Backspace><Backspace><Backspace>"
        "<Backspace>OTHER.ZZT<Enter><Wait:4000>");
    runKeeping(e);
    EXPECT_TRUE(fs::exists("OTHER.ZZT"));
    EXPECT_FALSE(copiedBoard());
    EXPECT_FALSE(fs::exists(recoveryCopyPath("OTHER.ZZT")));
}

// A machine whose input ends as a terminal's does when it hangs up: not a quit.
class HangingUp : public platform::HeadlessMachine {
public:
    using HeadlessMachine::HeadlessMachine;
    void idle() override {
        if (scriptUsedUp()) throw platform::ProgramEnd{1};
        HeadlessMachine::idle();
    }
};

TEST(RecoveryKeeper, AQuitRemovesTheCopyAndAnEndThatIsNoQuitKeepsIt) {
    StateHome home;
    const std::string edit = "<Up><Space><Wait:50>";
    for (const char* end : {"qy", ""}) {  // a confirmed quit, the script's end as a quit
        SCOPED_TRACE(end);
        testing_support::Editor e(edit + end);
        try {
            shell::runEditor(e.m, e.s, shell::Recovery::ON);
        } catch (const platform::ProgramEnd& ended) {
            EXPECT_TRUE(ended.asQuit);
        }
        EXPECT_FALSE(copiedBoard());
    }

    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript(edit);
    HangingUp m(std::move(options));
    Session s;
    newWorld(s.world, s.board);
    EXPECT_THROW(shell::runEditor(m, s, shell::Recovery::ON), platform::ProgramEnd);
    EXPECT_EQ(copiedElement(30, 12), SOLID_WALL) << "kept for the next start";
}

TEST(RecoveryKeeper, AWriteThatFailsSaysSoOnce) {
    testing_support::TempDir dir;
    testing_support::writeFile("state", "");
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/state").c_str());
    LoopedEditor e("<Up><Space><Wait:50>");
    runKeeping(e);
    EXPECT_EQ(rowText(e.m, platform::VISIBLE_PAGE, 3, 62, 16), "No recovery copy");

    LoopedEditor again("<Up><Space><Wait:50><Right><Space><Wait:2500><Wait:3100>");
    runKeeping(again);
    EXPECT_EQ(rowText(again.m, platform::VISIBLE_PAGE, 3, 62, 16), std::string(16, ' '))
        << "said once, not at every try";
}

TEST(RecoveryOffer, AsksWhenANewerCopyExistsAndOpensItOnY) {
    StateHome home;
    Session edited;
    newWorld(edited.world, edited.board);
    edited.board.element[tileIndex(5, 5)] = WATER;
    std::string error;
    ASSERT_TRUE(writeRecoveryCopy(edited, recoveryCopyPath("TOWN.ZZT"), error)) << error;

    const struct {
        const char* keys;
        bool opened;
    } cases[] = {{"y", true}, {"<Enter>", true}, {"x<Esc>", false}, {"n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        dialog_tests::WatchedMachine m(c.keys);
        Session s;
        newWorld(s.world, s.board);
        s.world.fileName = "TOWN.ZZT";
        EXPECT_EQ(shell::offerRecoveryCopy(m, s, "TOWN.ZZT"), c.opened);
        ASSERT_FALSE(m.seen.empty());
        EXPECT_EQ(dialog_tests::textOf(m.seen.front(), 13, 17, 28), "Recover unsaved edits? (Y/N)")
            << "in the box of the confirmation prompt";
        EXPECT_EQ(dialog_tests::textOf(m.seen.front(), 12, 15, 1), "\xDA");
        EXPECT_EQ(s.board.element[tileIndex(5, 5)], c.opened ? WATER : EMPTY);
        EXPECT_EQ(s.world.fileName, "TOWN.ZZT");
    }

    auto m = testing_support::machineWithKeys("");
    Session s;
    EXPECT_FALSE(shell::offerRecoveryCopy(m, s, "OTHER.ZZT")) << "no copy: no question";
}

}  // namespace
