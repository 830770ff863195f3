// The recovery copy as the editor keeps it: only while something is unsaved, never in a pass in
// which a key was taken, at most every few seconds of the machine's clock and at once after a
// board switch, in the main loop and in every dialog alike (with the dialog's unfinished edit);
// gone after a save; kept, brought up to date, after a quit and when the program is ended
// unasked; offered at start-up with a Yes/No box, and another editor on the world asked about.
#include "shell/recovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/box.h"
#include "dialogs/watched_machine.h"
#include "loop_fixture.h"
#include "platform/process_lock.h"
#include "support/headless_fixture.h"
#include "support/other_program.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/world_writer.h"

using shell::EditorStart;

namespace {

namespace fs = std::filesystem;
using namespace world;
using sdl_testing::ScopedEnv;
using shell_test::LoopedEditor;
using testing_support::rowText;

// The folder named in XDG_STATE_HOME is not created here, so a test can check that no copy means
// no folder either. The directory must stay declared first, as the variable's initialiser reads
// its path.
struct StateHome {
    testing_support::TempDir dir;
    ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
};

// This process's copy of the new world it edits.
std::string copyPath() {
    return recoveryCopyPath(newWorldOwner(), platform::thisProcessId());
}

// The world of the copy written for the new world, or nothing while there is no copy.
std::optional<ParsedWorld> copiedWorld(const std::string& path = copyPath()) {
    if (!fs::exists(path)) return std::nullopt;
    static std::string copy;  // the parsed world's records are views of these bytes
    copy = testing_support::readFile(path);
    Parsed<ParsedWorld> parsed = parseWorldFile(copy, "COPY.ZZT");
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

std::optional<Board> copiedBoard() {
    const std::optional<ParsedWorld> parsed = copiedWorld();
    if (!parsed) return std::nullopt;
    return parsed->board;
}

// Gives 255 when there is no copy, so a missing file fails a comparison with a wall or an empty
// tile instead of reading an empty optional.
uint8_t copiedElement(int x, int y) {
    const std::optional<Board> board = copiedBoard();
    return board ? board->element[tileIndex(x, y)] : uint8_t(255);
}

// Runs the keys frame by frame with the recovery copy kept, until what was handed to the
// writer's thread is written.
void runKeeping(LoopedEditor& e) {
    e.loop.recovery.start(e.m, e.s, newWorldOwner(), false);
    e.runLoop();
    e.loop.recovery.waitForCopies();
}

EditorStart keeping() {
    EditorStart start;
    start.keepsRecovery = true;
    start.owner = newWorldOwner();
    return start;
}

TEST(RecoveryKeeper, WritesNothingInPassesInWhichKeysWereTyped) {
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
    // The first pause writes a copy, and 2500 ms after the second change the next one is still not
    // due. With the 3100 ms used below, this brackets the interval from both sides.
    LoopedEditor soon(first + "<Right><Space><Wait:2500>");
    runKeeping(soon);
    EXPECT_EQ(copiedElement(30, 12), SOLID_WALL);
    EXPECT_EQ(copiedElement(31, 12), EMPTY) << "the second change waits its turn";

    // Any copy left by the run before has 31,12 empty, so a wall there can only have been written
    // by this run.
    LoopedEditor later(first + "<Right><Space><Wait:3100>");
    runKeeping(later);
    EXPECT_EQ(copiedElement(31, 12), SOLID_WALL);
}

TEST(RecoveryKeeper, WritesAtOnceAfterABoardSwitch) {
    StateHome home;
    LoopedEditor e("<Up><Space><Wait:50><Right><Space>b<Down><Enter><Wait:50>");
    runKeeping(e);
    const std::optional<ParsedWorld> parsed = copiedWorld();
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->records.size(), 2u) << "the board added is in the copy";
    const auto board0 = decodeBoardRecord(parsed->records[0]);
    EXPECT_EQ(board0->board.element[tileIndex(31, 12)], SOLID_WALL)
        << "the change made just before the switch";
}

TEST(RecoveryKeeper, WritesNothingWhileNothingIsUnsaved) {
    StateHome home;
    LoopedEditor e("<Up><Right>pd<Wait:4000>g<Wait:4000>b<Esc><Wait:4000>");
    runKeeping(e);
    EXPECT_FALSE(fs::exists(copyPath()));
}

TEST(RecoveryKeeper, ASaveRemovesTheCopyAndTheNextChangeWritesAgain) {
    StateHome home;
    const std::string save = "s<Enter>";
    LoopedEditor saved("<Up><Space><Wait:50>" + save + "<Wait:4000>");
    runKeeping(saved);
    EXPECT_TRUE(fs::exists(UNTITLED_FILE_NAME));
    EXPECT_FALSE(fs::exists(copyPath())) << "saved: nothing to recover";

    // Another new world, which S and Enter save unasked; saved, it belongs to its file: the
    // next copy is that file's.
    fs::remove(UNTITLED_FILE_NAME);
    LoopedEditor changed("<Up><Space><Wait:50>" + save + "<Right><Space><Wait:4000>");
    runKeeping(changed);
    EXPECT_FALSE(fs::exists(copyPath()));
    const std::string fileCopy =
        recoveryCopyPath(fileOwner(UNTITLED_FILE_NAME), platform::thisProcessId());
    ASSERT_TRUE(copiedWorld(fileCopy));
    EXPECT_EQ(copiedWorld(fileCopy)->board.element[tileIndex(31, 12)], SOLID_WALL);
}

// How a machine's run ends once its key script is used up.
enum class End {
    SCRIPT,   // as an automated run: the script's end stands for a quit
    HANG_UP,  // as a terminal's input that ends: the program is ended unasked, with a last chance
    CRASH,    // gone at once, as after SIGKILL: nothing more is written
};

class EndingMachine : public platform::HeadlessMachine {
public:
    EndingMachine(std::string_view keys, End end) : HeadlessMachine(optionsFor(keys)), end_(end) {}
    void idle() override {
        if (scriptUsedUp() && end_ == End::CRASH) throw platform::ProgramEnd{9};
        if (scriptUsedUp() && end_ == End::HANG_UP) endProgram(1);
        HeadlessMachine::idle();
    }

private:
    static platform::HeadlessOptions optionsFor(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        return options;
    }
    End end_;
};

// Runs the editor as start-up does, keeping recovery copies of the new world, until it ends.
void runEnding(EndingMachine& m, Session& s) {
    try {
        shell::runEditor(m, s, keeping());
    } catch (const platform::ProgramEnd&) {
    }
}

// Two walls, the second only moments before the end: what of them each end keeps.
TEST(RecoveryKeeper, AQuitOrAnEndUnaskedKeepsEveryChangeAndAnAutomatedEndKeepsNothing) {
    const std::string edits = "<Up><Space><Wait:3100><Right><Space>";
    const struct {
        const char* name;
        std::string keys;
        End end;
        uint8_t first, second;  // 255: no copy
    } cases[] = {
        {"a confirmed quit", edits + "qy", End::SCRIPT, SOLID_WALL, SOLID_WALL},
        {"the end of a key script", edits, End::SCRIPT, 255, 255},
        {"a hang-up", edits, End::HANG_UP, SOLID_WALL, SOLID_WALL},
        {"a crash", edits, End::CRASH, SOLID_WALL, EMPTY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateHome home;
        EndingMachine m(c.keys, c.end);
        Session s;
        newWorld(s.world, s.board);
        runEnding(m, s);
        EXPECT_EQ(copiedElement(30, 12), c.first);
        EXPECT_EQ(copiedElement(31, 12), c.second) << "the change of the last moments";
        EXPECT_FALSE(fs::exists(editorLockPath(newWorldOwner(), platform::thisProcessId())))
            << "the lock goes with the editor";
    }
}

TEST(RecoveryKeeper, AWriteThatFailsSaysSoOnce) {
    testing_support::TempDir dir;
    // A plain file takes the place of the state folder, so the folder cannot be made and the write
    // fails.
    testing_support::writeFile("state", "");
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/state").c_str());
    LoopedEditor e("<Up><Space><Wait:50>");
    runKeeping(e);
    EXPECT_EQ(rowText(e.m, platform::VISIBLE_PAGE, 3, 62, 16), "No recovery copy");

    // The first pause uses up the message. The later waits add up to 5600 ms, so another try falls
    // due with the change still unsaved, and the row must end up blank.
    LoopedEditor again("<Up><Space><Wait:50><Right><Space><Wait:2500><Wait:3100>");
    runKeeping(again);
    EXPECT_EQ(rowText(again.m, platform::VISIBLE_PAGE, 3, 62, 16), std::string(16, ' '))
        << "said once, not at every try";
}

// An object above the player whose program is typed in the program editor (Enter on it, Enter
// on "Edit program"), whose cycle is typed in the stat editor, text typed with F4, or the
// world's name typed in the world info dialog; the editor is then gone without a last chance, so
// that only what a quiet pass inside the dialog wrote remains.
TEST(RecoveryKeeper, WritesWhileADialogIsOpenWithTheDialogsUnfinishedEdit) {
    std::string erase;
    for (int i = 0; i < 8; ++i) erase += "<Backspace>";
    const struct {
        const char* name;
        std::string keys;
        std::function<void(const ParsedWorld&)> check;
    } cases[] = {
        {"the program editor", "<Up><Enter><Enter>@guard<Enter>#end<Wait:3100>",
         [](const ParsedWorld& copy) {
             EXPECT_EQ(copy.board.stats[2]->substr(statfield::HEADER_SIZE), "@guard\r#end\r");
         }},
        {"the stat editor", "<Up><Enter><Down><Down><Enter><End>" + erase + "7<Enter><Wait:3100>",
         [](const ParsedWorld& copy) {
             EXPECT_EQ(statWord(*copy.board.stats[2], statfield::CYCLE), 7);
         }},
        {"text entry, on the board itself", "<Down><F4>Hi<Wait:3100>",
         [](const ParsedWorld& copy) {
             EXPECT_EQ(copy.board.element[tileIndex(30, 14)], WHITE_ON_BLACK_TEXT);
             EXPECT_EQ(copy.board.colour[tileIndex(31, 14)], 'i');
         }},
        {"the world info dialog", "w<Enter><End>" + erase + "NAMED<Enter><Wait:3100>",
         [](const ParsedWorld& copy) { EXPECT_EQ(copy.world.name, "NAMED"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateHome home;
        EndingMachine m(c.keys, End::CRASH);
        Session s;
        newWorld(s.world, s.board);
        s.editor.settings.worldNameIsFilename = false;
        const StatRecord object = testing_support::statRecord(30, 12);
        attachStatAt(s.board, tileIndex(30, 12), 30, 12, object);
        s.board.element[tileIndex(30, 12)] = OBJECT;
        runEnding(m, s);
        EXPECT_EQ(s.board.stats[2], object) << "the session holds nothing of the dialog's edit";
        const std::optional<ParsedWorld> copy = copiedWorld();
        ASSERT_TRUE(copy) << "written while the dialog was open";
        ASSERT_TRUE(copy->board.stats[2]);
        c.check(*copy);
    }
}

TEST(RecoveryOffer, OffersEachCopyNoEditorKeepsNewestFirstYOpensItNRemovesIt) {
    StateHome home;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    const auto writeEdited = [&](int pid, uint8_t element) {
        Session edited;
        newWorld(edited.world, edited.board);
        edited.board.element[tileIndex(5, 5)] = element;
        const platform::Status written = writeRecoveryCopy(
            *openWorldFileParts(edited), std::nullopt, recoveryCopyPath(town, pid));
        ASSERT_TRUE(written) << written.error().what;
    };
    const struct {
        const char* keys;
        uint8_t opened;  // EMPTY: none
        std::vector<int> left;
    } cases[] = {
        {"y", WATER, {1, 2, 3}},  // the newest opened (for the keeper to take), the older kept
        {"<Enter>", WATER, {1, 2, 3}},
        {"ny", NORMAL_WALL, {2, 3}},  // the newest removed, the next opened
        {"nn", EMPTY, {3}},  // both removed; the copy of the running editor is never offered
        {"x<Esc>n", EMPTY, {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        writeEdited(1, WATER);
        writeEdited(2, NORMAL_WALL);
        fs::last_write_time(
            recoveryCopyPath(town, 1),
            fs::last_write_time(recoveryCopyPath(town, 2)) + std::chrono::seconds(5));
        writeEdited(3, BREAKABLE_WALL);
        testing_support::OtherProgram running(editorLockPath(town, 3));

        dialog_tests::WatchedMachine m(c.keys);
        Session s;
        newWorld(s.world, s.board);
        s.world.fileName = "TOWN.ZZT";
        const std::optional<std::string> opened = shell::offerRecoveryCopies(m, s, town);
        EXPECT_EQ(opened.has_value(), c.opened != EMPTY);
        ASSERT_FALSE(m.seen.empty());
        EXPECT_EQ(dialog_tests::textOf(m.seen.front(), 13, 17, 28), "Recover unsaved edits? (Y/N)")
            << "in the box of the confirmation prompt";
        EXPECT_EQ(dialog_tests::textOf(m.seen.front(), 12, 15, 1), "\xDA");
        EXPECT_EQ(s.board.element[tileIndex(5, 5)], c.opened);
        EXPECT_EQ(s.world.fileName, "TOWN.ZZT");
        std::vector<int> left;
        for (int pid : {1, 2, 3})
            if (fs::exists(recoveryCopyPath(town, pid))) left.push_back(pid);
        EXPECT_EQ(left, c.left);
        for (int pid : {1, 2, 3}) fs::remove(recoveryCopyPath(town, pid));
    }

    auto m = testing_support::machineWithKeys("");
    Session s;
    EXPECT_FALSE(shell::offerRecoveryCopies(m, s, fileOwner("OTHER.ZZT")))
        << "no copy, no question";
}

TEST(RecoveryOffer, AnotherRunningEditorOnTheWorldIsAskedAbout) {
    StateHome home;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    auto none = testing_support::machineWithKeys("");
    EXPECT_TRUE(shell::openAnyway(none, town, "TOWN.ZZT")) << "no other editor, no question";

    testing_support::OtherProgram other(editorLockPath(town, 4242));
    for (const auto& [keys, yes] : {std::pair{"y", true}, std::pair{"n", false}}) {
        dialog_tests::WatchedMachine m(keys);
        EXPECT_EQ(shell::openAnyway(m, town, "TOWN.ZZT"), yes);
        ASSERT_FALSE(m.seen.empty());
        const std::string first =
            "TOWN.ZZT is open in another editor (process " + std::to_string(other.pid()) + ").";
        // Centred as every box centres, halves to even: the process id's digits decide.
        EXPECT_EQ(dialog_tests::textOf(m.seen.front(), 13, dialogs::centredColumn(first.size()),
                                       static_cast<int>(first.size())),
                  first);
        EXPECT_THAT(dialog_tests::textOf(m.seen.front(), 14, 1, 60),
                    ::testing::HasSubstr("Open it anyway? (Y/N)"));
    }
    other.end();
    auto after = testing_support::machineWithKeys("");
    EXPECT_TRUE(shell::openAnyway(after, town, "TOWN.ZZT")) << "an editor that ended asks nothing";
}

}  // namespace
