// A board row as text: its picture and colours read back as the tiles they were written from.
#include "versioning/tile_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace versioning;
using world::Board;

// Every element with every colour, over the board's rows.
Board everyTile() {
    Board board;
    // Cells count from 1, row after row. As 7 and 256 share no factor, the colours run through all
    // 256 values just as the elements do, before either repeats.
    for (int cell = 1; cell <= world::BOARD_CELLS; ++cell) {
        board.element[cell] = static_cast<uint8_t>(cell % 256);
        board.colour[cell] = static_cast<uint8_t>((cell * 7) % 256);
    }
    return board;
}

TEST(TileText, EveryElementAndColourReadsBack) {
    const Board board = everyTile();
    Board back;
    // All rows are read into the same board, each filling its own cells, so the comparison after
    // the loop also shows a row that wrote outside its place.
    for (int y = 1; y <= world::BOARD_HEIGHT; ++y) {
        const platform::Status read = readTileRow(tileRowText(board, y), y, back);
        ASSERT_TRUE(read) << y << ": " << read.error().what;
    }
    EXPECT_EQ(back.element, board.element);
    EXPECT_EQ(back.colour, board.colour);
}

TEST(TileText, TextTilesShowTheirCharacters) {
    Board board;
    const std::string hello = "Hello";
    for (size_t i = 0; i < hello.size(); ++i) {
        // A text tile keeps its character in the colour byte; the colour that is seen comes from
        // the element.
        board.element[1 + i] = world::WHITE_ON_BLACK_TEXT;
        board.colour[1 + i] = static_cast<uint8_t>(hello[i]);
    }
    board.element[6] = world::SOLID_WALL;
    board.colour[6] = 0x0E;
    // The picture already shows the character, so a text tile writes "T" and a digit for its
    // element where others write a colour. Five "T6" come before the wall's 0E, and 00 follows for
    // the empty tiles.
    const std::string row = tileRowText(board, 1);
    EXPECT_THAT(row, ::testing::StartsWith("Hello█ "));
    EXPECT_THAT(row, ::testing::HasSubstr(" T6T6T6T6T60E00"));
}

TEST(TileText, RowsThatAreNotRowsAreRefused) {
    // The row of an empty board is plain ASCII: 60 blanks, the separating blank at offset 60, and
    // the first colour at 61 and 62. The cuts below rely on these offsets, which characters of
    // several bytes would shift.
    const std::string good = tileRowText(Board{}, 1);
    const struct {
        const char* name;
        std::string row;
    } cases[] = {
        {"short", good.substr(0, 40)},
        {"no blank before the colours", std::string(60, ' ') + "0" + good.substr(61)},
        {"a colour cut short", good.substr(0, good.size() - 1)},
        {"a colour that is no number", good.substr(0, 61) + "ZZ" + good.substr(63)},
        {"a symbol of no element", "\t" + good.substr(1)},
        {"a text tile of no text element", good.substr(0, 61) + "TF" + good.substr(63)},
    };
    for (const auto& c : cases) {
        Board board;
        const platform::Status refused = readTileRow(c.row, 1, board);
        EXPECT_FALSE(refused) << c.name;
        EXPECT_FALSE(refused.error().what.empty()) << c.name;
    }
}

}  // namespace
