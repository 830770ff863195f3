#include "world/world_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "font/font_file.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/world_builder.h"
#include "world/session_snapshot.h"
#include "world/world_font.h"

namespace {

using namespace world;
using testing_support::boardRecord;
using testing_support::BoardSpec;
using testing_support::statRecord;
using testing_support::worldFile;
using testing_support::WorldSpec;
using testing_support::writeFile;
using world_tests::snapshotOf;

font::Font fontFilledWith(uint8_t seed) {
    font::Font f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(i * 7 + seed);
    return f;
}

std::string titledBoard(const std::string& title,
                        std::vector<std::string> stats = {statRecord(30, 13)}) {
    BoardSpec spec;
    spec.title = title;
    spec.stats = std::move(stats);
    return boardRecord(spec);
}

class LoadWorld : public ::testing::Test {
protected:
    LoadWorld() : m(testing_support::machineWithKeys("")), s(std::make_unique<Session>()) {
        s->standardFont = fontFilledWith(1);
        s->editor.workingFont = s->standardFont;
        newWorld(s->world, s->board);
    }

    // Loads a first world, so that a refused second one has something to leave alone.
    void loadFirstWorld() {
        WorldSpec spec;
        spec.name = "FIRST";
        spec.startingBoard = 1;
        writeFile("FIRST.ZZT", worldFile(spec, {titledBoard("One"), titledBoard("Two")}));
        ASSERT_TRUE(loadWorld(m, *s, "FIRST.ZZT"));
    }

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
    start.stats = {statRecord(30, 13), statRecord(0, 0), statRecord(7, 3, "@Guard\r")};
    start.maxShots = 4;
    const std::vector<std::string> boards = {titledBoard("Title"), boardRecord(start),
                                             titledBoard(std::string(50, 'L'))};
    writeFile("castle.zzt", worldFile(spec, boards));

    ASSERT_TRUE(loadWorld(m, *s, "CASTLE.ZZT"));
    EXPECT_EQ(s->world.fileName, "CASTLE.ZZT") << "the name as given";
    EXPECT_EQ(s->world.name, "Castle");
    EXPECT_EQ(s->world.ammo, 8);
    EXPECT_EQ(s->world.boardCount, 3);
    EXPECT_EQ(s->world.currentBoard, 1);
    EXPECT_EQ(s->world.boards[0].title, "Title");
    EXPECT_EQ(s->world.boards[2].title, std::string(34, 'L'));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->world.boards[i].recordSize, static_cast<int>(boards[i].size())) << i;
        EXPECT_EQ(s->store.read(i), boards[i]) << "board " << i << " is stored byte for byte";
    }
    EXPECT_FALSE(s->store.read(3));
    EXPECT_EQ(s->board.settings.maxShots, 4);
    EXPECT_EQ(s->board.statCount, 3);
    EXPECT_EQ(s->board.statIndex[OFF_GRID_CELL], 2);
    EXPECT_EQ(s->board.statIndex[tileIndex(7, 3)], 3);
    EXPECT_EQ(s->editor.workingFont, s->standardFont) << "no font file: the standard font";
    EXPECT_EQ(m.displayGlyphs(), s->standardFont);
}

TEST_F(LoadWorld, ShowsTheProgressBoxForTheLastBoard) {
    const std::vector<std::string> boards = {titledBoard("A"), titledBoard("B")};
    const std::string file = worldFile(WorldSpec{}, boards);
    writeFile("W.ZZT", file);
    ASSERT_TRUE(loadWorld(m, *s, "W.ZZT"));
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 12, 17, 28),
              "Please wait, loading file...");
    const double p = (512.0 + boards[0].size() + 1) / static_cast<double>(file.size());
    const int filled = static_cast<int>(std::nearbyint(40 * p));
    EXPECT_EQ(testing_support::rowText(m, platform::VISIBLE_PAGE, 14, 11, 40),
              std::string(filled, '\xB2') + std::string(40 - filled, '\xB0'));
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, 14, 11).attr, 0x08);
    EXPECT_EQ(m.cell(platform::VISIBLE_PAGE, 12, 17).attr, 0x1B);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

std::vector<RefusedCase> refusedFiles() {
    const std::string good = worldFile(WorldSpec{}, {titledBoard("A"), titledBoard("B")});
    std::string notWorld = good;
    notWorld[0] = 'Z';
    WorldSpec noBoards;
    noBoards.boardCountField = -1;
    WorldSpec tooMany;
    tooMany.boardCountField = MAX_BOARDS;  // 202 boards
    std::vector<std::string> boards202(MAX_BOARDS + 1, titledBoard("x"));
    BoardSpec longProgram;
    longProgram.stats = {statRecord(30, 13), statRecord(3, 3, "#end\r", 900)};
    BoardSpec crowded;
    crowded.stats.assign(MAX_STATS + 1, statRecord(2, 2));
    WorldSpec claimsThree;
    claimsThree.boardCountField = 2;
    return {
        {"does not begin with 255 255", notWorld},
        {"exactly 512 bytes", good.substr(0, 512)},
        {"ends inside the last board", good.substr(0, good.size() - 3)},
        {"ends after the first of two boards", good.substr(0, 512 + titledBoard("A").size())},
        {"declares three boards, holds two",
         worldFile(claimsThree, {titledBoard("A"), titledBoard("B")})},
        {"no boards", worldFile(noBoards, {titledBoard("A")})},
        {"202 boards", worldFile(tooMany, boards202)},
        {"a program runs past its record",
         worldFile(WorldSpec{}, {titledBoard("A"), boardRecord(longProgram)})},
        {"152 stats on a board not opened",
         worldFile(WorldSpec{}, {titledBoard("A"), boardRecord(crowded)})},
    };
}

TEST_F(LoadWorld, RefusedFilesLeaveTheWorldAsItWas) {
    loadFirstWorld();
    for (const RefusedCase& c : refusedFiles()) {
        writeFile("BAD.ZZT", c.bytes);
        const auto before = snapshotOf(m, *s);
        EXPECT_FALSE(loadWorld(m, *s, "BAD.ZZT")) << c.name;
        EXPECT_TRUE(snapshotOf(m, *s) == before) << c.name << ": something changed";
    }
    EXPECT_EQ(s->world.name, "FIRST");
}

TEST_F(LoadWorld, MissingFilesAndFoldersAreRefused) {
    loadFirstWorld();
    std::filesystem::create_directory("FOLDER.ZZT");
    const auto before = snapshotOf(m, *s);
    EXPECT_FALSE(loadWorld(m, *s, "NOTHERE.ZZT"));
    EXPECT_FALSE(loadWorld(m, *s, "FOLDER.ZZT"));
    EXPECT_FALSE(loadWorld(m, *s, "/dev/zero"));
    EXPECT_TRUE(snapshotOf(m, *s) == before);
}

TEST_F(LoadWorld, TakesTheMostBoardsTheListHolds) {
    std::vector<std::string> boards(MAX_BOARDS, titledBoard("x"));
    boards.back() = titledBoard("last");
    writeFile("BIG.ZZT", worldFile(WorldSpec{}, boards));
    ASSERT_TRUE(loadWorld(m, *s, "BIG.ZZT"));
    EXPECT_EQ(s->world.boardCount, MAX_BOARDS);
    EXPECT_EQ(s->world.boards[MAX_BOARDS - 1].title, "last");
    EXPECT_EQ(s->store.read(MAX_BOARDS - 1), boards.back());
}

TEST_F(LoadWorld, StartingBoardOutsideTheListOpensBoardZeroAndKeepsTheHeaderValue) {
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

TEST_F(LoadWorld, BytesAfterTheLastBoardAreIgnored) {
    writeFile("TAIL.ZZT", worldFile(WorldSpec{}, {titledBoard("Only")}) + "trailing bytes");
    ASSERT_TRUE(loadWorld(m, *s, "TAIL.ZZT"));
    EXPECT_EQ(s->store.read(0), titledBoard("Only"));
}

TEST_F(LoadWorld, AHugeFileIsReadOnlyAsFarAsAWorldCanReach) {
    writeFile("HUGE.ZZT", worldFile(WorldSpec{}, {titledBoard("Only")}));
    std::filesystem::resize_file("HUGE.ZZT", std::uintmax_t{4} << 30);  // sparse: no disk used
    ASSERT_TRUE(loadWorld(m, *s, "HUGE.ZZT"));
    EXPECT_EQ(s->store.read(0), titledBoard("Only"));
    writeFile("HUGE.BRD", titledBoard("Board"));
    std::filesystem::resize_file("HUGE.BRD", std::uintmax_t{4} << 30);
    ASSERT_TRUE(readBoardFile(*s, "HUGE.BRD"));
    EXPECT_EQ(s->world.boards[0].title, "Board");
}

TEST_F(LoadWorld, ANewWorldReplacesTheWholeStore) {
    writeFile("FIVE.ZZT", worldFile(WorldSpec{}, std::vector<std::string>(5, titledBoard("five"))));
    ASSERT_TRUE(loadWorld(m, *s, "FIVE.ZZT"));
    const std::string oldFolder = s->store.folder();
    const std::string oldFile = s->store.pathOf(4);
    writeFile("TWO.ZZT", worldFile(WorldSpec{}, {titledBoard("a"), titledBoard("b")}));
    ASSERT_TRUE(loadWorld(m, *s, "TWO.ZZT"));
    EXPECT_FALSE(std::filesystem::exists(oldFolder));
    EXPECT_EQ(s->store.read(1), titledBoard("b"));
    EXPECT_FALSE(s->store.read(4)) << "no board of the earlier world is served";
    EXPECT_FALSE(std::filesystem::exists(oldFile));
}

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
    ASSERT_TRUE(font::writeFontFile("F.COM", fontFilledWith(33)));
    loadWithFont("sub/W.ZZT", "F.COM");
    EXPECT_EQ(s->editor.workingFont, worldFont);
    loadWithFont("SUB\\W.ZZT", "f.com");
    EXPECT_EQ(s->editor.workingFont, worldFont) << "DOS-style folder and name";
}

TEST_F(WorldFont, OnlyPlainFileNamesAreOpened) {
    std::filesystem::create_directory("sub");
    ASSERT_TRUE(font::writeFontFile("sub/F.COM", worldFont));
    std::filesystem::create_directory("inner");
    ASSERT_TRUE(font::writeFontFile("P.COM", worldFont));
    std::filesystem::create_symlink("/dev/zero", "inner/ZERO.COM");
    std::filesystem::create_directory("inner/DIR.COM");
    for (const char* name :
         {"sub/F.COM", "sub\\F.COM", "../P.COM", "..\\P.COM", "ZERO.COM", "DIR.COM", "..", "."}) {
        s->editor.workingFont = worldFont;
        loadWithFont(std::string("inner/W.ZZT"), name);
        EXPECT_EQ(s->editor.workingFont, s->standardFont) << name;
        EXPECT_EQ(s->world.fontFileName, name) << "the header keeps the name";
    }
    EXPECT_FALSE(worldFontFile("W.ZZT", "/etc/F.COM"));
    EXPECT_EQ(worldFontFile("A\\B\\W.ZZT", "F.COM"), "A\\B\\F.COM");
}

TEST_F(WorldFont, AMissingOrShortFontFileChangesNothing) {
    const font::Font before = fontFilledWith(77);
    testing_support::writeFile("SHORT.COM", std::string(3584, 'x'));
    for (const char* name : {"MISSING.COM", "SHORT.COM"}) {
        s->editor.workingFont = before;
        m.loadGlyphs(0, 256, before.data());
        loadWithFont("W.ZZT", name);
        EXPECT_EQ(s->world.fontFileName, name);
        EXPECT_EQ(s->editor.workingFont, before) << name;
        EXPECT_EQ(m.displayGlyphs(), before) << name;
    }
}

TEST_F(WorldFont, CompatibilityModeLeavesTheDisplayAlone) {
    ASSERT_TRUE(font::writeFontFile("WFONT.COM", worldFont));
    s->editor.compatibilityMode = true;
    const font::Font shown = m.displayGlyphs();
    loadWithFont("W.ZZT", "WFONT.COM");
    EXPECT_EQ(s->editor.workingFont, worldFont);
    EXPECT_EQ(m.displayGlyphs(), shown);
}

class ReadBoard : public LoadWorld {};

TEST_F(ReadBoard, ReplacesTheOpenBoardAndItsListEntry) {
    loadFirstWorld();
    BoardSpec spec;
    spec.title = "Imported";
    spec.runs = testing_support::uniformRuns(21, 0x0C);
    writeFile("IN.BRD", boardRecord(spec));
    ASSERT_TRUE(readBoardFile(*s, "in.brd"));
    EXPECT_EQ(s->world.currentBoard, 1) << "the index stays";
    EXPECT_EQ(s->world.boards[1].title, "Imported");
    EXPECT_EQ(s->world.boards[1].recordSize, static_cast<int>(boardRecord(spec).size()));
    EXPECT_EQ(s->board.element[700], 21);
    EXPECT_EQ(s->world.boards[0].title, "One");
}

TEST_F(ReadBoard, RefusesDamagedOrMissingFiles) {
    loadFirstWorld();
    const std::string whole = titledBoard("x");
    writeFile("SHORT.BRD", whole.substr(0, whole.size() - 5));
    const auto before = snapshotOf(m, *s);
    EXPECT_FALSE(readBoardFile(*s, "SHORT.BRD"));
    EXPECT_FALSE(readBoardFile(*s, "NONE.BRD"));
    EXPECT_TRUE(snapshotOf(m, *s) == before);
}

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

}  // namespace
