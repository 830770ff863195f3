// The recovery copies of a world: whose they are and where they live, what they hold (the open
// dialogs' edits too), which of them no running editor keeps, when one counts as newer than the
// world file, and opening one in the world's place.
#include "world/recovery_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "font/glyphs/font_file.h"
#include "support/headless_fixture.h"
#include "support/other_program.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/succeeded.h"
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
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::StartsWith;
using testing_support::OtherProgram;
using testing_support::succeeded;
using testing_support::TempDir;

// A temporary folder as the current one and as XDG_STATE_HOME's "state" inside it.
struct StateHome {
    // Must stay declared before state, whose initializer uses its path. Members are destroyed in
    // reverse, so the folder also outlives the variable that points into it.
    TempDir dir;
    ScopedEnv state{"XDG_STATE_HOME", (dir.path() + "/state").c_str()};
    // Only names the folder. Nothing here creates it, so a test that puts files there without
    // writing a copy first has to make it.
    std::string folder() const { return dir.path() + "/state/quillan"; }
};

// A world of two boards, saved as TOWN.ZZT, opened on board 0 with a wall plotted and then
// on board 1 with a change not saved.
struct EditedWorld {
    // Writes TOWN.ZZT by a relative name, so a StateHome has to exist first to make the temporary
    // folder current. Afterwards the two changes live in different places: the wall of board 0 in
    // the store, the water of board 1 only in s.board. Neither is in the file.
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
        // Has to come before openStoredBoard, which puts board 1 in s.board; the wall would
        // otherwise never reach the store.
        EXPECT_TRUE(storeCurrentBoard(m, s));
        EXPECT_TRUE(openStoredBoard(s, 1));
        s.board.element[tileIndex(2, 2)] = WATER;
    }
    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    Session s;
};

// Writes without a font and without the number of the open board. A failed ASSERT leaves only this
// helper, so the calling test carries on and fails at its own checks.
void writeCopy(const Session& s, const std::string& path) {
    const platform::Result<WorldFileParts> world = openWorldFileParts(s);
    ASSERT_TRUE(world) << world.error().what;
    ASSERT_TRUE(succeeded(writeRecoveryCopy(*world, std::nullopt, path)));
}

TEST(RecoveryCopy, LivesInTheStateFolderUnderTheWorldsNameAndPathAndTheEditorsProcess) {
    StateHome home;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    const std::string path = recoveryCopyPath(town, 123);
    EXPECT_THAT(path, StartsWith(home.folder() + "/TOWN-"));
    EXPECT_THAT(path, EndsWith("-123.ZZT"));
    EXPECT_THAT(editorLockPath(town, 123), EndsWith("-123.lock"));
    // Dropping the four characters of ".ZZT" leaves the stem, and the lock path is cut to that
    // same length, which removes its longer ".lock". Both must share everything up to and
    // including "-123".
    EXPECT_EQ(editorLockPath(town, 123).substr(0, path.size() - 4), path.substr(0, path.size() - 4))
        << "the lock beside the copy";
    EXPECT_NE(recoveryCopyPath(town, 124), path) << "each editor a copy of its own";

    fs::create_directory("other");
    // The backslash separates folders as in DOS, so this names a file in the folder made above.
    EXPECT_NE(fileOwner("other\\TOWN.ZZT"), town) << "another folder, another owner";
    testing_support::writeFile("town.zzt", "");
    // Only town.zzt was written, so both spellings have to lead to that one file for the owners to
    // be equal.
    EXPECT_EQ(fileOwner("TOWN.ZZT"), fileOwner("town.zzt")) << "two names of one file";
    EXPECT_EQ(fileOwner("./TOWN.ZZT"), fileOwner("TOWN.ZZT"));
    EXPECT_EQ(ownerOfOpening("TOWN.ZZT"), fileOwner("TOWN.ZZT"));
}

TEST(RecoveryCopy, NewWorldsOfAFolderAreNoFilesCopies) {
    StateHome home;
    const CopyOwner fresh = newWorldOwner();
    EXPECT_TRUE(fresh.newWorld);
    EXPECT_EQ(ownerOfOpening(""), fresh);
    EXPECT_NE(fresh, fileOwner(UNTITLED_FILE_NAME)) << "never the copies of UNTITLED.ZZT";
    EXPECT_THAT(recoveryCopyPath(fresh, 5), StartsWith(home.folder() + "/new-world-"));
    fs::create_directory("elsewhere");
    // newWorldOwner takes no argument and depends on the current folder, so the folder itself has
    // to change for the comparison.
    fs::current_path("elsewhere");
    EXPECT_NE(newWorldOwner(), fresh) << "another folder's new worlds";
    fs::current_path("..");
}

TEST(RecoveryCopy, TheStateFolderFollowsTheEnvironment) {
    // A nullptr leaves the variable unset. An unset or relative state folder falls back to
    // .local/state under HOME, and with neither variable there is no path at all.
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
        const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 1);
        // StartsWith would accept any path for an empty prefix, so the row without a folder needs
        // an exact comparison.
        if (*c.folder)
            EXPECT_THAT(path, StartsWith(c.folder)) << (c.state ? c.state : "unset");
        else
            EXPECT_EQ(path, "");
    }
}

TEST(RecoveryCopy, HoldsTheWholeWorldWithTheOpenBoardFromMemory) {
    StateHome home;
    EditedWorld w;
    const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 1);
    // The copy is written while board 1 is open and unsaved, so it has to draw on two sources, the
    // store for board 0 and s.board for board 1.
    writeCopy(w.s, path);
    const std::string copy = testing_support::readFile(path);

    const auto parsed = parseWorldFile(copy, "COPY.ZZT");
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->isWhole());
    // Checked with ASSERT because the next lines index both records.
    ASSERT_EQ(parsed->records.size(), 2u);
    EXPECT_EQ(parsed->records[0], *w.s.store.read(0)) << "the board left, from the store";
    EXPECT_EQ(parsed->records[1], *encodeBoardRecord(w.s.board, "Second"))
        << "the open board, with its change";

    // An exact comparison: the owner has every right, and group and others none. The state folder
    // is checked as well because StateHome leaves its creation to the write.
    EXPECT_EQ(fs::status(home.folder()).permissions(), fs::perms::owner_all) << "a private folder";
    EXPECT_EQ(fs::status(home.dir.path() + "/state").permissions(), fs::perms::owner_all)
        << "and so is the parent it made";
}

TEST(RecoveryCopy, TheDraftHoldsTheOpenDialogsEditsOuterFirstForAsLongAsTheyAreOpen) {
    StateHome home;
    EditedWorld w;
    // Records which callbacks ran and in what order. A callback run twice would show up here as
    // well.
    std::string seen;
    {
        // The callback is registered in s.unfinished for as long as this object lives, so the
        // closing brace of the block stands for the dialogs closing.
        const UnfinishedEdit outer(w.s.unfinished, [&](WorldDraft& d) {
            seen += "outer ";
            d.board.element[tileIndex(3, 3)] = WATER;
            d.world.name = "OUTER";
        });
        // Appends where the outer edit assigns, so the order shows in the result: outer first
        // gives OUTER+INNER, while the reverse would end as plain OUTER.
        const UnfinishedEdit inner(w.s.unfinished, [&](WorldDraft& d) {
            seen += "inner";
            d.world.name += "+INNER";
        });
        // Both callbacks write to the draft they are handed, not to the session, which is why the
        // session's own tile is still EMPTY below.
        const WorldDraft draft = draftOf(w.s);
        EXPECT_EQ(seen, "outer inner");
        EXPECT_EQ(draft.board.element[tileIndex(3, 3)], WATER);
        EXPECT_EQ(draft.world.name, "OUTER+INNER");
        EXPECT_EQ(w.s.board.element[tileIndex(3, 3)], EMPTY) << "the session is not touched";

        // Takes the draft for the world and its open board, and the store for the boards that are
        // not open; record 1 therefore shows the edit and record 0 equals the stored one.
        const platform::Result<WorldFileParts> parts = draftFileParts(draft, w.s.store);
        ASSERT_TRUE(parts) << parts.error().what;
        const std::string bytes = parts->joined();
        const auto parsed = parseWorldFile(bytes, "COPY.ZZT");
        ASSERT_TRUE(parsed);
        const auto open = decodeBoardRecord(parsed->records[1]);
        ASSERT_TRUE(open);
        EXPECT_EQ(open->board.element[tileIndex(3, 3)], WATER) << "the copy holds the edit";
        EXPECT_EQ(parsed->world.name, "OUTER+INNER");
        EXPECT_EQ(parsed->records[0], *w.s.store.read(0));
    }
    EXPECT_TRUE(w.s.unfinished.empty()) << "the dialogs closed";
    // With no callback registered, a new draft has the session's own name again.
    EXPECT_EQ(draftOf(w.s).world.name, w.s.world.name);
}

TEST(RecoveryCopy, IsNewerOnlyWhenWrittenAfterTheWorldFile) {
    StateHome home;
    EditedWorld w;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    const std::string path = recoveryCopyPath(town, 7);
    writeCopy(w.s, path);
    const auto later = fs::last_write_time(path);
    // Looks the copy up afresh at each check. No lock is held for pid 7, so the copy is listed as
    // abandoned; at(0) throws if it is not, which fails the test cleanly.
    const auto found = [&] { return abandonedCopies(town).at(0); };
    // The copy's time stays fixed and only the world file's moves: ten seconds before it, the
    // same, then ten seconds after. That way the test need not wait.
    fs::last_write_time("TOWN.ZZT", later - std::chrono::seconds(10));
    EXPECT_TRUE(isNewerThanWorld(found(), town));
    EXPECT_TRUE(isNewerThanWorld(found(), fileOwner("town.zzt")))
        << "under another spelling of the name";

    fs::last_write_time("TOWN.ZZT", later);
    EXPECT_TRUE(isNewerThanWorld(found(), town))
        << "a copy of the same moment: times kept in whole seconds cannot tell them apart";

    fs::last_write_time("TOWN.ZZT", later + std::chrono::seconds(10));
    EXPECT_FALSE(isNewerThanWorld(found(), town)) << "the world was saved after the copy";

    fs::remove("TOWN.ZZT");
    EXPECT_TRUE(isNewerThanWorld(found(), town)) << "the world file is gone";
    // The same copy is asked about for an owner with no file, so there is no time to compare it
    // with.
    EXPECT_TRUE(isNewerThanWorld(found(), newWorldOwner())) << "a new world has no file";
}

TEST(RecoveryCopy, OnlyCopiesNoRunningEditorKeepsAreAbandonedNewestFirst) {
    StateHome home;
    EditedWorld w;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    // The pids are made up. What decides whether a copy is abandoned is the lock beside it, and
    // none is held yet.
    for (int pid : {101, 102}) writeCopy(w.s, recoveryCopyPath(town, pid));
    // Makes 101 the newer by five seconds although 102 was written last, so a list in order of
    // writing would not pass.
    fs::last_write_time(recoveryCopyPath(town, 101),
                        fs::last_write_time(recoveryCopyPath(town, 102)) + std::chrono::seconds(5));
    // This copy has the same content as the others. Only the owner in its path sets it apart, and
    // that must be enough to keep it out of TOWN's list.
    writeCopy(w.s, recoveryCopyPath(fileOwner("CAVE.ZZT"), 103));
    EXPECT_EQ(otherEditor(town), std::nullopt);

    // An editor that runs holds the lock beside its copy.
    OtherProgram live(editorLockPath(town, 102));
    EXPECT_THAT(abandonedCopies(town), ElementsAre(Field(&FoundCopy::pid, 101)))
        << "not the copy of the editor that runs, nor CAVE.ZZT's";
    // The answer is the process that holds the lock, not the 102 in the lock's file name.
    EXPECT_EQ(otherEditor(town), live.pid());
    EXPECT_EQ(otherEditor(fileOwner("CAVE.ZZT")), std::nullopt);

    // Killed, it holds nothing: its copy is offered, newest first, and its lock goes.
    live.end();
    // The lock file alone must not count as a running editor, since its holder has ended.
    EXPECT_EQ(otherEditor(town), std::nullopt);
    EXPECT_THAT(abandonedCopies(town),
                ElementsAre(Field(&FoundCopy::pid, 101), Field(&FoundCopy::pid, 102)));
    EXPECT_FALSE(fs::exists(editorLockPath(town, 102))) << "the lock a crash left is removed";
}

// Earlier versions kept one copy per world file, NAME-FINGERPRINT.ZZT, with no lock beside it.
TEST(RecoveryCopy, ACopyEarlierVersionsLeftIsOfferedToo) {
    StateHome home;
    EditedWorld w;
    const CopyOwner town = fileOwner("TOWN.ZZT");
    // The pid must have a single digit, because the erase below removes exactly two characters,
    // the last dash and the digit. With 17 a stray 7 would be left in the name.
    std::string earlier = recoveryCopyPath(town, 7);
    earlier.erase(earlier.rfind('-'), 2);  // "TOWN-<fingerprint>-7.ZZT" without "-7"
    writeCopy(w.s, earlier);
    EXPECT_THAT(abandonedCopies(town), ElementsAre(Field(&FoundCopy::path, earlier)));
    EXPECT_THAT(abandonedCopies(newWorldOwner()), ElementsAre());
}

TEST(RecoveryCopy, OpensInTheWorldsPlaceKeepingTheNameTheWorldHas) {
    StateHome home;
    EditedWorld w;
    const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 9);
    writeCopy(w.s, path);

    platform::HeadlessMachine m = testing_support::machineWithKeys("");
    // The name is set on the session before opening and must come out unchanged, whatever the
    // copy's own file is called.
    for (const char* name : {"TOWN.ZZT", "UNTITLED.ZZT"}) {  // a salvage keeps its own name
        SCOPED_TRACE(name);
        Session s;
        s.world.fileName = name;
        ASSERT_TRUE(openRecoveryCopy(m, s, path));
        EXPECT_EQ(s.world.fileName, name) << "saving goes where the world's own would";
        // w.s still has its unsaved changes, so equal bytes show that both the wall and the water
        // came back.
        EXPECT_EQ(openWorldFileParts(s)->joined(), openWorldFileParts(w.s)->joined());
        EXPECT_EQ(s.store.read(0), w.s.store.read(0));
    }

    // A fresh session is already called UNTITLED.ZZT. Opening a copy that has been removed must
    // fail and leave that name in place.
    Session none;
    removeRecoveryCopy(path);
    EXPECT_FALSE(openRecoveryCopy(m, none, path));
    EXPECT_EQ(none.world.fileName, UNTITLED_FILE_NAME) << "nothing changed";
}

// The copy keeps the board being edited beside it and opens there, moved or not; a number that
// names no board of the world leaves the starting board open.
TEST(RecoveryCopy, OpensOnTheBoardThatWasBeingEdited) {
    StateHome home;
    EditedWorld w;  // editing board 1
    const WorldFileParts world = *openWorldFileParts(w.s);
    // The world has boards 0 and 1, so 7 names none and falls back to the starting board 0, as
    // does a copy written without a number.
    const struct {
        std::optional<int> openBoard;
        int opened;
    } cases[] = {{1, 1}, {0, 0}, {7, 0}, {std::nullopt, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.openBoard ? std::to_string(*c.openBoard) : "none");
        const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 5);
        ASSERT_TRUE(succeeded(writeRecoveryCopy(world, std::nullopt, path, c.openBoard)));
        const std::string adopted = recoveryCopyPath(fileOwner("TOWN.ZZT"), 6);
        // Only the copy's path is passed here and to openRecoveryCopy, so the board number has to
        // travel along by itself.
        ASSERT_TRUE(moveRecoveryCopy(path, adopted));
        auto m = testing_support::machineWithKeys("");
        Session s;
        s.world.fileName = "TOWN.ZZT";
        ASSERT_TRUE(openRecoveryCopy(m, s, adopted));
        EXPECT_EQ(s.world.currentBoard, c.opened);
        // The water was put on board 1 alone, so the tile must be there when board 1 opened and
        // must be missing when board 0 did.
        EXPECT_EQ(s.board.element[tileIndex(2, 2)] == WATER, c.opened == 1) << "the edit is there";
        // The bytes are the same whichever board opened, so the number of the edited board is no
        // part of the world itself.
        EXPECT_EQ(openWorldFileParts(s)->joined(), world.joined()) << "the world as it was";
        removeRecoveryCopy(adopted);
        // Also shows that the stored board number is gone, without naming its file. Each case then
        // starts in an empty folder and cannot pick up the number of the one before.
        EXPECT_TRUE(fs::is_empty(home.folder())) << "nothing is left beside it";
    }
}

TEST(RecoveryCopy, AFolderThatCannotBeMadeSaysSo) {
    // A plain TempDir instead of StateHome, because the name "state" has to belong to a file here.
    TempDir dir;
    testing_support::writeFile("state", "a file where the folder would be");
    ScopedEnv state("XDG_STATE_HOME", (dir.path() + "/state").c_str());
    // These bytes form no world, which does not matter: the write has to fail on the folder.
    const WorldFileParts bytes{{std::make_shared<const std::string>("bytes")}};
    const platform::Status refused =
        writeRecoveryCopy(bytes, std::nullopt, recoveryCopyPath(fileOwner("TOWN.ZZT"), 1));
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error().what.empty());
    EXPECT_EQ(testing_support::readFile("state"), "a file where the folder would be");

    // Covers the variable set above for the rest of the test. Without HOME too, recoveryCopyPath
    // returns an empty path, and the write has to refuse it.
    ScopedEnv noState("XDG_STATE_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_FALSE(
        writeRecoveryCopy(bytes, std::nullopt, recoveryCopyPath(fileOwner("TOWN.ZZT"), 1)));
}

// Font changes a save cannot keep go beside the copy, moved and removed with it; a copy written
// once they are saved has none, so that no older font comes back with a newer copy.
TEST(RecoveryCopy, KeepsUnsavedFontChangesBesideItAndBringsThemBack) {
    StateHome home;
    EditedWorld w;
    const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 3);
    // Swaps the last four characters, so a copy ending in -3.ZZT has its font in -3.COM.
    const auto fontOf = [](const std::string& copy) {
        return copy.substr(0, copy.size() - 4) + ".COM";
    };
    font::Font edited = w.s.standardFont;
    // Flipping a bit, rather than setting it, makes the font differ from the standard one whatever
    // the byte was.
    edited[0] ^= 0x80;
    const WorldFileParts world = *openWorldFileParts(w.s);
    ASSERT_TRUE(succeeded(writeRecoveryCopy(world, edited, path)));
    EXPECT_EQ(font::readFontFile(fontOf(path)), edited);

    const std::string adopted = recoveryCopyPath(fileOwner("TOWN.ZZT"), 4);
    ASSERT_TRUE(moveRecoveryCopy(path, adopted));
    EXPECT_FALSE(fs::exists(fontOf(path)));
    EXPECT_EQ(font::readFontFile(fontOf(adopted)), edited) << "the font moves with its copy";

    Session reopened;
    // The font that edited was made from, so the flipped bit is the one difference between this
    // session's standard font and the font brought back.
    reopened.standardFont = w.s.standardFont;
    reopened.world.fileName = "TOWN.ZZT";
    // A new machine, so the glyphs checked below can only have been installed by openRecoveryCopy.
    auto m = testing_support::machineWithKeys("");
    ASSERT_TRUE(openRecoveryCopy(m, reopened, adopted));
    EXPECT_EQ(reopened.editor.workingFont, edited);
    EXPECT_EQ(m.displayGlyphs(), edited) << "installed";
    EXPECT_TRUE(fontHasUnsavedChanges(reopened)) << "as unsaved as they were";

    // Written over the copy that still has a font beside it: passing no font has to delete that
    // file, not just leave it alone.
    ASSERT_TRUE(succeeded(writeRecoveryCopy(world, std::nullopt, adopted)));
    EXPECT_TRUE(fs::exists(adopted));
    EXPECT_FALSE(fs::exists(fontOf(adopted))) << "nothing to keep: the old font goes";

    // Puts a font beside the copy again, so that the removal has both files to delete.
    ASSERT_TRUE(succeeded(writeRecoveryCopy(world, edited, adopted)));
    removeRecoveryCopy(adopted);
    EXPECT_FALSE(fs::exists(adopted));
    EXPECT_FALSE(fs::exists(fontOf(adopted))) << "the font goes with the copy";
}

// A link at the copy's name, or at the font's beside it, is replaced, never written through.
TEST(RecoveryCopy, ALinkAtItsNameIsReplacedAndWhatItLeadsToKeptWhole) {
    StateHome home;
    EditedWorld w;
    // No copy has been written yet, so the folder for the links has to be made by hand.
    fs::create_directories(home.folder());
    testing_support::writeFile("IMPORTANT.ZZT", "a world of the user's");
    const std::string path = recoveryCopyPath(fileOwner("TOWN.ZZT"), 8);
    const std::string font = path.substr(0, path.size() - 4) + ".COM";
    // The target is absolute because a relative one would be looked up from the link's own folder,
    // not from the current one.
    fs::create_symlink(fs::absolute("IMPORTANT.ZZT"), path);
    fs::create_symlink(fs::absolute("IMPORTANT.ZZT"), font);
    // A font is passed so that both names are written and both links are put to the test.
    ASSERT_TRUE(succeeded(writeRecoveryCopy(*openWorldFileParts(w.s), w.s.standardFont, path)));
    EXPECT_EQ(testing_support::readFile("IMPORTANT.ZZT"), "a world of the user's");
    // is_symlink looks at the name itself, whereas exists would follow the link and could not tell
    // the two apart.
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_FALSE(fs::is_symlink(font));
}

TEST(RecoveryCopy, WritesCutShortAreRemovedAtTheNextStart) {
    StateHome home;
    fs::create_directories(home.folder());
    // Gives the number of a process that has certainly ended. The child leaves through _exit so
    // that it runs none of the test program's exit handlers and flushes none of its buffers.
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    // Until it is waited for, an ended child still occupies its pid as a zombie and could pass for
    // a running process.
    waitpid(ended, nullptr, 0);
    // Two numbers stand in this name: the 5 belongs to the copy being written, and the one after
    // ".quillan-" is the ended process.
    const std::string cut = home.folder() + "/.TOWN-0123456789abcdef-5.ZZT.quillan-" +
                            std::to_string(ended) + "-a1B2c3";
    const std::string copy = home.folder() + "/TOWN-0123456789abcdef-5.ZZT";
    testing_support::writeFile(cut, "half");
    // The finished copy has the same name without the leading dot and the suffix, and must survive
    // the clean-up although no editor holds a lock for it.
    testing_support::writeFile(copy, "whole");
    removeInterruptedCopies();
    EXPECT_FALSE(fs::exists(cut));
    EXPECT_TRUE(fs::exists(copy));
}

}  // namespace
