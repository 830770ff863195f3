/*
 * Checks how a session is written out: whole worlds, single boards, the store and the font file.
 * Most tests load a three-board sample with the middle board open, change something in memory,
 * save, and split the written file back into records. The open board must come from memory and the
 * others from the store. Failed saves are run against a snapshot of the session and a list of the
 * folder's files, since they may leave no trace in either. Dialogs are driven by key scripts and
 * observed through a machine that records its pages while it waits.
 */
#include "world/world_writer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "font/glyphs/font_file.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/save_dialog.h"
#include "world/session_snapshot.h"
#include "world/world_reader.h"

namespace {

using testing_support::FileSizeLimit;

using namespace world;
using testing_support::boardRecord;
using testing_support::BoardSpec;
using testing_support::readFile;
using testing_support::statRecord;
using testing_support::wordAt;
using testing_support::worldFile;
using testing_support::WorldSpec;
using testing_support::writeFile;
using world_tests::snapshotOf;

// A headless machine that notes, at every idle, which page is displayed and what the work
// and visible pages hold: what the user sees while a dialog waits.
class WatchedMachine : public platform::HeadlessMachine {
public:
    // optionsFor is static because it runs before the base class is built, when no member may be
    // used yet.
    explicit WatchedMachine(std::string_view keys) : HeadlessMachine(optionsFor(keys)) {}
    // Records the pages before the base class takes its turn. A dialog has put the screen back by
    // the time the call under test returns, so its contents can only be caught here.
    void idle() override {
        displayed.push_back(displayedPage());
        // Only the first idle fills this, which keeps the dialog as it looked before any typing;
        // it stays empty if nothing ever waited. lastVisible is overwritten each time and ends as
        // the last screen seen.
        if (!firstWork) firstWork = page(platform::WORK_PAGE);
        lastVisible = page(platform::VISIBLE_PAGE);
        HeadlessMachine::idle();
    }
    std::vector<int> displayed;
    std::optional<platform::Page> firstWork;
    platform::Page lastVisible{};

private:
    static platform::HeadlessOptions optionsFor(std::string_view keys) {
        platform::HeadlessOptions options;
        options.script = platform::parseKeyScript(keys);
        return options;
    }
};

// Rows and columns count from 1, while the page is one flat array: row 11, column 24 is cell 10 *
// 80 + 23 = 823.
std::string textOf(const platform::Page& page, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c)
        text += static_cast<char>(page[(row - 1) * platform::SCREEN_COLS + c - 1].ch);
    return text;
}

// Builds the same bytes on every call, so tests can call it again for the expected records. Each
// board has its title in its second stat's program too, which makes a swapped record easy to spot.
std::vector<std::string> sampleBoards() {
    std::vector<std::string> boards;
    for (const char* title : {"Title", "Middle", "Last"}) {
        BoardSpec spec;
        spec.title = title;
        spec.stats = {statRecord(30, 13), statRecord(4, 4, std::string("@") + title + "\r")};
        boards.push_back(boardRecord(spec));
    }
    return boards;
}

// Offsets of the board records in a world file, by their size words.
std::vector<std::string> recordsOf(const std::string& file) {
    std::vector<std::string> records;
    size_t position = WORLD_HEADER_SIZE;
    while (position + 2 <= file.size()) {
        // The size word does not count its own two bytes. A word of 298 means a record of 300
        // bytes, so one that starts at 512 is followed by the next at 812.
        const size_t length = static_cast<size_t>(wordAt(file, position)) + 2;
        records.push_back(file.substr(position, length));
        position += length;
    }
    return records;
}

// Holds no machine, because each test needs its own key script and passes its machine in.
class Saving : public ::testing::Test {
protected:
    Saving() : s(std::make_unique<Session>()) {}

    // Leaves board 1, "Middle", open. Boards 0 and 2 then exist only in the store, so one save
    // exercises both sources.
    void loadSample(platform::Machine& m) {
        WorldSpec spec;
        spec.name = "Sample";
        spec.startingBoard = 1;
        writeFile("SAMPLE.ZZT", worldFile(spec, sampleBoards()));
        ASSERT_TRUE(loadWorld(m, *s, "SAMPLE.ZZT"));
    }

    // Taken before and after a call, the two sets show any file that was created, removed or left
    // behind.
    std::set<std::string> filesHere() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("."))
            names.insert(entry.path().filename().string());
        return names;
    }

    testing_support::TempDir dir;
    std::unique_ptr<Session> s;
};

TEST_F(Saving, WritesTheHeaderAndEveryBoardInOrderTheOpenOneFromMemory) {
    WatchedMachine m("");
    loadSample(m);
    // Switched off so that the name "Sample" survives; with the option on, the save would rename
    // the world after OUT.ZZT.
    s->editor.settings.worldNameIsFilename = false;
    // Changed in memory only. The store still has the old record, so a save that took board 1 from
    // there would lose this wall.
    s->board.element[1] = SOLID_WALL;
    ASSERT_TRUE(saveWorld(m, *s, "OUT.ZZT"));

    const std::string file = readFile("OUT.ZZT");
    EXPECT_EQ(file.substr(0, WORLD_HEADER_SIZE), encodeWorldHeader(s->world, HeaderMarks::ADDED));
    // The count field holds the number of boards less one: three boards give 2.
    EXPECT_EQ(wordAt(file, 2), 2);
    const std::vector<std::string> records = recordsOf(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], sampleBoards()[0]);
    EXPECT_EQ(records[2], sampleBoards()[2]);
    EXPECT_EQ(records[1], encodeBoardRecord(s->board, "Middle"));
    EXPECT_EQ(decodeBoardRecord(records[1])->board.element[1], SOLID_WALL);
    EXPECT_EQ(s->store.read(1), records[1]) << "the open board is stored after the save";
    EXPECT_EQ(s->world.boards[1].recordSize, static_cast<int>(records[1].size()));
    EXPECT_EQ(s->world.name, "Sample");
    EXPECT_EQ(s->world.fileName, "SAMPLE.ZZT") << "saveWorld keeps the world file name";
}

TEST_F(Saving, WorldNameFollowsTheFileNameWhenTheOptionIsOn) {
    WatchedMachine m("");
    loadSample(m);
    s->editor.settings.worldNameIsFilename = true;
    ASSERT_TRUE(saveWorld(m, *s, "TOWN.ZZT"));
    const std::string file = readFile("TOWN.ZZT");
    // The name is stored as a length byte followed by its characters, so the four letters of TOWN
    // come after a 4. The hex escape ends before the T because T is not a hex digit.
    EXPECT_EQ(file.substr(29, 5), "\x04TOWN");
    EXPECT_EQ(s->world.name, "TOWN");
}

// The world was loaded from the current folder and is saved into OUT. The font must follow the
// file being written, not the one that was read.
TEST_F(Saving, WritesTheWorkingFontToTheFontProgramTheWorldNames) {
    WatchedMachine m("");
    loadSample(m);
    std::filesystem::create_directory("OUT");
    s->world.fontFileName = "TOWN.COM";
    // Changes the first byte of glyph 65, so the written font has to carry an edit made in memory.
    s->editor.workingFont[65 * platform::GLYPH_HEIGHT] = 0xAA;
    ASSERT_TRUE(saveWorld(m, *s, "OUT/TOWN.ZZT"));
    EXPECT_EQ(font::readFontFile("OUT/TOWN.COM"), s->editor.workingFont)
        << "the font program goes beside the world file";
    EXPECT_FALSE(std::filesystem::exists("TOWN.COM"));
}

// Unlike the box left by a load, this one ends with all 40 cells filled.
TEST_F(Saving, ShowsTheSavingProgressBox) {
    WatchedMachine m("");
    loadSample(m);
    ASSERT_TRUE(saveWorld(m, *s, "OUT.ZZT"));
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 12, 18, 27),
              "Please wait, saving file...");
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 14, 11, 40),
              std::string(40, '\xB2'));
}

// A new world has never been through the store, so its only board can come from nowhere but
// memory.
TEST_F(Saving, ANewWorldSavesBoardZeroFromMemory) {
    WatchedMachine m("");
    newWorld(s->world, s->board);
    ASSERT_TRUE(saveWorld(m, *s, "NEW.ZZT"));
    const std::vector<std::string> records = recordsOf(readFile("NEW.ZZT"));
    ASSERT_EQ(records.size(), 1u);
    const auto board = decodeBoardRecord(records[0]);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->entry.title, "Title screen");
    EXPECT_EQ(board->board.stats[1], playerStat());
}

TEST_F(Saving, SaveWorldAsShowsTheFieldOnTheWorkPageAndSavesUnderTheTypedName) {
    // Ten backspaces clear the ten letters of SAMPLE.ZZT. The empty std::string turns the joins
    // into string additions, since two literals cannot be added with +.
    WatchedMachine m("<End>" + std::string() + "<Backspace><Backspace><Backspace><Backspace>" +
                     "<Backspace><Backspace><Backspace><Backspace><Backspace><Backspace>" +
                     "NEW.ZZT<Enter>");
    loadSample(m);
    ASSERT_TRUE(saveWorldAs(m, *s));

    ASSERT_TRUE(m.firstWork);
    EXPECT_EQ(textOf(*m.firstWork, 11, 24, 14), "Type filename:");
    EXPECT_EQ((*m.firstWork)[10 * 80 + 23].attr, 0x1F) << "white on blue";
    // The field opens with the current name, and the two blanks after its ten letters show that
    // nothing else was left there.
    EXPECT_EQ(textOf(*m.firstWork, 13, 25, 12), "SAMPLE.ZZT  ");
    EXPECT_EQ((*m.firstWork)[12 * 80 + 24].attr, 0x1B) << "light cyan on blue";
    // The dialog is displayed from the work page for as long as it waits, and the visible page has
    // to come back once it closes.
    for (const int page : m.displayed) EXPECT_EQ(page, platform::WORK_PAGE);
    EXPECT_EQ(m.displayedPage(), platform::VISIBLE_PAGE);

    EXPECT_EQ(s->world.fileName, "NEW.ZZT");
    EXPECT_EQ(s->world.name, "NEW");
    EXPECT_EQ(recordsOf(readFile("NEW.ZZT")).size(), 3u);
}

// Two ways to back out: clearing the field and pressing Enter, or typing a letter and pressing
// Esc. In the second the changed text must be thrown away as well.
TEST_F(Saving, SaveWorldAsWithAnEmptiedNameOrEscWritesNothing) {
    for (const std::string keys : {"<End><Backspace><Backspace><Backspace><Backspace><Backspace>"
                                   "<Backspace><Backspace><Backspace><Backspace><Backspace><Enter>",
                                   "X<Esc>"}) {
        WatchedMachine m(keys);
        loadSample(m);
        const auto files = filesHere();
        const auto before = snapshotOf(m, *s);
        EXPECT_FALSE(saveWorldAs(m, *s)) << keys;
        auto after = snapshotOf(m, *s);
        // The screen is left out of the comparison because the dialog may draw on it; everything
        // else in the snapshot must match.
        after.screen = before.screen;
        EXPECT_TRUE(after == before) << keys;
        EXPECT_EQ(filesHere(), files) << keys;
        EXPECT_EQ(m.displayedPage(), platform::VISIBLE_PAGE);
    }
}

// At 17 characters the name is longer than a DOS 8.3 name. Enter accepts the field untouched, so a
// name cut short there would be saved under the wrong file.
TEST_F(Saving, FieldShowsALongWorldFileNameWhole) {
    WatchedMachine m("<Enter>");
    loadSample(m);
    s->world.fileName = "A_LONGER_NAME.ZZT";
    ASSERT_TRUE(saveWorldAs(m, *s));
    EXPECT_EQ(s->world.fileName, "A_LONGER_NAME.ZZT");
    EXPECT_TRUE(std::filesystem::exists("A_LONGER_NAME.ZZT"));
}

// Runs a save that must fail; checks the message, the old file and that nothing changed.
class FailedSave : public Saving {
protected:
    // beforeSaving runs after the sample is loaded and before the save, so a condition set up in
    // it cannot disturb the load. The snapshot and the file list are taken later still, which
    // leaves only the save to account for a difference.
    void expectFailedSave(
        const std::string& target, const std::string& reason,
        const std::function<void()>& beforeSaving = [] {}) {
        WatchedMachine m("<Space>");
        loadSample(m);
        m.page(platform::WORK_PAGE) = platform::Page{};  // the board drawn again after the load
        beforeSaving();
        s->board.element[1] = SOLID_WALL;  // an edit that must survive
        // Only a plain file has contents to compare. A missing target or a folder gives an empty
        // optional, and the check on the old bytes is skipped.
        const std::optional<std::string> old = std::filesystem::is_regular_file(target)
                                                   ? std::optional(readFile(target))
                                                   : std::nullopt;
        const auto files = filesHere();
        const auto before = snapshotOf(m, *s);

        EXPECT_FALSE(saveWorld(m, *s, target));

        // Read from the last idle, because the space has closed the message box by the time
        // saveWorld returns.
        EXPECT_NE(textOf(m.lastVisible, 11, 1, 60).find("Could not save " + target),
                  std::string::npos)
            << textOf(m.lastVisible, 11, 1, 60);
        EXPECT_NE(textOf(m.lastVisible, 12, 1, 60).find(reason), std::string::npos)
            << textOf(m.lastVisible, 12, 1, 60);
        EXPECT_TRUE(m.scriptUsedUp()) << "the message waited for a key";
        EXPECT_EQ(textOf(m.lastVisible, 14, 11, 40).find_first_of("\xB0\xB2"), std::string::npos)
            << "the message box stands over the screen as it was, not over the progress bar";
        auto after = snapshotOf(m, *s);
        after.screen = before.screen;
        EXPECT_TRUE(after == before) << "the world in memory and the store are unchanged";
        EXPECT_EQ(s->board.element[1], SOLID_WALL);
        if (old) {
            EXPECT_EQ(readFile(target), *old) << "the old file is whole";
        }
        EXPECT_EQ(filesHere(), files) << "no temporary file is left";
    }
};

TEST_F(FailedSave, IntoAMissingFolder) {
    expectFailedSave("NODIR/X.ZZT", "No such file");
}

// On POSIX systems, renaming a file over another needs rights on the folder and not on the file
// replaced, so a read-only target has to be noticed separately.
TEST_F(FailedSave, OverAReadOnlyFile) {
    writeFile("KEEP.ZZT", "precious");
    std::filesystem::permissions("KEEP.ZZT", std::filesystem::perms::owner_read);
    expectFailedSave("KEEP.ZZT", "read-only");
}

TEST_F(FailedSave, OverAFolder) {
    std::filesystem::create_directory("DIR.ZZT");
    expectFailedSave("DIR.ZZT", "not a plain file");
}

TEST_F(FailedSave, WhenTheDiskFillsUp) {
    writeFile("KEEP.ZZT", "precious");
    std::optional<FileSizeLimit> limit;
    // The limit is set inside the callback so that the sample can still be loaded. At 600 bytes
    // the 512-byte header fits and the write fails among the boards, when part of the file is
    // already out.
    expectFailedSave("KEEP.ZZT", "too large", [&] { limit.emplace(600); });
}

TEST_F(Saving, LoadingWhenTheStoreCannotBeWrittenKeepsTheBoardsInMemory) {
    WatchedMachine m("");
    loadSample(m);
    s->editor.settings.worldNameIsFilename = false;
    const std::string big = worldFile(WorldSpec{}, std::vector<std::string>(3, sampleBoards()[0]));
    writeFile("BIG.ZZT", big);
    {
        // One byte less than a record, so no board file can be completed. The world must load all
        // the same, with its boards held in memory until the limit is lifted at the end of this
        // block.
        FileSizeLimit limit(sampleBoards()[0].size() - 1);
        ASSERT_TRUE(loadWorld(m, *s, "BIG.ZZT"));
        EXPECT_EQ(s->store.folder(), "") << "no folder could take the boards";
    }
    ASSERT_TRUE(saveWorld(m, *s, "COPY.ZZT"));
    // Boards 1 and 2 are not open, so their bytes can only have come from the copies kept in
    // memory.
    EXPECT_EQ(recordsOf(readFile("COPY.ZZT")), recordsOf(big)) << "every board saved whole";
    EXPECT_NE(s->store.folder(), "") << "the folder is made again once it can be";
}

// Builds its own state instead of using expectFailedSave, which would load a complete sample. The
// missing record must stop the save before OUT.ZZT appears.
TEST_F(FailedSave, WhenABoardIsMissingFromTheStore) {
    WatchedMachine m("<Space>");
    newWorld(s->world, s->board);
    s->world.boardCount = 2;  // board 1 was never stored
    EXPECT_FALSE(saveWorld(m, *s, "OUT.ZZT"));
    EXPECT_FALSE(std::filesystem::exists("OUT.ZZT"));
    EXPECT_NE(textOf(m.lastVisible, 12, 1, 60).find("Board 1 is missing"), std::string::npos);
}

TEST_F(FailedSave, SaveWorldAsKeepsTheWorldFileName) {
    // The name typed lies in a folder that does not exist, and the final space closes the error
    // message. The file name and the world name may change only once the file has been written.
    WatchedMachine m(
        "<End><Backspace><Backspace><Backspace><Backspace><Backspace><Backspace>"
        "<Backspace><Backspace><Backspace><Backspace>NODIR\\X<Enter><Space>");
    loadSample(m);
    EXPECT_FALSE(saveWorldAs(m, *s));
    EXPECT_EQ(s->world.fileName, "SAMPLE.ZZT");
    EXPECT_EQ(s->world.name, "Sample");
}

// An export updates the list's record size to match the open board, but the stored record keeps
// its old bytes until the board is stored or the world saved.
TEST_F(Saving, WriteBoardFileExportsTheOpenBoard) {
    WatchedMachine m("");
    loadSample(m);
    s->board.element[5] = WATER;
    ASSERT_TRUE(writeBoardFile(m, *s, "EXPORT.BRD"));
    const std::string exported = readFile("EXPORT.BRD");
    EXPECT_EQ(exported, encodeBoardRecord(s->board, "Middle"));
    EXPECT_EQ(s->world.boards[1].recordSize, static_cast<int>(exported.size()));
    EXPECT_EQ(s->store.read(1), sampleBoards()[1]) << "the store is not touched";
}

// Only the open board's record changes; board 0 is read back to show that its neighbour was not
// rewritten.
TEST_F(Saving, StoreCurrentBoardWritesItsStoreFile) {
    WatchedMachine m("");
    loadSample(m);
    s->board.colour[9] = 0x4F;
    ASSERT_TRUE(storeCurrentBoard(m, *s));
    EXPECT_EQ(s->store.read(1), encodeBoardRecord(s->board, "Middle"));
    EXPECT_EQ(s->store.read(0), sampleBoards()[0]);
}

}  // namespace
