// The recovery copy of a world: where it lives, what it holds, when it counts as newer than the
// world file, and opening it in the world's place.
#include "world/recovery_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "font/glyphs/font_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/world_font.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace world;
using sdl_testing::ScopedEnv;
using ::testing::EndsWith;
using ::testing::StartsWith;
using testing_support::TempDir;

// A temporary folder as the current one and as XDG_STATE_HOME's "state" inside it.
struct StateHome {
    TempDir dir;
    ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
    std::string folder() const { return dir.path() + "/state/quillan"; }
};

// A world of two boards, saved as TOWN.ZZT, opened on board 0 with a wall plotted and then
// on board 1 with a change not saved.
struct EditedWorld {
    EditedWorld() {
        testing_support::BoardSpec first;
        first.title = "First";
        testing_support::BoardSpec second;
        second.title = "Second";
        testing_support::writeFile(
            "TOWN.ZZT", testing_support::worldFile({}, {testing_support::boardRecord(first),
                                                        testing_support::boardRecord(second)}));
        EXPECT_TRUE(loadWorld(m, s, "TOWN.ZZT"));
        s.board.element[tileIndex(1, 1)] = SOLID_WALL;
        EXPECT_TRUE(storeCurrentBoard(m, s));
        EXPECT_TRUE(openStoredBoard(s, 1));
        s.board.element[tileIndex(2, 2)] = WATER;
    }
    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    Session s;
};

TEST(RecoveryCopy, LivesInTheStateFolderUnderTheWorldsNameAndPath) {
    StateHome home;
    const std::string path = recoveryCopyPath("TOWN.ZZT");
    EXPECT_THAT(path, StartsWith(home.folder() + "/TOWN-"));
    EXPECT_THAT(path, EndsWith(".ZZT"));

    fs::create_directory("other");
    EXPECT_NE(recoveryCopyPath("other\\TOWN.ZZT"), path) << "another folder, another copy";
    testing_support::writeFile("town.zzt", "");
    EXPECT_EQ(recoveryCopyPath("TOWN.ZZT"), recoveryCopyPath("town.zzt"))
        << "two names of one file";
    EXPECT_EQ(recoveryCopyPath("./TOWN.ZZT"), recoveryCopyPath("TOWN.ZZT"));
}

TEST(RecoveryCopy, TheStateFolderFollowsTheEnvironment) {
    const struct {
        const char* state;
        const char* home;
        const char* folder;  // empty for none
    } cases[] = {
        {"/s", "/h", "/s/quillan/"},
        {nullptr, "/h", "/h/.local/state/quillan/"},
        {"relative", "/h", "/h/.local/state/quillan/"},
        {"", "/h", "/h/.local/state/quillan/"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv state("XDG_STATE_HOME", c.state);
        ScopedEnv home("HOME", c.home);
        const std::string path = recoveryCopyPath("TOWN.ZZT");
        if (*c.folder)
            EXPECT_THAT(path, StartsWith(c.folder)) << (c.state ? c.state : "unset");
        else
            EXPECT_EQ(path, "");
    }
}

TEST(RecoveryCopy, HoldsTheWholeWorldWithTheOpenBoardFromMemory) {
    StateHome home;
    EditedWorld w;
    const std::string path = recoveryCopyPath("TOWN.ZZT");
    std::string error;
    ASSERT_TRUE(writeRecoveryCopy(w.s, path, error)) << error;
    const std::string copy = testing_support::readFile(path);

    const auto parsed = parseWorldFile(copy, "COPY.ZZT");
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->isWhole());
    ASSERT_EQ(parsed->records.size(), 2u);
    EXPECT_EQ(parsed->records[0], *w.s.store.read(0)) << "the board left, from the store";
    EXPECT_EQ(parsed->records[1], *encodeBoardRecord(w.s.board, "Second", error))
        << "the open board, with its change";
    EXPECT_EQ(copy, *encodeOpenWorld(w.s, error));

    EXPECT_EQ(fs::status(home.folder()).permissions(), fs::perms::owner_all) << "a private folder";
    EXPECT_EQ(fs::status(home.dir.path() + "/state").permissions(), fs::perms::owner_all)
        << "and so is the parent it made";
}

TEST(RecoveryCopy, IsNewerOnlyWhenWrittenAfterTheWorldFile) {
    StateHome home;
    EditedWorld w;
    EXPECT_FALSE(hasNewerRecoveryCopy("TOWN.ZZT")) << "no copy yet";
    std::string error;
    ASSERT_TRUE(writeRecoveryCopy(w.s, recoveryCopyPath("TOWN.ZZT"), error));
    const auto later = fs::last_write_time(recoveryCopyPath("TOWN.ZZT"));
    fs::last_write_time("TOWN.ZZT", later - std::chrono::seconds(10));
    EXPECT_TRUE(hasNewerRecoveryCopy("TOWN.ZZT"));
    EXPECT_TRUE(hasNewerRecoveryCopy("town.zzt")) << "under another spelling of the name";

    fs::last_write_time("TOWN.ZZT", later);
    EXPECT_TRUE(hasNewerRecoveryCopy("TOWN.ZZT"))
        << "a copy of the same moment: times kept in whole seconds cannot tell them apart";

    fs::last_write_time("TOWN.ZZT", later + std::chrono::seconds(10));
    EXPECT_FALSE(hasNewerRecoveryCopy("TOWN.ZZT")) << "the world was saved after the copy";

    fs::remove("TOWN.ZZT");
    EXPECT_TRUE(hasNewerRecoveryCopy("TOWN.ZZT")) << "the world file is gone";
}

TEST(RecoveryCopy, OpensInTheWorldsPlaceUnderItsName) {
    StateHome home;
    EditedWorld w;
    std::string error;
    ASSERT_TRUE(writeRecoveryCopy(w.s, recoveryCopyPath("TOWN.ZZT"), error));

    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    Session s;
    ASSERT_TRUE(openRecoveryCopy(m, s, "TOWN.ZZT"));
    EXPECT_EQ(s.world.fileName, "TOWN.ZZT") << "saving replaces the world file";
    EXPECT_EQ(encodeOpenWorld(s, error), encodeOpenWorld(w.s, error));
    EXPECT_EQ(s.store.read(0), w.s.store.read(0));

    Session none;
    removeRecoveryCopy(recoveryCopyPath("TOWN.ZZT"));
    EXPECT_FALSE(openRecoveryCopy(m, none, "TOWN.ZZT"));
    EXPECT_EQ(none.world.fileName, UNTITLED_FILE_NAME) << "nothing changed";
}

TEST(RecoveryCopy, AFolderThatCannotBeMadeSaysSo) {
    TempDir dir;
    testing_support::writeFile("state", "a file where the folder would be");
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/state").c_str());
    EditedWorld w;
    std::string error;
    EXPECT_FALSE(writeRecoveryCopy(w.s, recoveryCopyPath("TOWN.ZZT"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(testing_support::readFile("state"), "a file where the folder would be");

    ScopedEnv noState("XDG_STATE_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_FALSE(writeRecoveryCopy(w.s, recoveryCopyPath("TOWN.ZZT"), error));
}

// Font changes a save cannot keep go beside the copy; a copy written once they are saved has
// none, so that no older font comes back with a newer copy.
TEST(RecoveryCopy, KeepsUnsavedFontChangesBesideItAndBringsThemBack) {
    StateHome home;
    EditedWorld w;
    const std::string path = recoveryCopyPath("TOWN.ZZT");
    const std::string fontPath = path.substr(0, path.size() - 4) + ".COM";
    font::Font edited = w.s.standardFont;
    edited[0] ^= 0x80;
    w.s.editor.workingFont = edited;
    std::string error;
    ASSERT_TRUE(writeRecoveryCopy(w.s, path, error)) << error;
    EXPECT_EQ(font::readFontFile(fontPath), edited);

    Session reopened;
    auto m = testing_support::machineWithKeys("");
    ASSERT_TRUE(openRecoveryCopy(m, reopened, "TOWN.ZZT"));
    EXPECT_EQ(reopened.editor.workingFont, edited);
    EXPECT_EQ(m.displayGlyphs(), edited) << "installed";
    EXPECT_TRUE(fontHasUnsavedChanges(reopened)) << "as unsaved as they were";

    w.s.editor.workingFont = w.s.standardFont;  // the changes are undone: nothing to keep
    ASSERT_TRUE(writeRecoveryCopy(w.s, path, error)) << error;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(fs::exists(fontPath));

    w.s.editor.workingFont = edited;
    ASSERT_TRUE(writeRecoveryCopy(w.s, path, error)) << error;
    removeRecoveryCopy(path);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(fontPath)) << "the font goes with the copy";
}

TEST(RecoveryCopy, WritesCutShortAreRemovedAtTheNextStart) {
    StateHome home;
    fs::create_directories(home.folder());
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string cut =
        home.folder() + "/.TOWN-0123456789abcdef.ZZT.quillan-" + std::to_string(ended) + "-a1B2c3";
    const std::string copy = home.folder() + "/TOWN-0123456789abcdef.ZZT";
    testing_support::writeFile(cut, "half");
    testing_support::writeFile(copy, "whole");
    removeInterruptedCopies();
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
