// The board store lost while the editor runs: its folder removed, the temporary folder taken
// away or full. Whatever happens to it, the world saved afterwards is the world edited.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/headless/headless_machine.h"
#include "shell/program.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/world_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using sdl_testing::ScopedEnv;
using testing_support::FileSizeLimit;

// Three boards whose records are a few hundred bytes each; the editor opens board 1.
std::string threeBoardWorld() {
    std::vector<std::string> boards;
    for (const char* title : {"Title", "Cave", "Last"}) {
        BoardSpec spec;
        spec.title = title;
        spec.stats = {statRecord(30, 13),
                      statRecord(4, 4, "@" + std::string(title) + "\r" + std::string(300, 'x'))};
        boards.push_back(boardRecord(spec));
    }
    WorldSpec world;
    world.name = "CAVES";
    world.startingBoard = 1;
    return worldFile(world, boards);
}

// Board 0 edited, then board 1, then board 2 opened and left as it was; saved; quit.
const std::string EDITING =
    "B<Home><Enter><Right><Space>B<Down><Enter><Down><Space>B<End><Up><Enter>";
const std::string SAVING = "S<Enter>qy";

std::vector<fs::path> storeFolders(const fs::path& base) {
    std::vector<fs::path> folders;
    std::error_code ec;
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("quillan-boards-", 0) == 0)
            folders.push_back(it->path());
    return folders;
}

// The world as it is saved when nothing happens to the store.
std::string savedUntroubled() {
    TempDir dir;
    writeFile("TOWN.ZZT", threeBoardWorld());
    writeFile("keys.txt", EDITING + SAVING);
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "&TOWN.ZZT"}, {"TMPDIR=" + dir.path()});
    EXPECT_EQ(result.status, 0) << result.output;
    return readFile("TOWN.ZZT");
}

const std::string& expectedWorld() {
    static const std::string saved = savedUntroubled();
    return saved;
}

// The temporary folder and the cache folder of a run, both inside the test's folder.
class StoreLoss : public ::testing::Test {
protected:
    StoreLoss()
        : tmp(fs::current_path() / "tmp"),
          cache(fs::current_path() / "cache"),
          tmpdir_("TMPDIR", tmp.c_str()),
          cacheHome_("XDG_CACHE_HOME", cache.c_str()) {
        fs::create_directory(tmp);
        fs::create_directory(cache);
        writeFile("TOWN.ZZT", threeBoardWorld());
        expected = expectedWorld();  // before anything is done to the temporary folder
    }
    std::vector<std::string> environment() const {
        return {"TMPDIR=" + tmp.string(), "XDG_CACHE_HOME=" + cache.string(),
                "XDG_STATE_HOME=" + (fs::current_path() / "state").string()};
    }
    void expectNoStoreLeft() {
        const std::vector<fs::path> none;
        EXPECT_EQ(storeFolders(tmp), none);
        EXPECT_EQ(storeFolders(cache), none);
        EXPECT_EQ(storeFolders("."), none);
    }

    TempDir dir;
    fs::path tmp;
    fs::path cache;
    std::string expected;

private:
    ScopedEnv tmpdir_;
    ScopedEnv cacheHome_;
};

// The editor in this process on a headless machine that, before every pass, lets something
// happen to the store; it is told how many keys the editor has taken so far.
class TroubledMachine : public platform::HeadlessMachine {
public:
    TroubledMachine(std::string_view keys, std::function<void(int)> trouble)
        : HeadlessMachine(optionsFor(keys)), trouble_(std::move(trouble)) {}
    platform::Key readKey() override {
        const platform::Key key = HeadlessMachine::readKey();
        if (!key.none()) ++taken_;
        return key;
    }
    void idle() override {
        trouble_(taken_);
        const platform::Page& shown = page(displayedPage());
        std::string text;
        for (const platform::Cell& cell : shown) text += static_cast<char>(cell.ch);
        if (text.find("in memory only") != std::string::npos) ++noticeShown;
        HeadlessMachine::idle();
    }
    int noticeShown = 0;  // passes during which the store's notice was on the screen

private:
    static platform::HeadlessOptions optionsFor(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        return options;
    }
    std::function<void(int)> trouble_;
    int taken_ = 0;
};

TEST_F(StoreLoss, ACleanerRemovingTheStoreAtEveryPassCostsNothing) {
    int removed = 0;
    TroubledMachine m(EDITING + SAVING, [&](int) {
        for (const fs::path& folder : storeFolders(tmp)) removed += fs::remove_all(folder) > 0;
    });
    EXPECT_EQ(shell::runProgram(m, "&TOWN.ZZT"), 0);
    EXPECT_GE(removed, 4) << "the store was made again after every loss";
    EXPECT_EQ(m.noticeShown, 0) << "nothing to say: a folder could always be made";
    EXPECT_EQ(readFile("TOWN.ZZT"), expected);
    expectNoStoreLeft();
}

TEST_F(StoreLoss, TheTemporaryFolderTakenAwayAndAFileInItsPlaceCostsNothing) {
    TroubledMachine m(EDITING + SAVING, [&](int taken) {
        if (taken == 1 && fs::is_directory(tmp)) {
            fs::remove_all(tmp);
            writeFile(tmp, "not a folder");
        }
    });
    EXPECT_EQ(shell::runProgram(m, "&TOWN.ZZT"), 0);
    EXPECT_EQ(m.noticeShown, 0) << "the cache folder took the store";
    EXPECT_EQ(readFile("TOWN.ZZT"), expected);
    expectNoStoreLeft();
}

TEST_F(StoreLoss, AFullDiskKeepsTheBoardsInMemoryAndSaysSoOnce) {
    // The board list stores the open board first: the notice comes before the list.
    ASSERT_EQ(EDITING[0], 'B');
    const std::string keys = "B<Esc>" + EDITING.substr(1) + SAVING;
    const int keysBeforeSaving =
        static_cast<int>(platform::parseKeyScript(EDITING).steps.size()) + 1;
    std::optional<FileSizeLimit> full;
    // Full from the first pass until the save; the store's records do not fit, nor does the
    // world. The settings file was written before.
    TroubledMachine m(keys, [&](int taken) {
        if (taken >= keysBeforeSaving)
            full.reset();
        else if (!full)
            full.emplace(100);
    });
    EXPECT_EQ(shell::runProgram(m, "&TOWN.ZZT"), 0);
    full.reset();
    EXPECT_GT(m.noticeShown, 0);
    EXPECT_EQ(readFile("TOWN.ZZT"), expected) << "the <Esc> took the notice away, once";
    expectNoStoreLeft();
}

// The real program, its temporary folder unusable from the start.
TEST_F(StoreLoss, ATemporaryFolderThatIsAFileOrMissingSendsTheStoreToTheCacheFolder) {
    for (const char* what : {"a file", "missing"}) {
        SCOPED_TRACE(what);
        writeFile("TOWN.ZZT", threeBoardWorld());
        fs::remove_all(tmp);
        if (std::string(what) == "a file") writeFile(tmp, "not a folder");
        writeFile("keys.txt", EDITING + SAVING);
        const ProgramResult result =
            runQuillan({"--headless", "--keys", "keys.txt", "&TOWN.ZZT"}, environment());
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(readFile("TOWN.ZZT"), expected);
        expectNoStoreLeft();
    }
}

// The real program, its store folder removed by another process while it runs: the
// remover stops the editor, removes the folder and lets it go on, for every folder it sees.
// How often it finds one depends on timing (the runs in this process above make every loss
// certain); whenever it does, the world must still come out whole.
TEST_F(StoreLoss, TheStoreRemovedByAnotherProcessWhileTheEditorRunsCostsNothing) {
    std::atomic<bool> done{false};
    std::atomic<int> removed{0};
    std::thread remover([&] {
        while (!done) {
            for (const fs::path& folder : storeFolders(tmp)) {
                const std::string name = folder.filename().string();
                const pid_t editor = std::stoi(name.substr(15, name.rfind('-') - 15));
                if (kill(editor, SIGSTOP) != 0) continue;
                std::error_code ec;
                if (fs::remove_all(folder, ec) > 0) ++removed;
                kill(editor, SIGCONT);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    // Many passes on each board, so that the remover finds the store between them.
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += EDITING.substr(0, 14) + "B<Down><Enter>B<Up><Enter>";
    writeFile("keys.txt", keys + EDITING + SAVING);
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "&TOWN.ZZT"}, environment());
    done = true;
    remover.join();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(readFile("TOWN.ZZT"), expected) << removed << " folders removed";
    expectNoStoreLeft();
}

// A process id that belonged to a process which has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(StoreLoss, StartUpRemovesTheLeftoversOfEndedEditorsAndInterruptedSaves) {
    const auto storeOf = [&](pid_t pid) {
        const fs::path folder = tmp / ("quillan-boards-" + std::to_string(pid) + "-a1B2c3");
        fs::create_directory(folder);
        writeFile(folder / "BOARD1.TMP", "board");
        writeFile(folder / (".BOARD2.TMP.quillan-" + std::to_string(pid) + "-x1Y2z3"),
                  "half a board");
        return folder;
    };
    const fs::path ended = storeOf(endedProcess());
    const fs::path running = storeOf(getpid());  // this test is still running
    const std::string cutSave = ".TOWN.ZZT.quillan-" + std::to_string(endedProcess()) + "-q1W2e3";
    writeFile(cutSave, "half a save");
    writeFile("keys.txt", "qy");
    const ProgramResult result =
        runQuillan({"--headless", "--keys", "keys.txt", "&TOWN.ZZT"}, environment());
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(running / "BOARD1.TMP"));
    EXPECT_FALSE(fs::exists(cutSave));
    EXPECT_EQ(readFile("TOWN.ZZT"), threeBoardWorld());
}

}  // namespace
