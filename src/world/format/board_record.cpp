#include "world/format/board_record.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "world/format/field_writer.h"

namespace world {

namespace {

constexpr size_t MESSAGE_AND_REENTRY = 61;  // message length, 58 characters, column, row
constexpr size_t RESERVED_BYTES = 16;

// The byte reader yields 26 past the end; a decoder that went past the record's end has
// read bytes the record does not hold.
bool withinRecord(const platform::ByteReader& reader) {
    return reader.position() <= reader.length();
}

void decodeTiles(platform::ByteReader& reader, Board& board) {
    int cell = 1;
    while (cell <= BOARD_CELLS) {
        const int count = reader.readByte();
        const uint8_t element = reader.readByte();
        const uint8_t colour = reader.readByte();
        // Tiles past the 1500th are dropped; the bytes after this run are the settings.
        const int last = std::min(cell + count - 1, BOARD_CELLS);
        for (; cell <= last; ++cell) {
            board.element[cell] = element;
            board.colour[cell] = colour;
        }
        if (!withinRecord(reader)) return;
    }
}

void decodeSettings(platform::ByteReader& reader, BoardSettings& settings) {
    settings.maxShots = reader.readByte();
    settings.dark = reader.readByte();
    for (uint8_t& exit : settings.exits) exit = reader.readByte();
    settings.restartWhenZapped = reader.readByte();
    reader.skip(MESSAGE_AND_REENTRY);
    settings.timeLimit = reader.readWord();
    reader.skip(RESERVED_BYTES);
}

// The stat-index cell a stat's position names; 0 for a position off the grid, whose stat
// keeps its slot without a tile.
int cellOfPosition(int x, int y) {
    if (x == 0 && y == 0) return OFF_GRID_CELL;
    if (x < 1 || x > BOARD_WIDTH || y < 1 || y > BOARD_HEIGHT) return 0;
    return tileIndex(x, y);
}

bool decodeStats(platform::ByteReader& reader, int count, Board& board) {
    for (int slot = 1; slot <= count; ++slot) {
        StatRecord record = reader.readBytes(stat::HEADER_SIZE);
        const int programLength = statWord(record, stat::PROGRAM_LENGTH);
        // A negative length borrows another stat's program: no text follows.
        if (programLength > 0) record += reader.readBytes(static_cast<size_t>(programLength));
        if (!withinRecord(reader)) return false;
        const int cell = cellOfPosition(statByte(record, stat::X), statByte(record, stat::Y));
        if (cell != 0) board.statIndex[cell] = static_cast<uint8_t>(slot);
        board.stats[slot] = std::move(record);
    }
    board.statCount = count;
    return true;
}

// A record whose program text disagrees with its length field would make the written board
// unreadable; such a board is not written at all.
bool isWritable(const StatRecord& record) {
    if (record.size() < stat::HEADER_SIZE) return false;
    const int programLength = statWord(record, stat::PROGRAM_LENGTH);
    return record.size() - stat::HEADER_SIZE == static_cast<size_t>(std::max(programLength, 0));
}

}  // namespace

std::optional<size_t> boardRecordLength(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const int size = static_cast<int16_t>(static_cast<uint16_t>(
        static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8)));
    if (size < 0 || static_cast<size_t>(size) + 2 > bytes.size()) return std::nullopt;
    return static_cast<size_t>(size) + 2;
}

std::optional<DecodedBoard> decodeBoardRecord(std::string_view bytes) {
    const std::optional<size_t> length = boardRecordLength(bytes);
    if (!length) return std::nullopt;
    platform::ByteReader reader{std::string(bytes.substr(0, *length))};

    DecodedBoard decoded;
    decoded.entry.recordSize = reader.readWord() + 2;
    const size_t titleLength = reader.readByte();
    const std::string titleBytes = reader.readBytes(TITLE_LENGTH);
    decoded.entry.title = titleBytes.substr(0, std::min<size_t>(titleLength, TITLE_LENGTH));

    reader.seek(TILE_RUNS_OFFSET);
    Board& board = decoded.board;
    decodeTiles(reader, board);
    decodeSettings(reader, board.settings);
    const int statCount = reader.readWord() + 1;
    if (!withinRecord(reader) || statCount < 0 || statCount > MAX_STATS) return std::nullopt;
    if (!decodeStats(reader, statCount, board)) return std::nullopt;
    return decoded;
}

std::string encodeTiles(const Board& board) {
    std::string runs;
    int count = 0;
    uint8_t element = 0;
    uint8_t colour = 0;
    const auto emit = [&] {
        appendByte(runs, count);
        appendByte(runs, element);
        appendByte(runs, colour);
    };
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        const bool sameTile = board.element[cell] == element && board.colour[cell] == colour;
        if (count > 0 && sameTile && count < MAX_RUN) {
            ++count;
            continue;
        }
        if (count > 0) emit();
        count = 1;
        element = board.element[cell];
        colour = board.colour[cell];
    }
    emit();
    return runs;
}

std::optional<std::string> encodeBoardRecord(const Board& board, std::string_view title,
                                             std::string& error) {
    std::string record(2, ' ');  // the size word, written last
    appendText(record, title.substr(0, TITLE_LENGTH), TITLE_LENGTH);
    record.append(TITLE_FIELD - TITLE_LENGTH, ' ');
    record += encodeTiles(board);

    const BoardSettings& settings = board.settings;
    appendByte(record, settings.maxShots);
    appendByte(record, settings.dark);
    for (const uint8_t exit : settings.exits) appendByte(record, exit);
    appendByte(record, settings.restartWhenZapped);
    appendByte(record, 0);
    record.append(MESSAGE_AND_REENTRY - 1, ' ');
    appendWord(record, settings.timeLimit);
    record.append(RESERVED_BYTES, ' ');

    // Counted from the slots themselves, so the count always matches the records written.
    const auto filled = std::count_if(board.stats.begin() + 1, board.stats.end(),
                                      [](const auto& slot) { return slot.has_value(); });
    appendWord(record, static_cast<int>(filled) - 1);
    for (int slot = 1; slot <= MAX_STATS; ++slot) {
        if (!board.stats[slot]) continue;
        if (!isWritable(*board.stats[slot])) {
            error = "Stat " + std::to_string(slot) + "'s program length is wrong";
            return std::nullopt;
        }
        record += *board.stats[slot];
    }

    const size_t size = record.size() - 2;
    if (size > static_cast<size_t>(MAX_RECORD_SIZE)) {
        error = "The board is larger than 32767 bytes";
        return std::nullopt;
    }
    record[0] = static_cast<char>(size & 0xFF);
    record[1] = static_cast<char>(size >> 8);
    return record;
}

}  // namespace world
