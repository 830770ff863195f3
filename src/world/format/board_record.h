// The board record, the one byte form of a board: inside world files, in the board
// store, in exported boards. Decoding and encoding between it and the open board.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/format/format_error.h"
#include "world/format/model.h"
#include "world/format/record_layout.h"
#include "world/format/tile_runs.h"

namespace world {

constexpr size_t TITLE_OFFSET = 2;       // the title's length byte, after the size word
constexpr size_t TILE_RUNS_OFFSET = 53;  // size word, title length byte, title field
constexpr int MAX_RECORD_SIZE = 32767;   // the size word is 16-bit signed

// Bytes the record at the start of `bytes` takes, its size word included; nothing when the
// size word is negative or the bytes end before the record does.
std::optional<size_t> boardRecordLength(std::string_view bytes);

struct DecodedBoard {
    Board board;
    BoardListEntry entry;  // title and record size
    RecordLayout layout;   // what else the record holds, where unlike the writer's
};

// Decodes the record at the start of `bytes`. Refused, with the reason and its offset from
// the record's start, when the bytes end before the record does or it is damaged: the tile
// runs, the settings or a stat (33 bytes and its program) run past the record's size, or it
// holds more stats than the board's 151 slots. Bytes after the last stat go to the layout. A stat
// outside the grid other than (0, 0) keeps its slot but points at no cell, so it is written
// back unchanged.
Parsed<DecodedBoard> decodeBoardRecord(std::string_view bytes);

// The layout of the record at the start of `bytes`, without decoding its tiles and stats: for
// checking the records of a world file that are not opened. Refused exactly where
// decodeBoardRecord refuses, for the same reason.
Parsed<RecordLayout> readRecordLayout(std::string_view bytes);

// A board record read without filling its tile layers: what is needed of a board that is not
// opened, such as its exits and passages.
struct BoardOutline {
    struct StatOnTile {
        StatRecord record;
        uint8_t element = 0;  // of the tile the stat stands on; 0 for a stat off the grid
        uint8_t colour = 0;
    };
    BoardListEntry entry;  // title and record size
    BoardSettings settings;
    std::vector<StatOnTile> stats;  // in slot order, slot 1 first
};

// The outline of the record at the start of `bytes`; refused exactly where decodeBoardRecord
// refuses, for the same reason.
Parsed<BoardOutline> decodeBoardOutline(std::string_view bytes);

// The title a record holds, as far as its bytes reach: for naming a damaged or cut board.
std::string titleOfRecord(std::string_view bytes);

// The title a board file's first bytes hold, as a list of files shows it: the title's length
// byte after the record's size word, then as many characters, at most `limit`. Bytes past the
// end read as 26, as every reader of the format reads them.
std::string boardTitleInFile(std::string_view start, size_t limit);

// The board as a record titled `title`, with what the model does not hold taken from
// `asRead` where it has it (a title changed keeps the bytes past both titles) and written as
// the writer writes it elsewhere. Nothing when it cannot be written as one: it is larger than
// a record can be, or a stat's program text disagrees with its length field; the failure
// then says which.
platform::Result<std::string> encodeBoardRecord(const Board& board, std::string_view title,
                                                const RecordLayout* asRead = nullptr);

// Board `index` of the world, open as `board`, as a record keeping its layout as read.
platform::Result<std::string> encodeWorldBoard(const World& world, int index, const Board& board);

}  // namespace world
