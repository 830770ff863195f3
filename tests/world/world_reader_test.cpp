/*
 * Checks how world and board files become a session: the header, the board list, the store of raw
 * records, the open board and the font. Tests build file bytes with the support builders, write
 * them to disk, call the reader on the fixture's machine and session, and compare the result.
 * Input falls into three outcomes: taken whole under its own name, taken in part under
 * UNTITLED_FILE_NAME, or refused. For refusals a snapshot taken just before the call must equal
 * one taken after it. Damaged boards stay in the store byte for byte, so a later save can write
 * them back.
 */
#include "world/world_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "font/glyphs/font_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/format/world_file.h"
#include "world/session/world_font_file.h"
#include "world/session_snapshot.h"
#include "world/world_writer.h"

namespace {

using namespace world;
using ::testing::HasSubstr;
using testing_support::boardRecord;
using testing_support::BoardSpec;
using testing_support::readFile;
using testing_support::statRecord;
using testing_support::worldFile;
using testing_support::WorldSpec;
using testing_support::writeFile;
using world_tests::snapshotOf;

// The cast wraps modulo 256, so fonts made from two different seeds differ in every byte by the
// same amount: seeds 1 and 9 are 8 apart everywhere. An equality check therefore tells exactly
// which font was installed.
font::Font fontFilledWith(uint8_t seed) {
    font::Font f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 7 + seed);
    return f;
}

// Builds a sound record that differs from its neighbours by title alone. The default is a single
// stat at 30, 13; callers pass their own list when they need more.
std::string titledBoard(const std::string& title,
                        std::vector<std::string> stats = {statRecord(30, 13)}) {
    BoardSpec spec;
    spec.title = title;
    spec.stats = std::move(stats);
    return boardRecord(spec);
}

// Gives each test a fresh session whose working font equals its standard font, with a new world
// already in memory. The key script is empty, so tests that expect a dialog to wait for a key make
// their own machine.
class LoadWorld : public ::testing::Test {
protected:
    LoadWorld() : m(testing_support::machineWithKeys("")), s(std::make_unique<Session>()) {
        s->standardFont = fontFilledWith(1);
        s->editor.workingFont = s->standardFont;
        newWorld(s->world, s->board);
    }

    // Loads a first world, so that a refused second one has something to leave alone.
    void loadFirstWorld() {
        // Board 1, "Two", is the open one afterwards. The ReadBoard tests rely on this: they
        // replace entry 1 and look at entry 0 to see that it was left alone.
        WorldSpec spec;
        spec.name = "FIRST";
        spec.startingBoard = 1;
        writeFile("FIRST.ZZT", worldFile(spec, {titledBoard("One"), titledBoard("Two")}));
        ASSERT_TRUE(loadWorld(m, *s, "FIRST.ZZT"));
    }

    // Declared first, so it is built before the machine and the session and destroyed after them.
    testing_support::TempDir dir;
    platform::HeadlessMachine m;
    std::unique_ptr<Session> s;
};

TEST_F(LoadWorld, ReadsHeaderBoardListStoreAndTheStartingBoard) {
    WorldSpec spec;
    spec.name = "Castle";
    spec.ammo = 8;
    spec.startingBoard = 1;
    BoardSpec start;
    start.title = "Hall";
    // Stats are numbered from 1 in the order given: 30, 13 is stat 1, 0, 0 is stat 2 and 7, 3 is
    // stat 3. The second lies off the grid, so its number must turn up under OFF_GRID_CELL.
    start.stats = {statRecord(30, 13), statRecord(0, 0), statRecord(7, 3, "@Guard\r")};
    start.maxShots = 4;
    const std::vector<std::string> boards = {titledBoard("Title"), boardRecord(start),
                                             titledBoard(std::string(50, 'L'))};
    // Written in lower case and opened in upper case, so the lookup has to ignore case even where
    // the file system does not.
    writeFile("castle.zzt", worldFile(spec, boards));

    ASSERT_TRUE(loadWorld(m, *s, "CASTLE.ZZT"));
    EXPECT_EQ(s->world.fileName, "CASTLE.ZZT") << "the name as given";
    EXPECT_EQ(s->world.name, "Castle");
    EXPECT_EQ(s->world.ammo, 8);
    EXPECT_EQ(s->world.boardCount, 3);
    EXPECT_EQ(s->world.currentBoard, 1);
    EXPECT_EQ(s->world.boards[0].title, "Title");
    // The builder was given 50 letters; the list entry shows 34 of them, while the stored record
    // still matches the built one in full.
    EXPECT_EQ(s->world.boards[2].title, std::string(34, 'L'));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->world.boards[i].recordSize, static_cast<int>(boards[i].size())) << i;
        EXPECT_EQ(s->store.read(i), boards[i]) << "board " << i << " is stored byte for byte";
    }
    // Three boards fill indexes 0 to 2, so 3 is the first index with nothing to read.
    EXPECT_FALSE(s->store.read(3));
    EXPECT_EQ(s->board.settings.maxShots, 4);
    EXPECT_EQ(s->board.statCount, 3);
    EXPECT_EQ(s->board.statIndex[OFF_GRID_CELL], 2);
    EXPECT_EQ(s->board.statIndex[tileIndex(7, 3)], 3);
    EXPECT_EQ(s->editor.workingFont, s->standardFont) << "no font file: the standard font";
    EXPECT_EQ(m.displayGlyphs(), s->standardFont);
}

// The box is drawn before a board is read and not again after the last one, so what stays on the
// visible page is the progress at the start of the last board, not a full bar.
TEST_F(LoadWorld, ShowsTheProgressBoxForTheLastBoard) {
    const std::vector<std::string> boards = {titledBoard("A"), titledBoard("B")};
    const std::string file = worldFile(WorldSpec{}, boards);
    writeFile("W.ZZT", file);
    ASSERT_TRUE(loadWorld(m, *s, "W.ZZT"));
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 12, 17, 28),
              "Please wait, loading file...");
    // The position is the header, the first record and one more byte. If both records were 300
    // bytes, this would be 813 / 1112, about 0.731; times 40 that is 29.2, giving 29 filled cells
    // and 11 empty ones.
    const double p = (512.0 + boards[0].size() + 1) / static_cast<double>(file.size());
    const int filled = static_cast<int>(std::nearbyint(40 * p));
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 14, 11, 40),
              std::string(filled, '\xB2') + std::string(40 - filled, '\xB0'));
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {14, 11}).attr, 0x08);
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, {12, 17}).attr, 0x1B);
}

// Message lines are broken to fit a box, so a phrase may be split between two of them. Joining
// with single spaces lets a test search for the phrase wherever the break fell.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

// One file that must be refused. The bytes are a std::string because world files contain zero
// bytes, which would end a C string early.
struct RefusedCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of what the message says
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; otherwise a failure would dump the object's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// The second stat states a program length of 900 but carries only the 5 bytes of "#end\r", so
// decoding would run beyond the record. The record's own size is still right, so the boards after
// it can be found.
std::string programRunsPast(const std::string& title) {
    BoardSpec spec;
    spec.title = title;
    spec.stats = {statRecord(30, 13), statRecord(3, 3, "#end\r", 900)};
    return boardRecord(spec);
}

// Each case spoils a sound two-board file in one way, so that the reason given can only come from
// that change.
std::vector<RefusedCase> refusedFiles() {
    const std::string good = worldFile(WorldSpec{}, {titledBoard("A"), titledBoard("B")});
    std::string notWorld = good;
    notWorld[0] = 'Z';
    WorldSpec noBoards;
    // The field holds the number of boards less one, so -1 counts none. The file still carries a
    // board, which shows that the count decides.
    noBoards.boardCountField = -1;
    std::string text;
    // Forty lines of 37 bytes make 1480 bytes. That is well over the 512 of a header, so the text
    // is refused for its first bytes and not for its length.
    for (int i = 0; i < 40; ++i) text += "A note about the town, not a world.\r\n";
    std::string negativeFirst = good;
    // The first record's size word sits at offsets 512 and 513, low byte first. Setting the top
    // bit of the high byte makes the signed size negative.
    negativeFirst[513] = '\x80';
    // The last case marks the limit of salvage: one damaged board among sound ones is tolerated,
    // but with no board left to open the file is refused, and the message quotes the first damage
    // found.
    return {
        {"does not begin with 255 255", notWorld, "not a world file"},
        {"a text file", text, "not a world file"},
        {"an empty file", "", "empty"},
        {"exactly 512 bytes", good.substr(0, 512), "too short"},
        {"no boards", worldFile(noBoards, {titledBoard("A")}), "counts no boards"},
        {"ends inside the first board", good.substr(0, 512 + 40), "inside its first board"},
        {"the first board's size is negative", negativeFirst, "negative"},
        {"every board damaged",
         worldFile(WorldSpec{}, {programRunsPast("A"), programRunsPast("B")}),
         "All 2 boards it holds are damaged; board 0: the program of stat 2"},
    };
}

class RefusedWorld : public LoadWorld, public ::testing::WithParamInterface<RefusedCase> {};

// openWorldFile hands its message back instead of showing it, so the text can be checked without a
// key to dismiss it. The first world is loaded beforehand to give the snapshot real boards, a
// store and a font to compare.
TEST_P(RefusedWorld, SaysWhyAndLeavesTheWorldAsItWas) {
    loadFirstWorld();
    writeFile("BAD.ZZT", GetParam().bytes);
    const auto before = snapshotOf(m, *s);
    const WorldLoad load = openWorldFile(m, *s, "BAD.ZZT");
    EXPECT_FALSE(load.loaded);
    EXPECT_TRUE(snapshotOf(m, *s) == before) << "something changed";
    EXPECT_THAT(joined(load.message), HasSubstr("Could not open BAD.ZZT:"));
    EXPECT_THAT(joined(load.message), HasSubstr(GetParam().reason));
    EXPECT_THAT(joined(load.message), HasSubstr("The file was left as it was."));
    EXPECT_EQ(readFile("BAD.ZZT"), GetParam().bytes);
}

// The lambda turns each case name into a test name. GoogleTest accepts only letters, digits and
// underscores there and wants the names unique, so "an empty file" becomes an_empty_file.
INSTANTIATE_TEST_SUITE_P(Files, RefusedWorld, ::testing::ValuesIn(refusedFiles()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can hold.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// These are refused for what the path is, not for what it contains. /dev/zero never comes to an
// end, so it has to be turned away before anything tries to read it whole.
TEST_F(LoadWorld, MissingFilesAndFoldersAreRefused) {
    loadFirstWorld();
    std::filesystem::create_directory("FOLDER.ZZT");
    // One snapshot serves all three attempts, so a change made by any of them shows up after the
    // loop.
    const auto before = snapshotOf(m, *s);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"NOTHERE.ZZT", "no such file"},
                 {"FOLDER.ZZT", "a folder or a device"},
                 {"/dev/zero", "a folder or a device"}};
    for (const auto& c : cases) {
        const WorldLoad load = openWorldFile(m, *s, c.name);
        EXPECT_FALSE(load.loaded) << c.name;
        EXPECT_THAT(joined(load.message), HasSubstr(c.reason)) << c.name;
    }
    EXPECT_TRUE(snapshotOf(m, *s) == before);
}

// A world of which only part could be taken, or whose damaged boards were kept as they were.
struct SalvageCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> kept;  // the records the world must hold, in order
    std::vector<int> damaged;       // boards kept byte for byte that do not decode
    bool whole;                     // every byte of the file was taken
    int opened;                     // the board opened
    const char* says;               // part of the message
};

void PrintTo(const SalvageCase& c, std::ostream* out) {
    *out << c.name;
}

// Cases with whole set to false lost bytes or had some left over. A damaged board alone does not
// clear it, because its record is still taken complete.
std::vector<SalvageCase> salvagedFiles() {
    const std::string a = titledBoard("A");
    const std::string b = titledBoard("B");
    const std::string c = titledBoard("Cave");
    const std::string good = worldFile(WorldSpec{}, {a, b, c});
    WorldSpec claimsFour;
    // The field is the count less one: 3 claims four boards, while the file built from it below
    // holds three.
    claimsFour.boardCountField = 3;
    WorldSpec tooMany;
    tooMany.boardCountField = MAX_BOARDS;  // 202 boards
    // One record more than the list can hold, so the file really contains the 202 boards its
    // header counts; the expected result is the first 201.
    std::vector<std::string> boards202(MAX_BOARDS + 1, titledBoard("x"));
    const std::vector<std::string> boards201(MAX_BOARDS, titledBoard("x"));
    BoardSpec crowded;
    crowded.title = "Crowd";
    // One stat over the limit of 151, which gives the 152 named in the message.
    crowded.stats.assign(MAX_STATS + 1, statRecord(2, 2));
    const std::string damaged = programRunsPast("Broken");
    WorldSpec startsOnDamaged;
    // Boards 0 and 1 are both damaged in this case, so neither the starting board nor board 0 can
    // be opened and board 2 is the only choice left.
    startsOnDamaged.startingBoard = 1;
    std::string negativeSecond = good;
    // The high byte of the second record's size word: with a first record of 300 bytes it would be
    // offset 813. Once a size cannot be trusted the next record cannot be found, so board 2 is
    // lost along with board 1.
    negativeSecond[512 + a.size() + 1] = '\x90';
    // In the last case 9 bytes of the third record survive, enough for the message to name "Cave"
    // although the board itself is gone. Both troubles are reported together, the missing board
    // first.
    return {
        {"ends inside the last board",
         good.substr(0, good.size() - 3),
         {a, b},
         {},
         false,
         0,
         "ends inside board 2, \"Cave\", so board 2 is missing"},
        {"ends after the first board",
         good.substr(0, 512 + a.size()),
         {a},
         {},
         false,
         0,
         "ends after board 0 although it counts 3 boards, so boards 1 to 2 are missing"},
        {"counts four boards, holds three",
         worldFile(claimsFour, {a, b, c}),
         {a, b, c},
         {},
         false,
         0,
         "so board 3 is missing"},
        {"a negative size",
         negativeSecond,
         {a},
         {},
         false,
         0,
         "The size of board 1, \"B\", is negative, so boards 1 to 2 are missing"},
        {"202 boards",
         worldFile(tooMany, boards202),
         boards201,
         {},
         false,
         0,
         "counts 202 boards, more than the 201 a world holds"},
        {"bytes after the last board",
         good + "trailing bytes",
         {a, b, c},
         {},
         false,
         0,
         "14 bytes after its last board, board 2"},
        {"a program runs past its record",
         worldFile(WorldSpec{}, {a, damaged, c}),
         {a, damaged, c},
         {1},
         true,
         0,
         "Board 1, \"Broken\": the program of stat 2 runs past the end of the board"},
        {"152 stats on a board",
         worldFile(WorldSpec{}, {a, boardRecord(crowded)}),
         {a, boardRecord(crowded)},
         {1},
         true,
         0,
         "152 stats"},
        {"the starting board is damaged",
         worldFile(startsOnDamaged, {damaged, damaged, c}),
         {damaged, damaged, c},
         {0, 1},
         true,
         2,
         "The starting board is damaged: board 2 was opened."},
        {"cut, with a damaged board",
         worldFile(WorldSpec{}, {damaged, b, c}).substr(0, 512 + damaged.size() + b.size() + 9),
         {damaged, b},
         {0},
         false,
         1,
         "ends inside board 2, \"Cave\", so board 2 is missing. Board 0, \"Broken\": the "
         "program of stat 2"},
    };
}

class SalvagedWorld : public LoadWorld, public ::testing::WithParamInterface<SalvageCase> {};

// Runs each file through load, check, save and parse, so it covers the way back to disk as well as
// the reading.
TEST_P(SalvagedWorld, TakesEveryBoardItCanAndKeepsTheFileSafe) {
    const SalvageCase& c = GetParam();
    loadFirstWorld();
    writeFile("BAD.ZZT", c.bytes);
    const WorldLoad load = openWorldFile(m, *s, "BAD.ZZT");
    ASSERT_TRUE(load.loaded);
    EXPECT_THAT(joined(load.message), HasSubstr(c.says));
    // A world opened in part gives up its file name, so that saving under the current name cannot
    // overwrite the only complete copy.
    EXPECT_EQ(s->world.fileName, c.whole ? "BAD.ZZT" : UNTITLED_FILE_NAME);
    if (!c.whole) {
        EXPECT_THAT(joined(load.message), HasSubstr("Keep the original file."));
    }
    ASSERT_EQ(s->world.boardCount, static_cast<int>(c.kept.size()));
    EXPECT_EQ(s->world.currentBoard, c.opened);
    for (int i = 0; i < s->world.boardCount; ++i) {
        const bool damaged = std::find(c.damaged.begin(), c.damaged.end(), i) != c.damaged.end();
        EXPECT_EQ(s->world.boards[i].damaged, damaged) << "board " << i;
        EXPECT_EQ(s->store.read(i), c.kept[i]) << "board " << i << " is stored byte for byte";
    }

    // Saving under the name the world now has (S and Enter) keeps a file opened in part whole,
    // and writes every damaged record back as it was read.
    ASSERT_TRUE(saveWorld(m, *s, s->world.fileName));
    if (!c.whole) {
        EXPECT_EQ(readFile("BAD.ZZT"), c.bytes) << "the original is untouched";
    }
    const std::string savedBytes = readFile(s->world.fileName);
    const auto saved = parseWorldFile(savedBytes, "SAVED.ZZT");  // records point into the bytes
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->records.size(), c.kept.size());
    // Only damaged records are compared here. The save encodes the open board again from memory,
    // so its bytes come from the encoder and not from the file.
    for (const int board : c.damaged) EXPECT_EQ(saved->records[board], c.kept[board]);
}

INSTANTIATE_TEST_SUITE_P(Files, SalvagedWorld, ::testing::ValuesIn(salvagedFiles()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The upper edge of what is taken whole: 201 boards with the last at index 200. One more board
// turns it into the partial load among the salvage cases.
TEST_F(LoadWorld, TakesTheMostBoardsTheListHolds) {
    std::vector<std::string> boards(MAX_BOARDS, titledBoard("x"));
    boards.back() = titledBoard("last");
    writeFile("BIG.ZZT", worldFile(WorldSpec{}, boards));
    ASSERT_TRUE(loadWorld(m, *s, "BIG.ZZT"));
    EXPECT_EQ(s->world.fileName, "BIG.ZZT") << "taken whole";
    EXPECT_EQ(s->world.boardCount, MAX_BOARDS);
    EXPECT_EQ(s->world.boards[MAX_BOARDS - 1].title, "last");
    EXPECT_EQ(s->store.read(MAX_BOARDS - 1), boards.back());
}

TEST_F(LoadWorld, StartingBoardOutsideTheListOpensBoardZeroAndKeepsTheHeaderValue) {
    // With two boards the valid indexes are 0 and 1, so 2 is the first one too high, 200 is far
    // outside and -1 is below the list.
    for (const int16_t start : {2, 200, -1}) {
        WorldSpec spec;
        spec.startingBoard = start;
        writeFile("ODD.ZZT", worldFile(spec, {titledBoard("Zero"), titledBoard("One")}));
        ASSERT_TRUE(loadWorld(m, *s, "ODD.ZZT")) << start;
        EXPECT_EQ(s->world.currentBoard, 0) << start;
        EXPECT_EQ(s->world.startingBoard, start);
        EXPECT_EQ(s->world.boards[0].title, "Zero");
    }
}

// The file is stretched to 4294967296 bytes, one more than 32 bits can hold. The load must take
// the single board and count the rest from the file's size, without bringing it all into memory.
TEST_F(LoadWorld, AHugeFileIsReadOnlyAsFarAsAWorldCanReach) {
    writeFile("HUGE.ZZT", worldFile(WorldSpec{}, {titledBoard("Only")}));
    std::filesystem::resize_file("HUGE.ZZT", std::uintmax_t{4} << 30);  // sparse: no disk used
    const WorldLoad load = openWorldFile(m, *s, "HUGE.ZZT");
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(s->store.read(0), titledBoard("Only"));
    EXPECT_EQ(s->world.fileName, UNTITLED_FILE_NAME) << "the bytes after the board";
    EXPECT_THAT(joined(load.message), HasSubstr(std::to_string((std::uintmax_t{4} << 30) - 512 -
                                                               titledBoard("Only").size()) +
                                                " bytes after its last board"));
    // A board file gets the same treatment: the record at its start is used, and the bytes that
    // follow do not cause a refusal.
    writeFile("HUGE.BRD", titledBoard("Board"));
    std::filesystem::resize_file("HUGE.BRD", std::uintmax_t{4} << 30);
    ASSERT_TRUE(readBoardFile(*s, "HUGE.BRD"));
    EXPECT_EQ(s->world.boards[0].title, "Board");
}

// The cell at row 14, column 11 is where the progress bar begins. Finding 'Q' there again shows
// that the screen put back is the one from before the load, not one saved with the progress box on
// it.
TEST_F(LoadWorld, TheMessageStandsOverTheScreenAsItWasAndNotOverTheProgressBox) {
    m.cell(platform::WORK_PAGE, {1, 1}) = {'W', 0x07};
    m.cell(platform::WORK_PAGE, {14, 11}) = {'Q', 0x07};
    writeFile("CUT.ZZT",
              worldFile(WorldSpec{}, {titledBoard("A"), titledBoard("B")}).substr(0, 800));
    // A second machine is needed because the fixture's has no keys; the space dismisses the
    // message about the cut file. Its work page is copied over so that both marks are in place
    // before the load.
    auto keyed = testing_support::machineWithKeys("<Space>");
    keyed.page(platform::WORK_PAGE) = m.page(platform::WORK_PAGE);
    ASSERT_TRUE(loadWorld(keyed, *s, "CUT.ZZT"));
    EXPECT_EQ(keyed.cell(platform::WORK_PAGE, {1, 1}).ch, 'W') << "the screen is put back";
    EXPECT_EQ(keyed.cell(platform::WORK_PAGE, {14, 11}).ch, 'Q')
        << "no progress bar is left on the screen";
}

// Five boards are followed by two, so indexes 2 to 4 would still answer if the new boards were
// merely written over the old ones.
TEST_F(LoadWorld, ANewWorldReplacesTheWholeStore) {
    writeFile("FIVE.ZZT", worldFile(WorldSpec{}, std::vector<std::string>(5, titledBoard("five"))));
    ASSERT_TRUE(loadWorld(m, *s, "FIVE.ZZT"));
    // Both paths are noted while the first store exists; after the second load the store can only
    // tell where its new folder is.
    const std::string oldFolder = s->store.folder();
    const std::string oldFile = s->store.pathOf(4);
    writeFile("TWO.ZZT", worldFile(WorldSpec{}, {titledBoard("a"), titledBoard("b")}));
    ASSERT_TRUE(loadWorld(m, *s, "TWO.ZZT"));
    EXPECT_FALSE(std::filesystem::exists(oldFolder));
    EXPECT_EQ(s->store.read(1), titledBoard("b"));
    EXPECT_FALSE(s->store.read(4)) << "no board of the earlier world is served";
    EXPECT_FALSE(std::filesystem::exists(oldFile));
}

// Adds a world that names a font file. worldFont uses seed 9 and the standard font seed 1, so the
// two cannot be confused.
class WorldFont : public LoadWorld {
protected:
    void loadWithFont(const std::string& worldName, const std::string& fontField) {
        WorldSpec spec;
        spec.fontField = fontField;
        writeFile(worldName, worldFile(spec, {titledBoard("A")}));
        ASSERT_TRUE(loadWorld(m, *s, worldName));
    }
    const font::Font worldFont = fontFilledWith(9);
};

TEST_F(WorldFont, IsReadFromTheWorldsFolderAndInstalled) {
    ASSERT_TRUE(font::writeFontFile("WFONT.COM", worldFont));
    loadWithFont("W.ZZT", "WFONT.COM");
    EXPECT_EQ(s->world.fontFileName, "WFONT.COM");
    EXPECT_EQ(s->editor.workingFont, worldFont);
    EXPECT_EQ(m.displayGlyphs(), worldFont);
}

TEST_F(WorldFont, BesideAWorldInAnotherFolder) {
    std::filesystem::create_directory("sub");
    ASSERT_TRUE(font::writeFontFile("sub/F.COM", worldFont));
    // A decoy with the same name in the current folder. If the font were looked up there instead
    // of beside the world, the working font would come from seed 33.
    ASSERT_TRUE(font::writeFontFile("F.COM", fontFilledWith(33)));
    loadWithFont("sub/W.ZZT", "F.COM");
    EXPECT_EQ(s->editor.workingFont, worldFont);
    loadWithFont("SUB\\W.ZZT", "f.com");
    EXPECT_EQ(s->editor.workingFont, worldFont) << "DOS-style folder and name";
}

TEST_F(WorldFont, OfAWorldOpenedInPartIsFoundBesideItsFile) {
    std::filesystem::create_directory("sub");
    ASSERT_TRUE(font::writeFontFile("sub/F.COM", worldFont));
    WorldSpec spec;
    spec.fontField = "F.COM";
    // The four extra bytes make this a partial load, so the world's file name no longer tells its
    // folder. The font has to be found from the path that was opened.
    writeFile("sub/W.ZZT", worldFile(spec, {titledBoard("A")}) + "tail");
    ASSERT_TRUE(openWorldFile(m, *s, "sub/W.ZZT").loaded);
    EXPECT_EQ(s->world.fileName, UNTITLED_FILE_NAME);
    EXPECT_EQ(s->editor.workingFont, worldFont);
}

// The font name comes from the file's header, so it must not lead out of the world's folder or to
// something that is not a plain file. A refused name brings in the standard font, unlike a missing
// or short file, which leaves the font as it was.
TEST_F(WorldFont, OnlyPlainFileNamesAreOpened) {
    std::filesystem::create_directory("sub");
    ASSERT_TRUE(font::writeFontFile("sub/F.COM", worldFont));
    std::filesystem::create_directory("inner");
    // This lies one folder above the world, so "../P.COM" would reach a real font if the path were
    // followed.
    ASSERT_TRUE(font::writeFontFile("P.COM", worldFont));
    std::filesystem::create_symlink("/dev/zero", "inner/ZERO.COM");
    std::filesystem::create_directory("inner/DIR.COM");
    for (const char* name :
         {"sub/F.COM", "sub\\F.COM", "../P.COM", "..\\P.COM", "ZERO.COM", "DIR.COM", "..", "."}) {
        // Set again on each pass, so that the standard font found afterwards must have been put
        // there by this load.
        s->editor.workingFont = worldFont;
        loadWithFont(std::string("inner/W.ZZT"), name);
        EXPECT_EQ(s->editor.workingFont, s->standardFont) << name;
        EXPECT_EQ(s->world.fontFileName, name) << "the header keeps the name";
    }
    EXPECT_FALSE(worldFontFile("W.ZZT", "/etc/F.COM"));
    // The folder part is kept exactly as written, backslashes included, and only the last name is
    // exchanged.
    EXPECT_EQ(worldFontFile("A\\B\\W.ZZT", "F.COM"), "A\\B\\F.COM");
}

// Seed 77 matches neither the standard font nor worldFont, so a fallback to either one would be
// noticed.
TEST_F(WorldFont, AMissingOrShortFontFileChangesNothing) {
    const font::Font before = fontFilledWith(77);
    testing_support::writeFile("SHORT.COM", std::string(3584, 'x'));
    for (const char* name : {"MISSING.COM", "SHORT.COM"}) {
        s->editor.workingFont = before;
        // The display is given the same glyphs as the editor, because the two are set separately
        // and both must stay as they are.
        m.loadGlyphs(0, 256, before.data());
        loadWithFont("W.ZZT", name);
        EXPECT_EQ(s->world.fontFileName, name);
        EXPECT_EQ(s->editor.workingFont, before) << name;
        EXPECT_EQ(m.displayGlyphs(), before) << name;
    }
}

// The font still becomes the working font, so editing and saving use it; only the glyphs on the
// display are held back.
TEST_F(WorldFont, CompatibilityModeLeavesTheDisplayAlone) {
    ASSERT_TRUE(font::writeFontFile("WFONT.COM", worldFont));
    s->editor.compatibilityMode = true;
    const font::Font shown = m.displayGlyphs();
    loadWithFont("W.ZZT", "WFONT.COM");
    EXPECT_EQ(s->editor.workingFont, worldFont);
    EXPECT_EQ(m.displayGlyphs(), shown);
}

class ReadBoard : public LoadWorld {};

// Board 1 is open after the first world, so the import must land in entry 1 and leave entry 0
// alone. The file name again differs in case from the one on disk.
TEST_F(ReadBoard, ReplacesTheOpenBoardAndItsListEntry) {
    loadFirstWorld();
    BoardSpec spec;
    spec.title = "Imported";
    spec.runs = testing_support::uniformRuns(world::SOLID_WALL, 0x0C);
    writeFile("IN.BRD", boardRecord(spec));
    ASSERT_TRUE(readBoardFile(*s, "in.brd"));
    EXPECT_EQ(s->world.currentBoard, 1) << "the index stays";
    EXPECT_EQ(s->world.boards[1].title, "Imported");
    EXPECT_EQ(s->world.boards[1].recordSize, static_cast<int>(boardRecord(spec).size()));
    // Every cell was filled with SOLID_WALL, whose element number is 21; a cell this far into the
    // grid shows that the runs were expanded well past the first one.
    EXPECT_EQ(s->board.element[700], 21);
    EXPECT_EQ(s->world.boards[0].title, "One");
}

TEST_F(ReadBoard, RefusesDamagedOrMissingFiles) {
    loadFirstWorld();
    const std::string whole = titledBoard("x");
    // Five bytes short of what its size word promises, so the record cannot be complete.
    writeFile("SHORT.BRD", whole.substr(0, whole.size() - 5));
    const auto before = snapshotOf(m, *s);
    EXPECT_FALSE(readBoardFile(*s, "SHORT.BRD"));
    EXPECT_FALSE(readBoardFile(*s, "NONE.BRD"));
    EXPECT_TRUE(snapshotOf(m, *s) == before);
}

// With two boards, 2 and -1 are the nearest indexes outside the list. The snapshot is taken after
// the successful switch, so the refusals are measured against board 0 being open.
TEST_F(ReadBoard, OpenStoredBoardSwitchesOnlyToBoardsThatExist) {
    loadFirstWorld();
    ASSERT_TRUE(openStoredBoard(*s, 0));
    EXPECT_EQ(s->world.currentBoard, 0);
    EXPECT_EQ(s->world.boards[0].title, "One");
    const auto before = snapshotOf(m, *s);
    EXPECT_FALSE(openStoredBoard(*s, 2));
    EXPECT_FALSE(openStoredBoard(*s, -1));
    EXPECT_TRUE(snapshotOf(m, *s) == before);
}

// Loading accepts the damaged board and opens board 0; the damage matters only when someone asks
// for board 1. The result converts to false and carries the message, while the record stays
// readable in the store.
TEST_F(ReadBoard, ADamagedBoardIsNotOpenedAndSaysWhy) {
    const std::string damaged = programRunsPast("Broken");
    writeFile("D.ZZT", worldFile(WorldSpec{}, {titledBoard("Fine"), damaged}));
    ASSERT_TRUE(openWorldFile(m, *s, "D.ZZT").loaded);
    const auto before = snapshotOf(m, *s);
    const BoardOpening opening = openStoredBoard(*s, 1);
    EXPECT_FALSE(opening);
    EXPECT_TRUE(snapshotOf(m, *s) == before) << "the open board stays";
    EXPECT_THAT(joined(opening.message), HasSubstr("Board 1, \"Broken\", is damaged:"));
    EXPECT_THAT(joined(opening.message), HasSubstr("The program of stat 2 runs past"));
    EXPECT_EQ(s->store.read(1), damaged);
}

}  // namespace
