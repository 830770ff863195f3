// Whole-program runs on the files around a world that are not the editor's to take: a user's
// dot-files beside it, links where the editor writes files of its own, and a file-size limit.
// Every file that must survive is compared byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

std::string smallWorld(const std::string& name) {
    BoardSpec title;
    title.title = "Title";
    WorldSpec world;
    world.name = name;
    return worldFile(world, {boardRecord(title)});
}

// A process id that belonged to a process which has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class UserFiles : public ::testing::Test {
protected:
    // The board store and the state folder inside the test's folder.
    std::vector<std::string> environment() const {
        const std::string here = fs::current_path().string();
        return {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"};
    }

    ProgramResult run(const std::string& keys, const std::string& commandLine) const {
        writeFile("keys.txt", keys);
        fs::create_directories("store");
        return runQuillan({"--headless", "--keys", "keys.txt", "--dump", "screen.bin", commandLine},
                          environment());
    }

    TempDir dir;
};

// Start-up clears away only what an editor that is no longer running left: a user's copies
// that look like temporary files stay, however old, in the current folder and the world's.
TEST_F(UserFiles, StartUpRemovesOnlyTheTemporaryFilesOfEndedEditors) {
    fs::create_directories("worlds");
    writeFile("TOWN.ZZT", smallWorld("TOWN"));
    writeFile("worlds/CAVE.ZZT", smallWorld("CAVE"));
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getpid());  // this test: another editor at work
    const std::vector<std::string> kept = {
        ".TOWN.ZZT.backup",
        ".OTHER.ZZT.v2copy",
        ".TOWN.ZZT.a1B2c3",
        "worlds/.CAVE.ZZT.backup",
        "worlds/.CAVE.ZZT.Qw3Er4",
        ".TOWN.ZZT.quillan-" + running + "-a1B2c3",
    };
    const std::vector<std::string> removed = {
        ".TOWN.ZZT.quillan-" + ended + "-a1B2c3",
        "worlds/.CAVE.ZZT.quillan-" + ended + "-x9Y8z7",
    };
    for (const std::string& file : kept) {
        writeFile(file, "the user's copy of " + file);
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24));
    }
    for (const std::string& file : removed) writeFile(file, "half a save");

    const ProgramResult result = run("qy", "&WORLDS\\CAVE.ZZT");

    EXPECT_EQ(result.status, 0) << result.output;
    for (const std::string& file : kept)
        EXPECT_EQ(readFile(file), "the user's copy of " + file) << file;
    for (const std::string& file : removed) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(readFile("TOWN.ZZT"), smallWorld("TOWN"));
    EXPECT_EQ(readFile("worlds/CAVE.ZZT"), smallWorld("CAVE"));
}

}  // namespace
