/*
 * Checks a store that keeps board records in memory and mirrors them as numbered files in a
 * private temporary folder. The fixture points the environment at fresh folders, so a test can
 * judge what a store leaves behind by looking at whether they are empty again. Records are built
 * from the board number, which lets the same helpers write them and later check both memory and
 * files. Trouble is produced for real: folders are deleted under a live store, a file size limit
 * makes writes fail, child processes die by signals, and ids of ended processes mark leftovers to
 * be swept.
 */
#include "world/session/board_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/exit_cleanup.h"
#include "support/file_size_limit.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/succeeded.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using sdl_testing::ScopedEnv;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing_support::FileSizeLimit;
using testing_support::succeeded;
using world::BoardStore;
using world::storeFileName;

// Points TMPDIR at a fresh folder, and the cache folder at another, for the life of the object.
class PrivateTmp {
public:
    // Both folders are made below whatever the current folder is at this moment, so the object
    // must be built once the test's own folder is in place.
    PrivateTmp()
        : folder_(fs::current_path() / "tmp"),
          cache_(fs::current_path() / "cache"),
          tmpdir_("TMPDIR", folder_.c_str()),
          cacheHome_("XDG_CACHE_HOME", cache_.c_str()) {
        fs::create_directory(folder_);
        fs::create_directory(cache_);
    }
    const fs::path& folder() const { return folder_; }
    const fs::path& cache() const { return cache_; }
    // A store may fall back from TMPDIR to the cache folder, so looking at only one of them could
    // miss a leftover.
    bool empty() const { return fs::is_empty(folder_) && fs::is_empty(cache_); }

private:
    // The paths must stay declared before the two ScopedEnv members: members are initialised in
    // declaration order, and tmpdir_ and cacheHome_ take their values from folder_ and cache_.
    fs::path folder_;
    fs::path cache_;
    ScopedEnv tmpdir_;
    ScopedEnv cacheHome_;
};

// Reads every entry of the folder, not just those with expected names, so comparing the map also
// catches stray files. The map is sorted by name, which makes the order of the directory listing
// irrelevant.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = testing_support::readFile(entry.path());
    return files;
}

// A record of `size` bytes that tells boards apart.
std::string recordOf(int board, size_t size = 40) {
    // Board 2 gives the byte 2 followed by 39 times 'c'. Board 0 starts with a zero byte, so a
    // record handled as a C string would come back empty. The size must be at least 1 for the
    // first byte to be set.
    std::string record(size, static_cast<char>('a' + board));
    record[0] = static_cast<char>(board);
    return record;
}

class Store : public ::testing::Test {
protected:
    // Every record written so far, as each store file must hold it.
    void writeBoards(BoardStore& store, int count, size_t size = 40) {
        // A failed ASSERT here leaves only this helper; the calling test carries on with its next
        // line.
        for (int board = 0; board < count; ++board)
            ASSERT_TRUE(succeeded(store.write(board, recordOf(board, size))));
    }
    // Compares memory every time but files only while the store has a folder. A test that needs
    // the files to exist has to check folder() itself, or a store in memory only would pass too.
    void expectEveryBoard(const BoardStore& store, int count, size_t size = 40) {
        for (int board = 0; board < count; ++board) {
            EXPECT_EQ(store.read(board), recordOf(board, size)) << "board " << board;
            if (!store.folder().empty()) {
                EXPECT_EQ(testing_support::readFile(store.pathOf(board)), recordOf(board, size))
                    << "file of board " << board;
            }
        }
    }

    // Built in this order and torn down in reverse: tmp makes its folders inside the current
    // folder, so it must come after dir and be gone before it.
    testing_support::TempDir dir;
    PrivateTmp tmp;
};

TEST(StoreFileName, NumbersFilesFromOne) {
    EXPECT_EQ(storeFileName(0), "BOARD1.TMP");
    EXPECT_EQ(storeFileName(10), "BOARD11.TMP");
    EXPECT_EQ(storeFileName(150), "BOARD151.TMP");
}

TEST_F(Store, KeepsEachRecordByteForByteInAPrivateFolder) {
    BoardStore store;
    EXPECT_EQ(store.pathOf(0), "") << "no folder before the first write";
    // The length is given because the literal holds zero bytes; without it the string would end
    // after the first byte. The other bytes include 0x1A and a CR LF pair, which handling as text
    // could alter.
    const std::string record("\x05\x00\x1A\xFF\x00\x0D\x0A", 7);
    ASSERT_TRUE(succeeded(store.write(3, record)));
    EXPECT_EQ(store.read(3), record);
    EXPECT_FALSE(store.read(2)) << "never written";
    EXPECT_FALSE(store.read(4));
    EXPECT_FALSE(store.read(-1));
    EXPECT_EQ(fs::path(store.folder()).parent_path(), tmp.folder()) << "under TMPDIR";
    // The pattern must match the whole name: the process id, then exactly six characters that keep
    // stores of one process apart. The id is what removeLeftovers later uses to find out whether
    // the owner still runs.
    EXPECT_THAT(fs::path(store.folder()).filename().string(),
                MatchesRegex("quillan-boards-" + std::to_string(getpid()) + "-......"))
        << "named after the editor that owns it";
    EXPECT_EQ(fs::path(store.pathOf(3)).filename(), "BOARD4.TMP");
    EXPECT_EQ(testing_support::readFile(store.pathOf(3)), record);
    struct stat status {};
    ASSERT_EQ(stat(store.folder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only this user can read the boards";
    EXPECT_FALSE(fs::exists("BOARD4.TMP")) << "nothing in the current folder";
}

TEST_F(Store, RefusesANegativeBoardNumber) {
    BoardStore store;
    const platform::Status refused = store.write(-1, "x");
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.error().what, HasSubstr("no board -1"));
    // The refusal comes before any folder is made, so a bad number leaves no trace on disk.
    EXPECT_TRUE(tmp.empty());
}

TEST_F(Store, TwoStoresNeverShareFiles) {
    BoardStore first;
    BoardStore second;
    ASSERT_TRUE(first.write(0, "first"));
    ASSERT_TRUE(second.write(0, "second"));
    // Both stores belong to the same process, so the id in the folder name cannot separate them;
    // the ending has to.
    EXPECT_NE(first.folder(), second.folder());
    EXPECT_EQ(first.read(0), "first");
    EXPECT_EQ(second.read(0), "second");
}

TEST_F(Store, ARewriteReplacesTheRecord) {
    BoardStore store;
    ASSERT_TRUE(store.write(0, "a longer first record"));
    // The second record is shorter on purpose: written over the first without cutting the file, it
    // would leave "shortger first record".
    ASSERT_TRUE(store.write(0, "short"));
    EXPECT_EQ(store.read(0), "short");
    EXPECT_EQ(filesIn(store.folder()),
              (std::map<std::string, std::string>{{"BOARD1.TMP", "short"}}));
}

TEST_F(Store, DiscardRemovesItsFilesAndFolderAndNothingElse) {
    testing_support::writeFile("OTHER.TMP", "someone else's");
    // Has the name of one of the store's own files but lies in the current folder, so a discard
    // that removed files by bare name would take it.
    testing_support::writeFile("BOARD1.TMP", "not the store's");
    BoardStore store;
    // Twelve boards reach BOARD12.TMP, so names with two digits have to be removed as well.
    writeBoards(store, 12);
    const std::string folder = store.folder();
    store.discardStore();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(store.folder(), "");
    EXPECT_FALSE(store.read(0)) << "the records are forgotten too";
    EXPECT_EQ(testing_support::readFile("OTHER.TMP"), "someone else's");
    EXPECT_EQ(testing_support::readFile("BOARD1.TMP"), "not the store's");
    EXPECT_TRUE(tmp.empty());
    ASSERT_TRUE(store.write(0, "again")) << "a discarded store can be used again";
    EXPECT_EQ(store.read(0), "again");
}

TEST_F(Store, ReplaceWithTakesTheStagedFilesAndDropsItsOwn) {
    BoardStore open;
    BoardStore staged;
    // Board 11 exists only in the old world, so reading it after the replacement shows whether
    // records were swapped or merely merged.
    ASSERT_TRUE(open.write(11, "old world"));
    ASSERT_TRUE(staged.write(0, "new world"));
    const std::string oldFolder = open.folder();
    const std::string stagedFolder = staged.folder();
    open.replaceWith(staged);
    EXPECT_FALSE(fs::exists(oldFolder));
    EXPECT_EQ(open.folder(), stagedFolder);
    EXPECT_EQ(open.read(0), "new world");
    EXPECT_FALSE(open.read(11));
    // The staged store must let go of its folder, since its own destructor runs later and would
    // otherwise delete the files that the open store now owns.
    EXPECT_EQ(staged.folder(), "");
    EXPECT_FALSE(staged.read(0));
    open.discardStore();
    EXPECT_TRUE(tmp.empty());
}

TEST_F(Store, DestructionDiscards) {
    // Declared outside the block so that the path outlives the store.
    std::string folder;
    {
        BoardStore store;
        ASSERT_TRUE(store.write(0, "x"));
        folder = store.folder();
    }
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(Store, AFolderRemovedWhileInUseIsMadeAgainWithEveryRecord) {
    BoardStore store;
    writeBoards(store, 5);
    const std::string first = store.folder();
    fs::remove_all(first);  // a cleaner of temporary files
    for (int board = 0; board < 5; ++board)
        EXPECT_EQ(store.read(board), recordOf(board)) << "kept in memory: board " << board;

    // Writing one board is enough: the store notices that its folder is gone, makes another and
    // puts all five records into it from memory, not only board 2.
    ASSERT_TRUE(succeeded(store.write(2, recordOf(2))));
    ASSERT_NE(store.folder(), "");
    EXPECT_NE(store.folder(), first) << "a new folder, never the old name again";
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(filesIn(store.folder()).size(), 5u);
    expectEveryBoard(store, 5);
    std::vector<std::string> lines;
    EXPECT_FALSE(store.takeNotice(lines)) << "nothing was lost: nothing to say";
    store.discardStore();
    EXPECT_TRUE(tmp.empty());
}

TEST_F(Store, AFolderPutInPlaceOfTheRemovedOneIsLeftAlone) {
    BoardStore store;
    writeBoards(store, 3);
    const std::string first = store.folder();
    fs::remove_all(first);
    // The path exists again, so a test for existence alone would take this folder for the store's
    // own. The store has to tell that it is a different folder before it writes or removes
    // anything there.
    fs::create_directory(first);  // someone else's folder under the old name
    fs::permissions(first, fs::perms::all);
    testing_support::writeFile(first + "/BOARD1.TMP", "theirs");

    ASSERT_TRUE(succeeded(store.write(1, recordOf(1))));
    EXPECT_NE(store.folder(), first);
    EXPECT_EQ(filesIn(first), (std::map<std::string, std::string>{{"BOARD1.TMP", "theirs"}}))
        << "no board is written into it";
    expectEveryBoard(store, 3);
    store.discardStore();
    EXPECT_EQ(filesIn(first), (std::map<std::string, std::string>{{"BOARD1.TMP", "theirs"}}))
        << "nor is anything removed from it";
}

// The path comes from a function and not a plain string because the parameters are made apart from
// the running test, while the paths and the file must be made in the current folder of the test
// itself.
struct UnusableTmp {
    const char* what;
    std::function<std::string()> arrange;  // the TMPDIR to use
};

// GoogleTest finds this by its name and prints the description in failures instead of the raw
// bytes of the struct.
void PrintTo(const UnusableTmp& c, std::ostream* out) {
    *out << c.what;
}

class StoreWithUnusableTmp : public Store, public ::testing::WithParamInterface<UnusableTmp> {};

TEST_P(StoreWithUnusableTmp, GoesToTheCacheFolderAndLosesNothing) {
    // Replaces the TMPDIR set by the fixture for this test only, while XDG_CACHE_HOME still names
    // the fixture's cache folder, the next place the store tries.
    const ScopedEnv tmpdir("TMPDIR", GetParam().arrange().c_str());
    BoardStore store;
    writeBoards(store, 4);
    EXPECT_EQ(fs::path(store.folder()).parent_path(), tmp.cache());
    expectEveryBoard(store, 4);
    std::vector<std::string> lines;
    EXPECT_FALSE(store.takeNotice(lines)) << "a folder elsewhere costs nothing";
    store.discardStore();
    EXPECT_TRUE(fs::is_empty(tmp.cache()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreWithUnusableTmp,
    ::testing::Values(UnusableTmp{"a missing folder",
                                  [] { return (fs::current_path() / "gone").string(); }},
                      UnusableTmp{"a file",
                                  [] {
                                      testing_support::writeFile("plain", "");
                                      return (fs::current_path() / "plain").string();
                                  }},
                      UnusableTmp{"a folder under a file",
                                  [] {
                                      testing_support::writeFile("plain", "");
                                      return (fs::current_path() / "plain/sub").string();
                                  }}),
    [](const ::testing::TestParamInfo<UnusableTmp>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a missing folder"
        // becomes "a_missing_folder".
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(Store, WithoutTheCacheFolderItTakesTheOneInHome) {
    // The first two choices are taken away, TMPDIR by a missing folder and XDG_CACHE_HOME by
    // having no value, which leaves .cache under HOME.
    const ScopedEnv tmpdir("TMPDIR", (fs::current_path() / "gone").c_str());
    const ScopedEnv cache("XDG_CACHE_HOME", nullptr);
    fs::create_directories("home/.cache");
    const ScopedEnv home("HOME", (fs::current_path() / "home").c_str());
    BoardStore store;
    writeBoards(store, 2);
    EXPECT_EQ(fs::path(store.folder()).parent_path(), fs::current_path() / "home/.cache");
    expectEveryBoard(store, 2);
}

TEST_F(Store, WhenNoFileCanBeWrittenItGoesOnFromMemoryAndSaysSoOnce) {
    BoardStore store;
    writeBoards(store, 2);
    std::vector<std::string> lines;
    {
        // Folders can still be made under this limit, but a 40-byte record does not fit in 10
        // bytes, so the failure comes while a file is being written. The writes still succeed,
        // because the record is kept in memory.
        FileSizeLimit full(10);  // every record is larger: every folder is full
        writeBoards(store, 6);
        EXPECT_EQ(store.folder(), "") << "the folder that filled up is removed";
        ASSERT_TRUE(store.takeNotice(lines));
        EXPECT_THAT(lines, testing::Contains(HasSubstr("in memory only")));
        EXPECT_FALSE(store.takeNotice(lines)) << "said once";
        // A further write that fails to reach the disk must not raise the notice again while the
        // store stays in the same state.
        ASSERT_TRUE(store.write(3, recordOf(3)));
        EXPECT_FALSE(store.takeNotice(lines));
    }
    EXPECT_TRUE(tmp.empty()) << "no half-written folder is left behind";
    expectEveryBoard(store, 6);

    // One write after the limit is lifted brings all six records back to files, including those
    // that were never on disk. The store also starts again from TMPDIR rather than staying with a
    // fallback.
    ASSERT_TRUE(store.write(0, recordOf(0)));
    ASSERT_NE(store.folder(), "") << "made again once it can be";
    EXPECT_EQ(fs::path(store.folder()).parent_path(), tmp.folder());
    expectEveryBoard(store, 6);
    EXPECT_FALSE(store.takeNotice(lines));
}

TEST_F(Store, ANoticeNotYetShownIsDroppedWhenTheFolderComesBack) {
    BoardStore store;
    {
        FileSizeLimit full(10);
        writeBoards(store, 2);
    }
    // The notice raised under the limit has not been taken yet; these writes reach the disk and
    // make it untrue, so it has to go.
    writeBoards(store, 2);
    std::vector<std::string> lines;
    EXPECT_FALSE(store.takeNotice(lines)) << "the store is in files again: nothing to say";
}

TEST_F(Store, AStagedStoreHandsOverItsRecordsAndItsNotice) {
    BoardStore open;
    BoardStore staged;
    writeBoards(open, 1);
    {
        FileSizeLimit full(10);
        writeBoards(staged, 3);
    }
    // The open store had a folder and the staged one has none, so the open store ends up without
    // one: the state is taken over along with the records. The notice moves too and must not be
    // told twice.
    open.replaceWith(staged);
    EXPECT_EQ(open.folder(), "");
    expectEveryBoard(open, 3);
    std::vector<std::string> lines;
    EXPECT_TRUE(open.takeNotice(lines));
    EXPECT_FALSE(staged.takeNotice(lines));
}

class StoreOnSignal : public Store, public ::testing::WithParamInterface<int> {};

// The editor ends on the user and timer signals as well; the store's clean-up runs for them too.
TEST_P(StoreOnSignal, EndingSignalsRemoveEveryLiveStore) {
    const int signal = GetParam();
    // The block runs in a child process, so this one survives to look at the folders. A signal
    // ends the child without running destructors, so the clean-up has to come from signal
    // handling, and the child must still die by that very signal rather than exit normally.
    EXPECT_EXIT(
        {
            platform::endOnUserAndTimerSignals();
            BoardStore open;
            BoardStore staged;
            for (int i = 0; i < 5; ++i) ASSERT_TRUE(open.write(i, "open"));
            ASSERT_TRUE(staged.write(0, "staged"));
            std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    // The child inherits TMPDIR and the cache setting, so its stores were made in the folders
    // checked here.
    EXPECT_TRUE(tmp.empty()) << "left behind after signal " << signal;
}

TEST_P(StoreOnSignal, AStoreMadeAgainIsRemovedToo) {
    const int signal = GetParam();
    // The store changes folders before the signal, so the clean-up must know the present folder
    // and not the one it was first told of. The new one holds six files: the five earlier boards
    // and board 7.
    EXPECT_EXIT(
        {
            platform::endOnUserAndTimerSignals();
            BoardStore open;
            for (int i = 0; i < 5; ++i) ASSERT_TRUE(open.write(i, "open"));
            fs::remove_all(open.folder());
            ASSERT_TRUE(open.write(7, "again"));
            std::raise(signal);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_TRUE(tmp.empty()) << "left behind after signal " << signal;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoreOnSignal,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the short signal name, so SIGINT becomes "INT" in the test's
                             // name. It is a GNU extension.
                             return std::string(sigabbrev_np(info.param));
                         });

TEST_F(Store, ABrokenPipeDoesNotEndTheProgram) {
    // Unless it is ignored or handled, SIGPIPE kills the process, and the exit code would not be
    // 7. The code is 7 only if the record can still be read afterwards. The inner block ends
    // before std::exit because that call does not destroy local objects, and the store has to be
    // discarded first.
    EXPECT_EXIT(
        {
            int status = 1;
            {
                BoardStore store;
                ASSERT_TRUE(store.write(0, "open"));
                std::raise(SIGPIPE);
                if (store.read(0) == std::string("open")) status = 7;
            }
            std::exit(status);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_TRUE(tmp.empty()) << "the store is discarded on the way out";
}

// A process id that belonged to a process which has ended.
pid_t endedProcess() {
    // The child leaves by _exit so that it runs none of the exit handlers copied from the test
    // program. Without waitpid it would remain as a zombie, whose id still counts as an existing
    // process.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

void setOld(const fs::path& path) {
    // An hour back is old enough for the sweep to treat a file carrying this process's own id as
    // left by an earlier run.
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(Store, LeftoversOfEndedEditorsAreRemovedAndLiveStoresKept) {
    // Carries the same process id as the "reused" folder below, so the id alone cannot decide: the
    // sweep must spare the folders of stores alive in this process and remove the other.
    BoardStore live;
    writeBoards(live, 2);
    const auto folderOf = [&](pid_t pid, const char* random) {
        const fs::path folder =
            tmp.folder() / ("quillan-boards-" + std::to_string(pid) + "-" + random);
        fs::create_directory(folder);
        testing_support::writeFile(folder / "BOARD1.TMP", "board");
        testing_support::writeFile(folder / "BOARD12.TMP", "board");
        // The temporary name of a board file whose writing was cut off; it must go too, or the
        // folder could not be removed.
        testing_support::writeFile(
            folder / (".BOARD3.TMP.quillan-" + std::to_string(pid) + "-a1B2c3"), "half");
        return folder;
    };
    const fs::path ended = folderOf(endedProcess(), "Ab12Cd");
    // The same name in the cache folder, since an editor that could not use TMPDIR leaves its
    // folder there.
    const fs::path endedInCache = tmp.cache() / ended.filename();
    fs::create_directory(endedInCache);
    const fs::path reused = folderOf(getpid(), "reused");  // an earlier run with this id
    // The parent process is certain to be another one that is still running while the test waits
    // on nothing from it.
    const fs::path running = folderOf(getppid(), "Ef34Gh");
    const fs::path withMore = folderOf(endedProcess(), "Ij56Kl");
    testing_support::writeFile(withMore / "NOTES.TXT", "not the store's");
    const fs::path unnamed = tmp.folder() / "quillan-boards-Mn78Op";
    fs::create_directory(unnamed);
    // The name fits and its owner has ended, but it is a file, and the sweep takes only folders
    // under this name.
    const fs::path plainFile =
        tmp.folder() / ("quillan-boards-" + std::to_string(endedProcess()) + "-Qr90St");
    testing_support::writeFile(plainFile, "a file");

    world::removeLeftovers("");

    EXPECT_FALSE(fs::exists(ended));
    EXPECT_FALSE(fs::exists(endedInCache));
    EXPECT_FALSE(fs::exists(reused));
    EXPECT_EQ(filesIn(running).size(), 3u) << "its editor is still running";
    EXPECT_EQ(filesIn(withMore),
              (std::map<std::string, std::string>{{"NOTES.TXT", "not the store's"}}))
        << "only the store's own files go, and the folder stays for what else is in it";
    EXPECT_TRUE(fs::is_directory(unnamed)) << "no owner to check";
    EXPECT_TRUE(fs::is_regular_file(plainFile));
    expectEveryBoard(live, 2);
}

// Only the editor's own temporary files go, and only those whose writer can no longer finish:
// a user's dot-files that look alike stay, and so does a save another editor has under way.
TEST_F(Store, TemporaryFilesOfInterruptedSavesAreRemovedWhenTheirWriterHasEnded) {
    fs::create_directories("worlds");
    fs::create_directories("other");
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(getppid());
    const std::string self = std::to_string(getpid());
    // An ended writer's file goes whatever its age, one with this process's id goes only when old,
    // and a running writer's stays even when old. The remaining rows keep files that are not a
    // world's, lie in a folder that is not swept, or lack the full form of the name.
    const struct {
        std::string file;
        bool old;
        bool removed;
    } cases[] = {
        {".TOWN.ZZT.quillan-" + ended + "-a1B2c3", false, true},
        {".town.zzt.quillan-" + ended + "-x9Y8z7", true, true},
        {"worlds/.CAVE.ZZT.quillan-" + ended + "-Qw3Er4", false, true},
        {".TOWN.ZZT.quillan-" + self + "-b2C3d4", true, true},  // an earlier run of this id
        {".TOWN.ZZT.quillan-" + self + "-n0W1s2", false, false},
        {".TOWN.ZZT.quillan-" + running + "-c3D4e5", true, false},
        {".KELPO.CFG.quillan-" + ended + "-a1B2c3", true, false},
        {"other/.FAR.ZZT.quillan-" + ended + "-a1B2c3", true, false},
        {".TOWN.ZZT.backup", true, false},
        {".OTHER.ZZT.v2copy", true, false},
        {".TOWN.ZZT.a1B2c3", true, false},
        {"TOWN.ZZT", true, false},
    };
    for (const auto& c : cases) {
        testing_support::writeFile(c.file, "part of a save");
        if (c.old) setOld(c.file);
    }
    // Matches the name of a removable temporary file in every part, with an ended owner, but is a
    // folder.
    const std::string folder = ".DIR.ZZT.quillan-" + ended + "-a1B2c3";
    fs::create_directory(folder);

    // The DOS-style path in capitals has to lead to the folder "worlds" on disk. That folder is
    // swept along with the current one, while "other" is not, which is why .CAVE.ZZT's file goes
    // and .FAR.ZZT's stays.
    world::removeLeftovers("WORLDS\\CAVE.ZZT");

    for (const auto& c : cases) EXPECT_EQ(!fs::exists(c.file), c.removed) << c.file;
    EXPECT_TRUE(fs::is_directory(folder)) << "only files";
}

}  // namespace
