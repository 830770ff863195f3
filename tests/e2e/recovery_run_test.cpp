// Crash recovery of the whole program: an editor killed with SIGKILL in the middle of editing
// leaves its recovery copy, the next start offers it, and the world recovered holds the edits.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Two empty boards with the player at (30, 13); the editor opens board 0.
std::string twoBoardWorld() {
    BoardSpec first;
    first.title = "First";
    BoardSpec second;
    second.title = "Second";
    WorldSpec world;
    world.name = "TWO";
    return worldFile(world, {boardRecord(first), boardRecord(second)});
}

// The environment of every run: the board store and the state folder inside the test's folder.
std::vector<std::string> environment() {
    const std::string here = fs::current_path().string();
    return {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"};
}

// Starts the editor headless on the keys without waiting for it.
pid_t startEditor(const std::string& keys, const std::string& commandLine) {
    writeFile("keys.txt", keys);
    fs::create_directories("store");
    const std::vector<std::string> env = environment();
    const pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& entry : env) putenv(strdup(entry.c_str()));
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(QUILLAN_BINARY, QUILLAN_BINARY, "--headless", "--keys", "keys.txt", "--dump",
              "screen.bin", commandLine.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

ProgramResult runEditor(const std::string& keys, const std::string& commandLine) {
    writeFile("keys.txt", keys);
    fs::create_directories("store");
    return runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", commandLine},
                      environment());
}

// The recovery copies in the state folder, without the temporary files of writes under way.
std::vector<fs::path> recoveryCopies() {
    std::vector<fs::path> copies;
    std::error_code ec;
    for (fs::directory_iterator it("state/quillan", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string()[0] != '.') copies.push_back(it->path());
    return copies;
}

// The element at (x, y) of board `index` of a world file's bytes; 255 when it cannot be read.
uint8_t elementIn(const std::string& worldBytes, int index, int x, int y) {
    const auto parsed = world::parseWorldFile(worldBytes, "W.ZZT");
    if (!parsed || index >= static_cast<int>(parsed->records.size())) return 255;
    const auto board = world::decodeBoardRecord(parsed->records[static_cast<size_t>(index)]);
    return board ? board->board.element[world::tileIndex(x, y)] : uint8_t(255);
}

// Board 0 gets a wall at (30, 12), board 1 one at (30, 11); the editor then keeps editing
// nothing, as a user who went for coffee, until it is killed.
const std::string EDITS = "<Up><Space>B<Down><Enter><Up><Space>";

// Runs the edits and kills the editor once its copy holds them, as a crash would; false when
// the copy never came.
bool editAndKill() {
    const pid_t pid = startEditor(EDITS + "<Wait:5000><Wait:1000000000>", "&TWO.ZZT");
    bool copied = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!copied && std::chrono::steady_clock::now() < deadline) {
        for (const fs::path& copy : recoveryCopies())
            copied = copied || elementIn(readFile(copy.string()), 1, 30, 11) == world::SOLID_WALL;
        if (!copied) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed, not ended";
    return copied;
}

TEST(CrashRecovery, AKilledEditorsEditsAreOfferedAndRecovered) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill()) << "the recovery copy was written while the editor ran";
    EXPECT_EQ(readFile("TWO.ZZT"), twoBoardWorld()) << "the world file itself is untouched";
    ASSERT_EQ(recoveryCopies().size(), 1u);

    // The next start asks; Y takes the copy, S saves it over the world file, Q quits.
    const ProgramResult result = runEditor("<Wait:100>yS<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string saved = readFile("TWO.ZZT");
    EXPECT_EQ(elementIn(saved, 0, 30, 12), world::SOLID_WALL) << "the edit on board 0";
    EXPECT_EQ(elementIn(saved, 1, 30, 11), world::SOLID_WALL) << "the edit on board 1";
    EXPECT_TRUE(recoveryCopies().empty()) << "the copy goes after the save";
}

TEST(CrashRecovery, TheOfferShowsInTheConfirmationBox) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill());
    const ProgramResult result = runEditor("", "&TWO.ZZT");
    EXPECT_EQ(result.status, 3) << result.output;
    const std::string dump = readFile("screen.bin");
    EXPECT_EQ(dumpRow(dump, 13, 17, 28), "Recover unsaved edits? (Y/N)");
    EXPECT_EQ(dumpCell(dump, 13, 17).attr, 0x1B) << "light cyan on blue";
    EXPECT_EQ(dumpCell(dump, 12, 15).ch, 218) << "the box of Are you sure";
}

TEST(CrashRecovery, NoOpensTheWorldFileAndAQuitRemovesTheCopy) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ASSERT_TRUE(editAndKill());
    const ProgramResult result = runEditor("nS<Enter>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(elementIn(readFile("TWO.ZZT"), 0, 30, 12), world::EMPTY) << "the file as it was";
    EXPECT_TRUE(recoveryCopies().empty());
}

TEST(CrashRecovery, AnEditorThatQuitsLeavesNoCopyAndTheNextStartAsksNothing) {
    TempDir dir;
    writeFile("TWO.ZZT", twoBoardWorld());
    ProgramResult result = runEditor(EDITS + "<Wait:5000>qy", "&TWO.ZZT");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(fs::exists("state/quillan")) << "a copy was kept while editing";
    EXPECT_TRUE(recoveryCopies().empty());

    result = runEditor(EDITS + "<Wait:5000>", "&TWO.ZZT");  // the script's end, as a quit
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_TRUE(recoveryCopies().empty());

    result = runEditor("", "&TWO.ZZT");
    EXPECT_EQ(dumpRow(readFile("screen.bin"), 13, 17, 28), std::string(28, '\0'))
        << "the empty tiles of the board, no box";
}

TEST(CrashRecovery, ANewWorldThatWasNeverSavedIsRecoveredToo) {
    TempDir dir;
    const pid_t pid = startEditor("<Up><Space><Wait:5000><Wait:1000000000>", "&");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (recoveryCopies().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(recoveryCopies().size(), 1u);

    const ProgramResult result = runEditor("yS<Enter>qy", "&");
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(elementIn(readFile("UNTITLED.ZZT"), 0, 30, 12), world::SOLID_WALL);
}

}  // namespace
