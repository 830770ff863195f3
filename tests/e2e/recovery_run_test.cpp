// Crash recovery of the whole program: an editor killed with SIGKILL in the middle of editing,
// or in the middle of typing a program, leaves its recovery copy; an editor that quits with
// changes not saved, or loses its terminal, leaves it too; the next start offers it, and the
// world recovered holds the edits. A salvaged world's copy is its file's, never UNTITLED.ZZT's.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>

#include "support/editor_process.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Two empty boards with the player at (30, 13); the editor opens board 0. With `object`, an
// object without a program stands above the player on board 0.
std::string twoBoardWorld(bool object = false) {
    BoardSpec first;
    first.title = "First";
    if (object) {
        first.runs = {{1, world::EMPTY, 0}};
        for (int cell = 2; cell <= 1500; ++cell) {
            const bool above = cell == world::tileIndex(30, 12);
            const bool player = cell == world::tileIndex(30, 13);
            first.runs.push_back({1,
                                  static_cast<uint8_t>(above    ? world::OBJECT
                                                       : player ? world::PLAYER
                                                                : world::EMPTY),
                                  static_cast<uint8_t>(above || player ? 0x0F : 0)});
        }
        first.stats.push_back(statRecord(30, 12));
    }
    BoardSpec second;
    second.title = "Second";
    WorldSpec world;
    world.name = "TWO";
    return worldFile(world, {boardRecord(first), boardRecord(second)});
}

ProgramResult runEditor(const std::string& keys, const std::string& commandLine) {
    writeFile("keys.txt", keys);
    fs::create_directories("store");
    return runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", commandLine},
                      editorEnvironment());
}

std::vector<fs::path> recoveryCopies() {
    return stateFiles(".ZZT");
}

// The board `index` of a world file's bytes; nothing when it cannot be read.
std::optional<world::Board> boardIn(const std::string& worldBytes, int index) {
    const auto parsed = world::parseWorldFile(worldBytes, "W.ZZT");
    if (!parsed || index >= static_cast<int>(parsed->records.size())) return std::nullopt;
    const auto board = world::decodeBoardRecord(parsed->records[static_cast<size_t>(index)]);
    if (!board) return std::nullopt;
    return board->board;
}

// The element at (x, y) of board `index` of a world file's bytes; 255 when it cannot be read.
uint8_t elementIn(const std::string& worldBytes, int index, int x, int y) {
    const std::optional<world::Board> board = boardIn(worldBytes, index);
    return board ? board->element[world::tileIndex(x, y)] : uint8_t(255);
}

// The program of the stat in slot 2 (the object) of board 0; empty when there is none.
std::string objectProgram(const std::string& worldBytes) {
    const std::optional<world::Board> board = boardIn(worldBytes, 0);
    if (!board || !board->stats[2]) return {};
    return board->stats[2]->substr(world::statfield::HEADER_SIZE);
}

// Whether some recovery copy holds what `holds` looks for.
bool aCopyHolds(const std::function<bool(const std::string&)>& holds) {
    for (const fs::path& copy : recoveryCopies())
        if (holds(readFile(copy.string()))) return true;
    return false;
}

// Board 0 gets a wall at (30, 12), board 1 one at (30, 11); the editor then keeps editing
// nothing, as a user who went for coffee, until it is killed.
const std::string EDITS = "<Up><Space>B<Down><Enter><Up><Space>";
const std::string FOREVER = "<Wait:1000000000>";

// Runs the keys and kills the editor once a copy holds what `holds` looks for, as a crash
// would; false when the copy never came.
bool editAndKill(const std::string& keys, const std::string& commandLine,
                 const std::function<bool(const std::string&)>& holds) {
    const pid_t pid = startHeadlessEditor(keys + FOREVER, commandLine);
    const bool copied = waitUntil([&] { return aCopyHolds(holds); });
    const int status = endProcess(pid, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed, not ended";
    return copied;
}

bool hasBothWalls(const std::string& copy) {
    return elementIn(copy, 0, 30, 12) == world::SOLID_WALL &&
           elementIn(copy, 1, 30, 11) == world::SOLID_WALL;
}

TEST(CrashRecovery, AKilledEditorsEditsAreOfferedAndRecovered) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill(EDITS + "<Wait:5000>", "&TWO.ZZT", hasBothWalls))
        << "the recovery copy was written while the editor ran";
    EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld()) << "the world file itself is untouched";
    ASSERT_EQ(recoveryCopies().size(), 1u);

    // The next start asks; Y takes the copy, S saves it over the world file, Q quits.
    const ProgramResult result = runEditor("<Wait:100>yS<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(hasBothWalls(readFile("TWO.ZZT")));
    EXPECT_TRUE(recoveryCopies().empty()) << "the copy goes after the save";
    EXPECT_TRUE(stateFiles(".lock").empty()) << "and the lock with the editor";
}

TEST(CrashRecovery, TheOfferShowsInTheConfirmationBox) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill(EDITS + "<Wait:5000>", "&TWO.ZZT", hasBothWalls));
    const ProgramResult result = runEditor("", "&TWO.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 13, 17, 28), "Recover unsaved edits? (Y/N)");
    EXPECT_EQ(dumpCell(dump, 13, 17).attr, 0x1B) << "light cyan on blue";
    EXPECT_EQ(dumpCell(dump, 12, 15).ch, 218) << "the box of Are you sure";
    // Over the whole editor screen: the board and the sidebar.
    EXPECT_EQ(dumpRow(dump, 2, 63, 7), "Quillan");
    EXPECT_EQ(dumpRow(dump, 7, 62, 8), " S  Save");
}

// The copy opens on the board that was being edited, board 1 here (its wall at (30, 11)).
TEST(CrashRecovery, TheCopyOpensOnTheBoardThatWasBeingEdited) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill(EDITS + "<Wait:5000>", "&TWO.ZZT", hasBothWalls));
    const ProgramResult result = runEditor("<Wait:100>y", "&TWO.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpCell(dump, 11, 30).ch, 219) << "board 1's wall";
    EXPECT_NE(dumpCell(dump, 12, 30).ch, 219) << "not board 0's";
}

// A quit with changes not saved keeps them, up to the last one made just before Q; the next
// start offers them: N removes the copy and the world file stays as it was, Y takes them.
TEST(CrashRecovery, AQuitWithChangesNotSavedKeepsThemForTheNextStart) {
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "Y" : "N");
        TempDir dir;
        writeFile("TWO.ZZT", twoBoardWorld());
        ProgramResult result = runEditor(EDITS + "qy", "&TWO.ZZT");
        ASSERT_EQ(result.status, 0) << result.output;
        ASSERT_EQ(recoveryCopies().size(), 1u) << "kept after the quit";
        EXPECT_TRUE(hasBothWalls(readFile(recoveryCopies()[0].string())))
            << "with the change made just before Q";
        EXPECT_TRUE(stateFiles(".lock").empty());
        EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld());

        result = runEditor(taken ? "yS<Enter>qy" : "nqy", "&TWO.ZZT");
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_TRUE(recoveryCopies().empty());
        if (taken)
            EXPECT_TRUE(hasBothWalls(readFile("TWO.ZZT")));
        else
            EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld());

        result = runEditor("", "&TWO.ZZT");
        EXPECT_EQ(dumpRow(readFile("screen.bin"), 13, 17, 28), std::string(28, '\0'))
            << "the empty tiles of the board, no box";
    }
}

TEST(CrashRecovery, AnEditorThatSavesLeavesNoCopyAndAnAutomatedRunNone) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ProgramResult result = runEditor(EDITS + "<Wait:5000>S<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(fs::exists("state/quillan")) << "a copy was kept while editing";
    EXPECT_TRUE(recoveryCopies().empty());

    result = runEditor(EDITS + "<Wait:5000>", "&TWO.ZZT");  // the script's end
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_TRUE(recoveryCopies().empty());
}

TEST(CrashRecovery, ANewWorldThatWasNeverSavedIsRecoveredToo) {
    TempDir dir;
    ASSERT_TRUE(editAndKill("<Up><Space><Wait:5000>", "&", [](const std::string& copy) {
        return elementIn(copy, 0, 30, 12) == world::SOLID_WALL;
    }));
    ASSERT_EQ(recoveryCopies().size(), 1u);
    EXPECT_THAT(recoveryCopies()[0].filename().string(), ::testing::StartsWith("new-world-"))
        << "not a copy of UNTITLED.ZZT";

    const ProgramResult result = runEditor("yS<Enter>qy", "&");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(elementIn(readFile("UNTITLED.ZZT"), 0, 30, 12), world::SOLID_WALL);
}

// A program typed in the program editor (Enter on the object, Enter on "Edit program") is in
// the copy written while the program editor is still open.
TEST(CrashRecovery, AProgramTypedAndNotClosedIsRecovered) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld(true));
    ASSERT_TRUE(editAndKill(
        "<Up><Enter><Enter>@guard<Enter>#end<Wait:5000>", "&TWO.ZZT",
        [](const std::string& copy) { return objectProgram(copy) == "@guard\r#end\r"; }));
    EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld(true));
    const ProgramResult result = runEditor("yS<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(objectProgram(readFile("TWO.ZZT")), "@guard\r#end\r");
}

// A wall beside the player, then a pause, in which a copy is written; then a program typed, and
// a key in every pass after it, so that no quiet pass comes again: only the last copy written at
// the hang-up can hold the program.
TEST(CrashRecovery, AHangUpInTheProgramEditorKeepsWhatWasTyped) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld(true));
    std::string keys = "<Right><Space><Wait:5000><Left><Up><Enter><Enter>@guard<Enter>#end";
    for (int i = 0; i < 200000; ++i) keys += "<Left><Right>";
    const pid_t pid = startHeadlessEditor(keys, "&TWO.ZZT");
    ASSERT_TRUE(waitUntil([] { return recoveryCopies().size() == 1; })) << "the pause's copy";
    const std::string paused = readFile(recoveryCopies()[0].string());
    EXPECT_EQ(elementIn(paused, 0, 31, 13), world::SOLID_WALL);
    EXPECT_EQ(objectProgram(paused), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the program is typed
    EXPECT_EQ(readFile(recoveryCopies()[0].string()), paused) << "no quiet pass, no copy since";
    const int status = endProcess(pid, SIGHUP);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by itself, once the copy was written";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
    EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld(true));
    EXPECT_TRUE(fs::is_empty("store")) << "the board store is removed";
    ASSERT_EQ(recoveryCopies().size(), 1u);
    const std::string last = readFile(recoveryCopies()[0].string());
    EXPECT_EQ(objectProgram(last), "@guard\r#end\r");
    EXPECT_EQ(elementIn(last, 0, 31, 13), world::SOLID_WALL);

    const ProgramResult result = runEditor("yS<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(objectProgram(readFile("TWO.ZZT")), "@guard\r#end\r");
}

// The terminal closed, as a dropped connection closes it: with the hang-up signal, and with its
// input ended alone (a terminal that is not the editor's controlling one).
TEST(CrashRecovery, ATerminalThatGoesAwayIsACrashToRecoverFrom) {
    for (const bool controlling : {true, false}) {
        SCOPED_TRACE(controlling ? "hang-up and end of input" : "end of input");
        TempDir dir;
        writeFile("TWO.ZZT", twoBoardWorld());
        TerminalEditor editor("&TWO.ZZT", controlling);
        // Its screen is read as it comes, until the editor runs (its lock is taken).
        ASSERT_TRUE(waitUntil([&] {
            editor.drain(std::chrono::milliseconds(20));
            return !stateFiles(".lock").empty();
        }));
        editor.type("\x1b[A ");  // Up, Space: a wall at (30, 12)
        editor.drain(std::chrono::milliseconds(300));
        const int status = editor.hangUp();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by itself";
        EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld());
        EXPECT_TRUE(fs::is_empty("store"));
        ASSERT_EQ(recoveryCopies().size(), 1u);
        EXPECT_EQ(elementIn(readFile(recoveryCopies()[0].string()), 0, 30, 12), world::SOLID_WALL);

        const ProgramResult result = runEditor("yS<Enter>qy", "&TWO.ZZT");
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(elementIn(readFile("TWO.ZZT"), 0, 30, 12), world::SOLID_WALL);
    }
}

// X.ZZT is cut short (it opens in part, as UNTITLED.ZZT) or no world at all (refused, a new
// UNTITLED.ZZT world starts), beside an older UNTITLED.ZZT of the user's own. The copy of what
// was edited is X.ZZT's: offered when X.ZZT is opened again, never when UNTITLED.ZZT is.
TEST(CrashRecovery, ASalvagedOrRefusedWorldsCopyBelongsToTheFileItCameFrom) {
    const struct {
        const char* name;
        std::string file;
    } cases[] = {{"cut short", twoBoardWorld().substr(0, twoBoardWorld().size() - 10)},
                 {"refused", "no world at all"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile("X.ZZT", c.file);
        const std::string untitled = twoBoardWorld(true);
        writeFile("UNTITLED.ZZT", untitled);
        fs::last_write_time("UNTITLED.ZZT", fs::last_write_time("X.ZZT") - std::chrono::hours(1));
        // Enter answers the message of the file opened in part or refused.
        ASSERT_TRUE(
            editAndKill("<Enter><Up><Space><Wait:5000>", "&X.ZZT", [](const std::string& copy) {
                return elementIn(copy, 0, 30, 12) == world::SOLID_WALL;
            }));

        ProgramResult result = runEditor("", "&UNTITLED.ZZT");
        EXPECT_NE(dumpRow(readFile("screen.bin"), 13, 17, 28), "Recover unsaved edits? (Y/N)")
            << "UNTITLED.ZZT is offered nothing";
        EXPECT_EQ(recoveryCopies().size(), 1u);

        // X.ZZT again: the message, then the offer; Y, then S to a name of its own.
        std::string rename = "S<End>";
        for (int i = 0; i < 12; ++i) rename += "<Backspace>";
        result = runEditor("<Enter>y" + rename + "SAVED.ZZT<Enter>qy", "&X.ZZT");
        ASSERT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(elementIn(readFile("SAVED.ZZT"), 0, 30, 12), world::SOLID_WALL)
            << "the edit made after the file was opened";
        EXPECT_EQ(readFile("X.ZZT"), c.file);
        EXPECT_EQ(readFile("UNTITLED.ZZT"), untitled);
    }
}

}  // namespace
