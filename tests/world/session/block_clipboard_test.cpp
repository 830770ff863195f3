// Blocks of tiles copied, cut and pasted with their stats: programs come along, bound objects
// keep working, the player stays where it is, and a paste that cannot be made changes nothing.
#include "world/session/block_clipboard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/world_builder.h"
#include "world/format/board_record.h"

namespace {

using namespace world;
using testing_support::statRecord;

Board clearedBoard() {
    World world;
    Board board;
    clearBoard(world, board);
    return board;
}

int putObject(Board& board, int x, int y, const std::string& program,
              std::optional<int16_t> length = std::nullopt) {
    board.element[tileIndex(x, y)] = OBJECT;
    board.colour[tileIndex(x, y)] = 0x0E;
    return attachStatAt(board, tileIndex(x, y), x, y, statRecord(x, y, program, length));
}

const StatRecord& statOn(const Board& board, int x, int y) {
    return *board.stats[board.statIndex[tileIndex(x, y)]];
}

int programLength(const StatRecord& record) {
    return statWord(record, statfield::PROGRAM_LENGTH);
}

// The program the game runs for the stat on (x, y) once the board is saved and read back: its
// own, or that of the stat its negative length names in the saved list.
std::string programRunAt(const Board& board, int x, int y) {
    const auto saved = decodeBoardRecord(*encodeBoardRecord(board, ""));
    const Board& read = saved->board;
    const StatRecord& record = statOn(read, x, y);
    const int length = programLength(record);
    if (length >= 0) return record.substr(statfield::HEADER_SIZE);
    const StatRecord& holder = *read.stats[-length + 1];  // saved index k is slot k + 1
    return holder.substr(statfield::HEADER_SIZE);
}

TEST(BlockClipboard, CarriesTilesAndStatsToAnotherBoard) {
    Board source = clearedBoard();
    source.element[tileIndex(4, 4)] = SOLID_WALL;
    source.colour[tileIndex(4, 4)] = 0x1C;
    source.element[tileIndex(6, 6)] = WHITE_ON_BLACK_TEXT;
    source.colour[tileIndex(6, 6)] = 'Z';
    putObject(source, 5, 5, "@guard\r#end\r");
    const Block block = copyBlock(source, {4, 4, 3, 3});
    EXPECT_EQ(block.width, 3);
    EXPECT_EQ(block.height, 3);
    EXPECT_EQ(block.stats.size(), 1u);

    Board target = clearedBoard();
    ASSERT_EQ(pasteBlock(target, block, 20, 10), PasteResult::PASTED);
    EXPECT_EQ(target.element[tileIndex(20, 10)], SOLID_WALL);
    EXPECT_EQ(target.colour[tileIndex(20, 10)], 0x1C);
    EXPECT_EQ(target.colour[tileIndex(22, 12)], 'Z');
    EXPECT_EQ(target.element[tileIndex(21, 11)], OBJECT);
    const StatRecord& pasted = statOn(target, 21, 11);
    EXPECT_EQ(statByte(pasted, statfield::X), 21);
    EXPECT_EQ(statByte(pasted, statfield::Y), 11);
    EXPECT_EQ(pasted.substr(statfield::HEADER_SIZE), "@guard\r#end\r");
    EXPECT_EQ(target.statCount, 2);
    EXPECT_EQ(source.statCount, 2) << "copying leaves the source as it was";
}

TEST(BlockClipboard, NeverTakesThePlayer) {
    Board board = clearedBoard();
    const Block block = copyBlock(board, {29, 12, 3, 3});
    EXPECT_TRUE(block.stats.empty());
    EXPECT_EQ(block.at(2, 2).element, EMPTY) << "the player's tile is copied empty";

    Board target = clearedBoard();
    ASSERT_EQ(pasteBlock(target, block, 1, 1), PasteResult::PASTED);
    EXPECT_EQ(target.element[tileIndex(2, 2)], EMPTY);
    EXPECT_EQ(target.statCount, 1);
}

TEST(BlockClipboard, ClearingEmptiesTilesAndStatsAroundThePlayer) {
    Board board = clearedBoard();
    for (int x = 28; x <= 32; ++x) board.element[tileIndex(x, 12)] = NORMAL_WALL;
    putObject(board, 31, 13, "@x\r");
    clearBlock(board, {28, 12, 5, 3});
    for (int x = 28; x <= 32; ++x) EXPECT_EQ(board.element[tileIndex(x, 12)], EMPTY) << x;
    EXPECT_EQ(board.element[tileIndex(31, 13)], EMPTY);
    EXPECT_EQ(board.element[tileIndex(30, 13)], PLAYER);
    EXPECT_EQ(board.statIndex[tileIndex(30, 13)], PLAYER_SLOT);
    EXPECT_EQ(board.statCount, 1);
}

// A row of three objects: the one at (7, 5) holds a program (slot 2, saved index 1), the one at
// (6, 5) uses it directly, the one at (5, 5) through the one at (6, 5).
Board boardWithBoundObjects() {
    Board board = clearedBoard();
    putObject(board, 7, 5, "@holder\r#end\r");
    putObject(board, 6, 5, "", -1);
    putObject(board, 5, 5, "", -2);
    return board;
}

struct BoundCase {
    const char* name;
    BlockArea copied;  // from column 5 of row 5
    int pasteX;
    bool stillBound;  // the pasted objects use the pasted holder's program
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundObjects : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundObjects, KeepRunningTheirProgram) {
    const BoundCase& c = GetParam();
    const Block block = copyBlock(boardWithBoundObjects(), c.copied);
    Board target = clearedBoard();
    putObject(target, 50, 20, "@other\r");  // a stat before the pasted ones
    putObject(target, 51, 20, "@gone\r");
    removeStatAt(target, tileIndex(51, 20));  // and a hole the paste fills
    ASSERT_EQ(pasteBlock(target, block, c.pasteX, 10), PasteResult::PASTED);

    for (const int x : {c.pasteX, c.pasteX + 1}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(programLength(statOn(target, x, 10)) < 0, c.stillBound);
        EXPECT_EQ(programRunAt(target, x, 10), "@holder\r#end\r");
    }
    const auto holding = std::count_if(target.stats.begin(), target.stats.end(), [](auto& slot) {
        return slot && slot->find("@holder") != std::string::npos;
    });
    EXPECT_EQ(holding, c.stillBound ? 1 : 2) << "stats holding the program's text";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundObjects,
    ::testing::Values(
        BoundCase{"with_its_program_stat", {5, 5, 3, 1}, 10, true},
        BoundCase{"without_its_program_stat", {5, 5, 2, 1}, 10, false},
        BoundCase{"its_program_stat_beyond_the_edge", {5, 5, 3, 1}, BOARD_WIDTH - 1, false}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST(BlockClipboard, APasteOverThePlayerIsRefusedAndChangesNothing) {
    Board source = clearedBoard();
    putObject(source, 5, 5, "@a\r");
    const Block block = copyBlock(source, {4, 4, 3, 3});
    Board target = clearedBoard();
    const Board before = target;
    EXPECT_EQ(pasteBlock(target, block, 29, 12), PasteResult::COVERS_PLAYER);
    EXPECT_EQ(target.element, before.element);
    EXPECT_EQ(target.stats, before.stats);
    EXPECT_EQ(pasteBlock(target, block, 31, 12), PasteResult::PASTED) << "beside it is fine";
}

TEST(BlockClipboard, APastePast151StatsIsRefusedAndChangesNothing) {
    Board source = clearedBoard();
    putObject(source, 1, 1, "@a\r");
    putObject(source, 2, 1, "@b\r");
    const Block block = copyBlock(source, {1, 1, 2, 1});

    Board full = clearedBoard();
    for (int i = 0; full.statCount < MAX_STATS - 1; ++i)
        putObject(full, 1 + i % 60, 3 + i / 60, "");
    const Board before = full;
    int statsAfter = 0;
    EXPECT_EQ(pasteBlock(full, block, 10, 20, &statsAfter), PasteResult::TOO_MANY_STATS);
    EXPECT_EQ(statsAfter, 152);
    EXPECT_EQ(full.element, before.element);
    EXPECT_EQ(full.stats, before.stats);
    EXPECT_EQ(full.statIndex, before.statIndex);

    // Over two of the board's own stats, which the paste replaces, it fits.
    EXPECT_EQ(pasteBlock(full, block, 1, 3, &statsAfter), PasteResult::PASTED);
    EXPECT_EQ(statsAfter, MAX_STATS - 1);
    EXPECT_EQ(full.statCount, MAX_STATS - 1);
}

// A board read without a player keeps slot 1 for it: 150 other stats fill it.
TEST(BlockClipboard, ABoardWithoutItsPlayerCountsThePlayersSlotAsTaken) {
    Board source = clearedBoard();
    putObject(source, 1, 1, "@a\r");
    const Block block = copyBlock(source, {1, 1, 1, 1});
    Board board;
    for (int i = 0; board.statCount < MAX_STATS - 1; ++i)
        putObject(board, 1 + i % 60, 3 + i / 60, "");
    const Board before = board;
    int statsAfter = 0;
    EXPECT_EQ(pasteBlock(board, block, 10, 20, &statsAfter), PasteResult::TOO_MANY_STATS);
    EXPECT_EQ(statsAfter, 152);
    EXPECT_EQ(board.element, before.element);
    EXPECT_EQ(board.stats, before.stats);
}

TEST(BlockClipboard, WhatLiesBeyondTheEdgeIsLeftOut) {
    Board source = clearedBoard();
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y) source.element[tileIndex(x, y)] = SOLID_WALL;
    putObject(source, 3, 3, "@corner\r");
    const Block block = copyBlock(source, {1, 1, 3, 3});
    Board target = clearedBoard();
    ASSERT_EQ(pasteBlock(target, block, 59, 24), PasteResult::PASTED);
    EXPECT_EQ(target.element[tileIndex(59, 24)], SOLID_WALL);
    EXPECT_EQ(target.element[tileIndex(60, 25)], SOLID_WALL);
    EXPECT_EQ(target.statCount, 1) << "the object fell beyond the corner";
}

TEST(BlockClipboard, TheAreaBetweenTwoCornersIsTheSameEitherWay) {
    const BlockArea a = areaBetween(10, 5, 3, 8);
    const BlockArea b = areaBetween(3, 8, 10, 5);
    EXPECT_EQ(a.left, 3);
    EXPECT_EQ(a.top, 5);
    EXPECT_EQ(a.width, 8);
    EXPECT_EQ(a.height, 4);
    EXPECT_EQ(b.left, a.left);
    EXPECT_EQ(b.right(), a.right());
    EXPECT_EQ(b.bottom(), a.bottom());
}

// The block as bytes, as it is carried across a test run: it comes back whole, bound objects
// and all; a shorter or longer form, or one whose stats a board could not hold, is no block.
TEST(BlockClipboard, ItsBytesCarryTheBlockAndNothingElseIsTakenForOne) {
    Board board = boardWithBoundObjects();
    putObject(board, 8, 5, "", -1);  // bound to a stat the block leaves out
    const Block block = copyBlock(board, {5, 5, 4, 2});
    const std::string bytes = encodeBlock(block);
    const std::optional<Block> back = decodeBlock(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(encodeBlock(*back), bytes);
    Board expected = clearedBoard();
    Board got = clearedBoard();
    ASSERT_EQ(pasteBlock(expected, block, 20, 20), PasteResult::PASTED);
    ASSERT_EQ(pasteBlock(got, *back, 20, 20), PasteResult::PASTED);
    EXPECT_EQ(got.element, expected.element);
    EXPECT_EQ(got.stats, expected.stats);
    EXPECT_EQ(programRunAt(got, 20, 20), "@holder\r#end\r") << "still bound";

    for (size_t size = 0; size < bytes.size(); ++size)
        ASSERT_FALSE(decodeBlock(bytes.substr(0, size))) << size << " bytes";
    EXPECT_FALSE(decodeBlock(bytes + '\0'));
    EXPECT_TRUE(decodeBlock(encodeBlock(Block{}))) << "the empty clipboard";

    // A block of one tile whose stat is no record a board could write.
    const auto oneTile = [](const StatRecord& record, int boundTo) {
        Block foreign;
        foreign.width = foreign.height = 1;
        foreign.tiles = {{OBJECT, 0x0F, 0}};
        foreign.stats = {{record, boundTo}};
        return encodeBlock(foreign);
    };
    EXPECT_TRUE(decodeBlock(oneTile(statRecord(1, 1, "@a\r"), -1)));
    EXPECT_FALSE(decodeBlock(oneTile(statRecord(1, 1).substr(0, 20), -1))) << "cut short";
    EXPECT_FALSE(decodeBlock(oneTile(statRecord(1, 1, "@a\r", 50), -1)))
        << "a length past its text";
    EXPECT_FALSE(decodeBlock(oneTile(statRecord(1, 1, "", -1), -1))) << "borrowing from nothing";
    EXPECT_FALSE(decodeBlock(oneTile(statRecord(1, 1, "", -1), 0))) << "bound to itself";
}

}  // namespace
