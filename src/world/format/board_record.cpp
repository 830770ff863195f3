#include "world/format/board_record.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "world/format/field_writer.h"

namespace world {

namespace {

// The byte reader yields 26 past the end; a decoder that went past the record's end has
// read bytes the record does not hold.
bool withinRecord(const platform::ByteReader& reader) {
    return reader.position() <= reader.length();
}

// False when the runs go past the record's end.
bool decodeTiles(platform::ByteReader& reader, Board& board) {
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
        if (!withinRecord(reader)) return false;
    }
    return true;
}

// A part of the layout: empty when it holds what the writer writes.
std::optional<std::string> unlessWritten(std::string bytes, const std::string& written) {
    if (bytes == written) return std::nullopt;
    return bytes;
}

void decodeSettings(platform::ByteReader& reader, BoardSettings& settings, RecordLayout& layout) {
    settings.maxShots = reader.readByte();
    settings.dark = reader.readByte();
    for (uint8_t& exit : settings.exits) exit = reader.readByte();
    settings.restartWhenZapped = reader.readByte();
    layout.message = unlessWritten(reader.readBytes(MESSAGE_AND_REENTRY), writtenMessage());
    settings.timeLimit = reader.readWord();
    layout.reserved = unlessWritten(reader.readBytes(RESERVED_BYTES), writtenReserved());
}

std::optional<FormatError> decodeStats(platform::ByteReader& reader, int count, Board& board) {
    for (int slot = 1; slot <= count; ++slot) {
        const size_t start = reader.position();
        StatRecord record = reader.readBytes(statfield::HEADER_SIZE);
        if (!withinRecord(reader))
            return FormatError{"stat " + std::to_string(slot) + " runs past the end of the board",
                               start};
        const int programLength = statWord(record, statfield::PROGRAM_LENGTH);
        // A negative length borrows another stat's program: no text follows.
        if (programLength > 0) record += reader.readBytes(static_cast<size_t>(programLength));
        if (!withinRecord(reader))
            return FormatError{
                "the program of stat " + std::to_string(slot) + " runs past the end of the board",
                start};
        const int cell =
            cellOfStatPosition(statByte(record, statfield::X), statByte(record, statfield::Y));
        if (cell != 0) board.statIndex[cell] = static_cast<uint8_t>(slot);
        board.stats[slot] = std::move(record);
    }
    board.statCount = count;
    return std::nullopt;
}

// A record whose program text disagrees with its length field would make the written board
// unreadable; such a board is not written at all.
bool isWritable(const StatRecord& record) {
    if (record.size() < statfield::HEADER_SIZE) return false;
    const int programLength = statWord(record, statfield::PROGRAM_LENGTH);
    return record.size() - statfield::HEADER_SIZE ==
           static_cast<size_t>(std::max(programLength, 0));
}

}  // namespace

std::optional<size_t> boardRecordLength(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    const int size = static_cast<int16_t>(static_cast<uint16_t>(
        static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8)));
    if (size < 0 || static_cast<size_t>(size) + 2 > bytes.size()) return std::nullopt;
    return static_cast<size_t>(size) + 2;
}

Parsed<DecodedBoard> decodeBoardRecord(std::string_view bytes) {
    if (bytes.size() < 2) return FormatError{"the board ends before its size", bytes.size()};
    const std::optional<size_t> length = boardRecordLength(bytes);
    if (!length) {
        if (static_cast<int8_t>(bytes[1]) < 0)
            return FormatError{"the board's size is negative", 0};
        return FormatError{"the board is cut short", bytes.size()};
    }
    const std::string_view record = bytes.substr(0, *length);
    platform::ByteReader reader{std::string(record)};

    DecodedBoard decoded;
    decoded.entry.recordSize = reader.readWord() + 2;
    decoded.entry.title = titleOfRecord(record);

    reader.seek(TILE_RUNS_OFFSET);
    Board& board = decoded.board;
    RecordLayout& layout = decoded.layout;
    if (!decodeTiles(reader, board))
        return FormatError{"its tiles run past the end of the board", TILE_RUNS_OFFSET};
    const size_t settingsStart = reader.position();
    const std::string_view runs = record.substr(TILE_RUNS_OFFSET, settingsStart - TILE_RUNS_OFFSET);
    if (runs != encodeTiles(board)) layout.tileRuns = std::string(runs);
    decodeSettings(reader, board.settings, layout);
    const size_t countOffset = reader.position();
    const int statCount = reader.readWord() + 1;
    if (!withinRecord(reader))
        return FormatError{"its settings run past the end of the board", settingsStart};
    if (statCount < 0) return FormatError{"its stat count is negative", countOffset};
    if (statCount > MAX_STATS)
        return FormatError{
            "it has " + std::to_string(statCount) + " stats, more than the 151 a board holds",
            countOffset, FormatError::TOO_MANY_STATS};
    if (std::optional<FormatError> error = decodeStats(reader, statCount, board)) return *error;
    const std::string_view titleField = record.substr(2, 1 + TITLE_FIELD);
    layout.titleField =
        unlessWritten(std::string(titleField), writtenTitleField(decoded.entry.title));
    layout.tail = std::string(record.substr(reader.position()));
    return decoded;
}

std::string titleOfRecord(std::string_view bytes) {
    return bytes.size() < 3 ? std::string() : titleOfField(bytes.substr(2));
}

std::optional<std::string> encodeBoardRecord(const Board& board, std::string_view title,
                                             std::string& error, const RecordLayout* asRead) {
    static const RecordLayout WRITTEN;
    const RecordLayout& layout = asRead ? *asRead : WRITTEN;
    title = title.substr(0, TITLE_LENGTH);
    std::string record(2, ' ');  // the size word, written last
    record += layout.titleField ? retitledField(*layout.titleField, title, TITLE_LENGTH, ' ')
                                : writtenTitleField(title);
    record += layout.tileRuns ? encodeTilesKeeping(board, *layout.tileRuns) : encodeTiles(board);

    const BoardSettings& settings = board.settings;
    appendByte(record, settings.maxShots);
    appendByte(record, settings.dark);
    for (const uint8_t exit : settings.exits) appendByte(record, exit);
    appendByte(record, settings.restartWhenZapped);
    record += layout.message.value_or(writtenMessage());
    appendWord(record, settings.timeLimit);
    record += layout.reserved.value_or(writtenReserved());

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
    record += layout.tail;

    const size_t size = record.size() - 2;
    if (size > static_cast<size_t>(MAX_RECORD_SIZE)) {
        error = "The board is larger than 32767 bytes";
        return std::nullopt;
    }
    record[0] = static_cast<char>(size & 0xFF);
    record[1] = static_cast<char>(size >> 8);
    return record;
}

std::optional<std::string> encodeWorldBoard(const World& world, int index, const Board& board,
                                            std::string& error) {
    return encodeBoardRecord(board, world.boards[static_cast<size_t>(index)].title, error,
                             layoutAsRead(world, index));
}

}  // namespace world
