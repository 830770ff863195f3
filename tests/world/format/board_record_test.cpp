/*
 * Pins down the byte format of a board record in both directions. Records built from a BoardSpec
 * are decoded and compared field by field, damaged ones must be refused with a reason and an
 * offset, and boards built in memory are encoded and checked at fixed positions. A record is a
 * size word, a title field, tile runs of three bytes each, the settings and then the stats. Since
 * the runs vary in number, the offsets of the settings and stats have to be worked out from them.
 * The shorter outline reader is held to the same results as the full decoder.
 */
#include "world/format/board_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/world_builder.h"
#include "support/world_reader_properties.h"

namespace {

using namespace world;
using ::testing::HasSubstr;
using testing_support::boardRecord;
using testing_support::BoardSpec;
using testing_support::statRecord;
using testing_support::TileRun;
using testing_support::uniformRuns;
using testing_support::wordAt;

// Throws instead of using ASSERT, which works only in functions that return void. The exception
// fails the calling test before it can read a board that is not there.
DecodedBoard decodeOrFail(const std::string& bytes) {
    Parsed<DecodedBoard> decoded = decodeBoardRecord(bytes);
    if (!decoded) throw std::runtime_error("the record was refused");
    return std::move(*decoded);
}

// Compares part by part, so that a failure names the part that differs.
void expectSameBoard(const Board& a, const Board& b) {
    EXPECT_EQ(a.element, b.element);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.statIndex, b.statIndex);
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.stats, b.stats);
    EXPECT_EQ(a.statCount, b.statCount);
}

TEST(BoardRecordReading, TakesEveryFieldAsStored) {
    BoardSpec spec;
    spec.title = "Room";
    // The counts add up to a full board: 200 + 4 * 255 + 25 + 255 = 1500.
    spec.runs = {{200, 22, 0x1E}, {255, 0, 0},       {255, 0, 0},    {255, 0, 0},
                 {255, 0, 0},     {280 - 255, 0, 0}, {255, 21, 0x0F}};
    spec.maxShots = 9;
    spec.dark = 1;
    spec.exits = {1, 2, 3, 4};
    spec.restartWhenZapped = 1;
    // A negative limit shows that the word is read as signed.
    spec.timeLimit = -300;
    spec.stats = {statRecord(30, 13), statRecord(2, 25, "@Bob\r#end\r")};
    const std::string bytes = boardRecord(spec);

    const DecodedBoard decoded = decodeOrFail(bytes);
    const Board& b = decoded.board;
    EXPECT_EQ(decoded.entry.title, "Room");
    EXPECT_EQ(decoded.entry.recordSize, static_cast<int>(bytes.size()));
    EXPECT_EQ(b.element[1], 22);
    EXPECT_EQ(b.colour[200], 0x1E);
    // The first run covers cells 1 to 200, so this is the first cell of the next one.
    EXPECT_EQ(b.element[201], 0);
    // The last run has 255 tiles and ends at cell 1500, so it begins at 1500 - 254 = 1246.
    EXPECT_EQ(b.element[1500 - 254], 21);
    EXPECT_EQ(b.colour[1500], 0x0F);
    EXPECT_EQ(b.settings.maxShots, 9);
    EXPECT_EQ(b.settings.dark, 1);
    EXPECT_EQ(b.settings.exits, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(b.settings.restartWhenZapped, 1);
    EXPECT_EQ(b.settings.timeLimit, -300);
    EXPECT_EQ(b.statCount, 2);
    // The index holds slot numbers, which start at 1, and 0 stands for a tile without a stat.
    EXPECT_EQ(b.statIndex[tileIndex(30, 13)], 1);
    EXPECT_EQ(b.statIndex[tileIndex(2, 25)], 2);
    ASSERT_TRUE(b.stats[2]);
    EXPECT_EQ(*b.stats[2], statRecord(2, 25, "@Bob\r#end\r")) << "the record is kept byte for byte";
    EXPECT_FALSE(b.stats[3]);
}

TEST(BoardRecordReading, ReadsOnlyTheFirst34TitleCharacters) {
    BoardSpec spec;
    spec.title = std::string(50, 'T');
    // Puts Y at the 34th character and Z at the 35th, so that a limit off by one in either
    // direction changes the result.
    spec.title.replace(33, 2, "YZ");
    EXPECT_EQ(decodeOrFail(boardRecord(spec)).entry.title, std::string(33, 'T') + "Y");
}

TEST(BoardRecordReading, TitleIsAsLongAsItsLengthByteSays) {
    BoardSpec spec;
    // The field holds more text than its length byte admits, and the rest must be ignored.
    spec.titleField = "Short title and more";
    spec.titleLength = 5;
    EXPECT_EQ(decodeOrFail(boardRecord(spec)).entry.title, "Short");
}

TEST(BoardRecordReading, StatAtZeroZeroTakesCell1501AndNoTile) {
    BoardSpec spec;
    spec.stats = {statRecord(30, 13), statRecord(0, 0)};
    const Board b = decodeOrFail(boardRecord(spec)).board;
    EXPECT_EQ(b.statIndex[OFF_GRID_CELL], 2);
    // Checks the whole grid, so a stat at (0, 0) cannot end up on a real tile through the index
    // arithmetic.
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) ASSERT_NE(b.statIndex[cell], 2) << cell;
    EXPECT_TRUE(b.stats[2]);
}

TEST(BoardRecordReading, StatsOffTheGridKeepTheirSlotsWithoutACell) {
    BoardSpec spec;
    // Each stat after the first is off the grid in its own way: past the right edge, above the
    // top, left of the grid and below it, and far out in both directions.
    spec.stats = {statRecord(30, 13), statRecord(61, 5), statRecord(5, 0), statRecord(0, 26),
                  statRecord(255, 255)};
    const std::string bytes = boardRecord(spec);
    const DecodedBoard decoded = decodeOrFail(bytes);
    const Board& b = decoded.board;
    EXPECT_EQ(b.statCount, 5);
    for (int slot = 2; slot <= 5; ++slot) EXPECT_TRUE(b.stats[slot]) << slot;
    // The range includes OFF_GRID_CELL, which is kept for (0, 0); these other positions must not
    // claim it either.
    for (int cell = 1; cell <= OFF_GRID_CELL; ++cell)
        ASSERT_TRUE(b.statIndex[cell] == 0 || b.statIndex[cell] == 1) << cell;
    EXPECT_EQ(encodeBoardRecord(b, decoded.entry.title), bytes) << "written back unchanged";
}

TEST(BoardRecordReading, NegativeProgramLengthReadsNoProgram) {
    BoardSpec spec;
    // The stat behind the negative length is the real check. If -3 moved the read position in any
    // way, the stat at (6, 6) would be read from the wrong bytes.
    spec.stats = {statRecord(30, 13), statRecord(5, 5, "", -3), statRecord(6, 6, "#end\r")};
    const Board b = decodeOrFail(boardRecord(spec)).board;
    ASSERT_TRUE(b.stats[2]);
    // 33 bytes is a stat record without a program.
    EXPECT_EQ(b.stats[2]->size(), 33u);
    EXPECT_EQ(statWord(*b.stats[2], world::statfield::PROGRAM_LENGTH), -3);
    ASSERT_TRUE(b.stats[3]);
    EXPECT_EQ(*b.stats[3], statRecord(6, 6, "#end\r"));
}

TEST(BoardRecordReading, LastRunThatOvershootsIsCutAndTheSettingsFollowIt) {
    BoardSpec spec;
    // Five runs of 255 fill 1275 cells and the last adds 250, which makes 1525. The 25 tiles too
    // many are dropped, and the settings are read from right behind the run's three bytes.
    spec.runs = {{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {250, 23, 0x42}};
    spec.maxShots = 7;
    spec.timeLimit = 99;
    const Board b = decodeOrFail(boardRecord(spec)).board;
    EXPECT_EQ(b.element[1500], 23);
    EXPECT_EQ(b.colour[1275 + 1], 0x42);
    EXPECT_EQ(b.settings.maxShots, 7);
    EXPECT_EQ(b.settings.timeLimit, 99);
    EXPECT_EQ(b.statCount, 1);
}

TEST(BoardRecordReading, RunOfCountZeroMakesNoTiles) {
    BoardSpec spec;
    spec.runs = uniformRuns(world::SOLID_WALL, 0x0E);
    // The empty run uses up three bytes but no cell. If its count of 0 were taken as 256 tiles,
    // cell 1 would hold element 22 instead of the wall.
    spec.runs.insert(spec.runs.begin(), TileRun{0, 22, 0x01});
    const Board b = decodeOrFail(boardRecord(spec)).board;
    EXPECT_EQ(b.element[1], 21);
    EXPECT_EQ(b.colour[1], 0x0E);
}

TEST(BoardRecordReading, TakesUpTo151StatsAndNone) {
    BoardSpec full;
    // All the stats share one tile, which is allowed: the limit is on slots, not on positions.
    full.stats.assign(MAX_STATS, statRecord(1, 1));
    EXPECT_EQ(decodeOrFail(boardRecord(full)).board.statCount, MAX_STATS);

    BoardSpec empty;
    empty.stats.clear();
    const Board b = decodeOrFail(boardRecord(empty)).board;
    EXPECT_EQ(b.statCount, 0);
    EXPECT_FALSE(b.stats[1]);
}

TEST(BoardRecordReading, IgnoresBytesAfterTheLastStat) {
    BoardSpec spec;
    // The leftover bytes lie inside the size the record states, and "next record" below lies
    // beyond it. Neither is taken for a stat, and recordSize covers only the first.
    spec.trailing = "leftover";
    const std::string bytes = boardRecord(spec);
    const DecodedBoard decoded = decodeOrFail(bytes + "next record");
    EXPECT_EQ(decoded.entry.recordSize, static_cast<int>(bytes.size()));
    EXPECT_EQ(decoded.board.statCount, 1);
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* reason;  // part of what the refusal says
    size_t offset;       // where in the record it says the damage is
};

// Changes only the stated size, low byte first, and leaves the body alone, so that the size and
// the bytes disagree. Negative sizes come out in two's complement: -5 becomes FB FF.
std::string withRecordSize(std::string bytes, int size) {
    bytes[0] = static_cast<char>(size & 0xFF);
    bytes[1] = static_cast<char>((size >> 8) & 0xFF);
    return bytes;
}

std::vector<DamagedCase> damagedRecords() {
    const std::string whole = boardRecord(BoardSpec{});
    // The value of the size word in an undamaged record, which leaves out the word itself.
    const int body = static_cast<int>(whole.size()) - 2;
    BoardSpec longProgram;
    // States a program of 200 bytes but supplies the five of "#end\r".
    longProgram.stats = {statRecord(30, 13), statRecord(3, 3, "#end\r", 200)};
    BoardSpec tooManyStats;
    tooManyStats.stats.assign(MAX_STATS + 1, statRecord(1, 1));
    BoardSpec negativeCount;
    negativeCount.stats.clear();
    // The field stores the stat count less one, so -1 means no stats and -2 is the first value
    // below zero.
    negativeCount.statCountField = -2;
    BoardSpec shortRuns;
    // One run covers 255 of the 1500 tiles. With no stats behind it, the reader comes to the end
    // of the record while still looking for runs.
    shortRuns.runs = {{255, 0, 0}};
    shortRuns.stats.clear();
    shortRuns.statCountField = -1;
    // Where the stats begin in a record of the builder's six uniform runs.
    const size_t stats = TILE_RUNS_OFFSET + 6 * 3 + 88;
    // The tile runs start at 53, behind the size word, a length byte and 50 title bytes. Six runs
    // take 18 bytes, so the settings start at 71. Their 88 bytes end with the stat count at 157,
    // and the stats start at 159. A stated size of 20 ends the record within the title, but the
    // refusal names the tiles at 53.
    return {
        {"empty file", "", "ends before its size", 0},
        {"size word only", whole.substr(0, 2), "cut short", 2},
        {"file ends inside the record", whole.substr(0, whole.size() - 1), "cut short",
         whole.size() - 1},
        {"negative record size", withRecordSize(whole, -5), "size is negative", 0},
        {"record ends inside the title", withRecordSize(whole, 20), "tiles run past", 53},
        {"record ends inside the tile runs", withRecordSize(whole, 60), "tiles run past", 53},
        {"record ends inside the settings", withRecordSize(whole, 53 + 18 + 40),
         "settings run past", 53 + 18},
        {"record ends inside the player's stat", withRecordSize(whole, body - 1),
         "stat 1 runs past", stats},
        {"program runs past the record", boardRecord(longProgram),
         "the program of stat 2 runs past", stats + 33},
        {"more stats than the slots", boardRecord(tooManyStats), "152 stats", stats - 2},
        {"stat count below zero", boardRecord(negativeCount), "stat count is negative", stats - 2},
        {"runs stop short of 1500 tiles", boardRecord(shortRuns), "tiles run past", 53},
    };
}

TEST(BoardRecordReading, RefusesDamagedRecordsSayingWhatAndWhere) {
    for (const DamagedCase& c : damagedRecords()) {
        const Parsed<DecodedBoard> decoded = decodeBoardRecord(c.bytes);
        ASSERT_FALSE(decoded) << c.name;
        EXPECT_THAT(decoded.error().what, HasSubstr(c.reason)) << c.name;
        EXPECT_EQ(decoded.error().offset, c.offset) << c.name;
        // The outline reader must agree with the decoder on damaged input too; an empty string
        // means that no difference was found.
        EXPECT_EQ(testing_support::checkOutlineAgrees(c.bytes), "") << c.name;
    }
}

// Stats on tiles at the start and the end of runs, inside a run cut by its 1500th tile, behind
// a run of no tiles, at (0, 0) and off the grid.
TEST(BoardOutlineReading, TakesTheSettingsTheStatsAndTheTileUnderEach) {
    BoardSpec spec;
    spec.exits = {3, 0, 7, 200};
    // Cells run along the rows, so (15, 22) is 21 * 60 + 15 = 1275. The counts before the 0x5D run
    // add up to 1274, which puts its single tile exactly there. The last run then starts at 1276
    // and is cut at 1500, the cell of (60, 25).
    spec.runs = {{0, 22, 0x01}, {1, 11, 0x1F}, {254, 0, 0},   {255, 0, 0},    {255, 0, 0},
                 {255, 0, 0},   {254, 0, 0},   {1, 11, 0x5D}, {255, 23, 0x42}};
    spec.stats = {statRecord(30, 13),        statRecord(1, 1), statRecord(15, 22),
                  statRecord(60, 25),        statRecord(0, 0), statRecord(61, 3),
                  statRecord(2, 1, "#end\r")};
    const std::string bytes = boardRecord(spec);
    const Parsed<BoardOutline> outline = decodeBoardOutline(bytes);
    ASSERT_TRUE(outline) << outline.error().what;
    EXPECT_EQ(outline->settings.exits, spec.exits);
    ASSERT_EQ(outline->stats.size(), 7u);
    // The stats at (0, 0) and (61, 3) have no tile beneath them and report element 0 and colour 0.
    const std::pair<uint8_t, uint8_t> tiles[] = {{0, 0}, {11, 0x1F}, {11, 0x5D}, {23, 0x42},
                                                 {0, 0}, {0, 0},     {0, 0}};
    for (size_t i = 0; i < outline->stats.size(); ++i) {
        EXPECT_EQ(outline->stats[i].record, spec.stats[i]) << "stat " << i + 1;
        EXPECT_EQ(outline->stats[i].element, tiles[i].first) << "stat " << i + 1;
        EXPECT_EQ(outline->stats[i].colour, tiles[i].second) << "stat " << i + 1;
    }
    EXPECT_EQ(testing_support::checkOutlineAgrees(bytes), "");
}

TEST(BoardRecordReading, TitleOfRecordReadsAsFarAsTheBytesReach) {
    BoardSpec spec;
    spec.title = "Dungeon";
    const std::string record = boardRecord(spec);
    EXPECT_EQ(titleOfRecord(record), "Dungeon");
    // Six bytes hold the size word, the length byte and three characters, so the title ends there
    // although its length says seven.
    EXPECT_EQ(titleOfRecord(record.substr(0, 6)), "Dun") << "a cut record";
    EXPECT_EQ(titleOfRecord(record.substr(0, 2)), "");
    spec.title = std::string(50, 'T');
    EXPECT_EQ(titleOfRecord(boardRecord(spec)), std::string(TITLE_LENGTH, 'T'));
}

TEST(BoardRecordLength, IsTheSizeWordPlusTwoWhenTheBytesHoldIt) {
    const std::string whole = boardRecord(BoardSpec{});
    EXPECT_EQ(boardRecordLength(whole + "more"), whole.size());
    // With one byte missing there is no length at all, rather than a shortened one.
    EXPECT_FALSE(boardRecordLength(whole.substr(0, whole.size() - 1)));
    EXPECT_FALSE(boardRecordLength(withRecordSize(whole, -1)));
    EXPECT_FALSE(boardRecordLength("\x05"));
}

TEST(TileEncoding, FifteenHundredEqualTilesAreFiveRunsOf255AndOneOf225) {
    Board b;
    b.element.fill(22);
    b.colour.fill(0x1F);
    const std::string runs = encodeTiles(b);
    // A run's count is one byte, so 1500 tiles need 5 * 255 + 225: six runs of three bytes.
    ASSERT_EQ(runs.size(), 18u);
    for (int run = 0; run < 6; ++run) {
        EXPECT_EQ(static_cast<uint8_t>(runs[run * 3]), run < 5 ? 255 : 225) << run;
        EXPECT_EQ(runs[run * 3 + 1], 22);
        EXPECT_EQ(runs[run * 3 + 2], 0x1F);
    }
}

TEST(TileEncoding, ANewRunStartsWhenElementOrColourChanges) {
    Board b;
    // Cells 1, 2 and 3 each differ from the one before and become runs of one tile. The 1497 empty
    // cells behind them start with a full run of 255.
    b.element[2] = SOLID_WALL;  // element differs
    b.element[3] = SOLID_WALL;
    b.colour[3] = 9;  // colour differs
    const std::string runs = encodeTiles(b);
    const std::string expected{"\x01\x00\x00\x01\x15\x00\x01\x15\x09\xFF\x00\x00", 12};
    EXPECT_EQ(runs.substr(0, 12), expected);
}

TEST(BoardRecordWriting, PutsTheFixedValuesWhereTheReaderSkips) {
    World w;
    Board b;
    clearBoard(w, b);
    const std::string record = *encodeBoardRecord(b, "Title");
    EXPECT_EQ(wordAt(record, 0), static_cast<int>(record.size()) - 2);
    EXPECT_EQ(record[2], 5);
    // The title is padded with spaces to its 50 bytes, and the length byte before it tells where
    // the text ends.
    EXPECT_EQ(record.substr(3, 50), "Title" + std::string(45, ' '));
    // The settings have no fixed offset. They follow the runs, whose size depends on the tiles.
    const size_t settings = TILE_RUNS_OFFSET + encodeTiles(b).size();
    EXPECT_EQ(static_cast<uint8_t>(record[settings]), 255) << "max shots";
    // A zero length byte followed by 60 spaces, which is an empty text of full width.
    EXPECT_EQ(record.substr(settings + 7, 61), std::string(1, '\0') + std::string(60, ' '));
    EXPECT_EQ(record.substr(settings + 70, 16), std::string(16, ' '));
    EXPECT_EQ(wordAt(record, settings + 86), 0) << "stat count − 1";
    EXPECT_EQ(record.substr(settings + 88), playerStat());
}

TEST(BoardRecordWriting, TitleIsCutTo34Characters) {
    const std::string record = *encodeBoardRecord(Board{}, std::string(40, 'a'));
    EXPECT_EQ(record[2], 34);
    // Cutting the text does not shrink the field: 34 characters and 16 spaces keep the tile runs
    // at their offset.
    EXPECT_EQ(record.substr(3, 50), std::string(34, 'a') + std::string(16, ' '));
}

TEST(BoardRecordWriting, SkipsEmptySlotsAndReadsBackInOrder) {
    Board b;
    b.stats[1] = statRecord(1, 1);
    b.stats[2] = statRecord(2, 1, "#end\r");
    // Leaves slots 3 and 4 empty. statCount counts the stats present, not the highest slot, so the
    // count written is 3 - 1 = 2.
    b.stats[5] = statRecord(5, 1);
    b.statCount = 3;
    const std::string record = *encodeBoardRecord(b, "");
    const size_t stats = TILE_RUNS_OFFSET + encodeTiles(b).size() + 88;
    EXPECT_EQ(wordAt(record, stats - 2), 2);
    EXPECT_EQ(record.substr(stats),
              statRecord(1, 1) + statRecord(2, 1, "#end\r") + statRecord(5, 1));

    const Board back = decodeOrFail(record).board;
    // The stat from slot 5 comes back in slot 3. Order survives a round trip, but slot numbers
    // behind a gap do not.
    EXPECT_EQ(back.stats[3], statRecord(5, 1));
    EXPECT_EQ(back.statIndex[tileIndex(5, 1)], 3);
    EXPECT_FALSE(back.stats[4]);
    EXPECT_FALSE(back.stats[5]);
}

TEST(BoardRecordWriting, RoundTripsWhatItReads) {
    BoardSpec spec;
    spec.title = "Round trip";
    // 100 + 5 * 255 + 125 = 1500 tiles. The stats below add one at (0, 0) and one with a negative
    // program length, both of which must survive writing.
    spec.runs = {{100, 21, 0x0E}, {255, 0, 0}, {255, 0x2F, 'A'}, {255, 0, 0},
                 {255, 0, 0},     {255, 0, 0}, {125, 22, 0x1F}};
    spec.stats = {statRecord(30, 13), statRecord(0, 0), statRecord(4, 4, "@x\r#end\r"),
                  statRecord(9, 9, "", -2)};
    const DecodedBoard first = decodeOrFail(boardRecord(spec));
    const auto written = encodeBoardRecord(first.board, first.entry.title);
    ASSERT_TRUE(written);
    const DecodedBoard second = decodeOrFail(*written);
    expectSameBoard(first.board, second.board);
    EXPECT_EQ(second.entry.title, "Round trip");
    // Writing the reread board again has to give the same bytes, so repeated saves do not drift.
    EXPECT_EQ(encodeBoardRecord(second.board, second.entry.title), written);
}

TEST(BoardRecordWriting, RefusesBoardsItCannotWriteFaithfully) {
    Board wrongLength;
    // The length says 3 but five program bytes follow. Written like this, the next stat would be
    // read from the wrong place.
    wrongLength.stats[1] = statRecord(1, 1, "#end\r", 3);
    const auto wrong = encodeBoardRecord(wrongLength, "");
    EXPECT_FALSE(wrong);
    EXPECT_NE(wrong.error().what.find("Stat 1"), std::string::npos) << wrong.error().what;

    Board truncated;
    // Shorter than the 33 bytes that a stat needs.
    truncated.stats[1] = std::string(20, '\0');
    EXPECT_FALSE(encodeBoardRecord(truncated, ""));

    Board huge;
    // Either program would fit alone. Together with two stat records of 33 bytes they come to
    // 33066, more than the 32767 a signed size word can hold.
    huge.stats[1] = statRecord(1, 1, std::string(32000, 'x'));
    huge.stats[2] = statRecord(2, 1, std::string(1000, 'y'));
    const auto tooLarge = encodeBoardRecord(huge, "");
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.error().what.find("32767"), std::string::npos) << tooLarge.error().what;
}

}  // namespace
