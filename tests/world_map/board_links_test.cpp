// Reading a board's exits and passages from its record: passages are the stats on passage
// tiles, with their cell, colour and destination; a damaged record says nothing.
#include "world_map/board_links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/tool_skip.h"
#include "support/world_builder.h"
#include "world/format/board_record.h"
#include "world/format/elements.h"
#include "world/format/world_file.h"

namespace {

using namespace world_map;
using testing_support::BoardSpec;
using testing_support::statRecord;
using testing_support::StatSpec;

using world::OBJECT;
using world::PASSAGE;

// The passage's destination travels in p3, so `stat(1, 1, 7)` on a passage tile must come back as
// a passage to board 7.
std::string stat(uint8_t x, uint8_t y, uint8_t p3) {
    StatSpec spec;
    spec.x = x;
    spec.y = y;
    spec.p3 = p3;
    return testing_support::statRecord(spec);
}

// Row 1 holds a passage at column 1 and an object at column 2; the rest is empty but for a
// passage at the last cell.
BoardSpec boardWithPassages() {
    BoardSpec spec;
    // Exits are indexed by side, and EAST is the last index: the 12 here is what `exit(EAST)` must
    // return.
    spec.exits = {0, 4, 0, 12};
    // Each run is a count, an element and a colour, laid row by row. The counts must fill the
    // board exactly: 1 + 1 + 5 × 255 + 222 + 1 = 1500 = 60 × 25, which puts the last run on cell
    // (60, 25).
    spec.runs = {{1, PASSAGE, 0x1E}, {1, OBJECT, 0x0F}, {255, 0, 0}, {255, 0, 0},       {255, 0, 0},
                 {255, 0, 0},        {255, 0, 0},       {222, 0, 0}, {1, PASSAGE, 0x5D}};
    // The first stat stands on an empty cell. Of the others, (1, 1) and (60, 25) are on passages,
    // (2, 1) is on the object and (0, 0) lies outside the grid, whose cells count from 1.
    spec.stats = {statRecord(30, 13), stat(1, 1, 7), stat(2, 1, 9), stat(60, 25, 0), stat(0, 0, 3)};
    return spec;
}

TEST(BoardLinksReading, TakesTheExitsAndEveryStatOnAPassageTile) {
    const BoardLinks links = readBoardLinks(testing_support::boardRecord(boardWithPassages()));
    ASSERT_TRUE(links.readable);
    EXPECT_EQ(links.exits, (std::array<uint8_t, 4>{0, 4, 0, 12}));
    EXPECT_EQ(links.exit(EAST), 12);
    ASSERT_EQ(links.passages.size(), 2u) << "not the object, not the stat at (0, 0)";
    EXPECT_EQ(links.passages[0].x, 1);
    EXPECT_EQ(links.passages[0].y, 1);
    EXPECT_EQ(links.passages[0].colour, 0x1E);
    EXPECT_EQ(links.passages[0].destination, 7);
    EXPECT_EQ(links.passages[1].x, 60);
    EXPECT_EQ(links.passages[1].y, 25);
    EXPECT_EQ(links.passages[1].colour, 0x5D);
    // Destination 0 is kept: a passage may lead to board 0, whereas an exit of 0 means no exit.
    EXPECT_EQ(links.passages[1].destination, 0);
}

TEST(BoardLinksReading, OfADamagedRecordIsNotReadable) {
    std::string record = testing_support::boardRecord(boardWithPassages());
    record.resize(record.size() - 10);
    // The first two bytes hold the record's length without themselves, low byte first. They are
    // rewritten to match the cut, so 600 bytes left would give 598 = 0x0256, stored as 0x56, 0x02.
    // The reader must then notice the missing data itself, not a wrong length.
    record[0] = static_cast<char>((record.size() - 2) & 0xFF);
    record[1] = static_cast<char>((record.size() - 2) >> 8);
    const BoardLinks links = readBoardLinks(record);
    EXPECT_FALSE(links.readable);
    // Nothing partial may come back, though the exits and the first passage's stat precede the
    // cut.
    EXPECT_TRUE(links.passages.empty());
    EXPECT_EQ(links.exits, (std::array<uint8_t, 4>{}));
}

TEST(BoardSides, AreOppositeInPairsAndStepOnTheGrid) {
    for (const Side side : SIDES) {
        EXPECT_EQ(opposite(opposite(side)), side);
        EXPECT_EQ(columnStep(side) + columnStep(opposite(side)), 0);
        EXPECT_EQ(rowStep(side) + rowStep(opposite(side)), 0);
        // Steps of zero would also cancel out in the sums above; this demands one cell along
        // exactly one axis.
        EXPECT_EQ(std::abs(columnStep(side)) + std::abs(rowStep(side)), 1) << sideName(side);
    }
    // The pair checks would still pass on a mirrored grid, so these two fix its direction: rows
    // grow southward, columns eastward.
    EXPECT_EQ(rowStep(NORTH), -1);
    EXPECT_EQ(columnStep(EAST), 1);
}

// Every board of the real worlds: the links are what a whole decode of the board shows.
TEST(BoardLinksReading, OfRealWorldsAgreeWithTheDecodedBoards) {
    namespace fs = std::filesystem;
    int boards = 0;
    std::error_code error;
    // With the error code, a missing directory ends the loop without throwing, and the test
    // reaches the skip at its end.
    for (fs::directory_iterator it(QUILLAN_SHARED_WORLDS, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".ZZT") continue;
        const std::string bytes = testing_support::readFile(it->path().string());
        const auto parsed = world::parseWorldFile(bytes, it->path().filename().string());
        ASSERT_TRUE(parsed) << it->path();
        for (const std::string_view record : parsed->records) {
            SCOPED_TRACE(it->path().filename().string() + " board " + std::to_string(boards));
            const auto decoded = world::decodeBoardRecord(record);
            const BoardLinks links = readBoardLinks(record);
            // Compared before undecodable boards are passed over, so both readers must also agree
            // on which records are damaged.
            ASSERT_EQ(links.readable, static_cast<bool>(decoded));
            if (!decoded) continue;
            ++boards;
            const world::Board& board = decoded->board;
            EXPECT_EQ(links.exits, board.settings.exits);
            std::vector<Passage> passages;
            // `statCount` leaves out slot 0, hence `<=`: a count of 3 means slots 1 to 3.
            for (int slot = 1; slot <= board.statCount; ++slot) {
                const world::StatRecord& s = *board.stats[slot];
                const int x = world::statByte(s, world::statfield::X);
                const int y = world::statByte(s, world::statfield::Y);
                // Must come before `tileIndex`, as a stat may lie off the grid and has no tile to
                // look up.
                if (x < 1 || x > 60 || y < 1 || y > 25) continue;
                const int cell = world::tileIndex(x, y);
                if (board.element[cell] == PASSAGE)
                    passages.push_back(
                        {x, y, board.colour[cell], world::statByte(s, world::statfield::P3)});
            }
            // Stops here on a mismatch, since the loop below indexes both lists by the same `i`;
            // passages must also come in stat order.
            ASSERT_EQ(links.passages.size(), passages.size());
            for (size_t i = 0; i < passages.size(); ++i) {
                EXPECT_EQ(links.passages[i].x, passages[i].x);
                EXPECT_EQ(links.passages[i].y, passages[i].y);
                EXPECT_EQ(links.passages[i].colour, passages[i].colour);
                EXPECT_EQ(links.passages[i].destination, passages[i].destination);
            }
        }
    }
    SKIP_WITHOUT_WORLDS(boards > 0) << "no worlds in " << QUILLAN_SHARED_WORLDS;
}

}  // namespace
