#include "world/format/board_record.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/byte_reader.h"
#include "world/format/field_writer.h"

namespace world {

namespace {

// The byte reader yields 26 past the end; a decoder that went past the record's end has
// read bytes the record does not hold.
bool withinRecord(const platform::ByteReader& reader) {
    return reader.position() <= reader.length();
}

// Calls visit(first, last, element, colour) for the cells 1..1500 each run covers, in order;
// false when the runs go past the record's end. `writers` tells whether they are the runs the
// writer chooses: none empty, none past the 1500th tile, and a run shorter than 255 followed
// only by a run of another tile.
template <typename Visit>
[[nodiscard]] bool walkTileRuns(platform::ByteReader& reader, Visit&& visit, bool& writers) {
    // The runs are most of a record: read straight from its bytes, as readByte would.
    const std::string_view bytes = reader.bytes();
    const auto byteAt = [&](size_t at) {
        return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : platform::PAST_END_BYTE;
    };
    size_t at = reader.position();
    writers = true;
    int cell = 1;
    int tiles = 0;
    int previousCount = MAX_RUN;  // no run before the first
    uint8_t previousElement = 0;
    uint8_t previousColour = 0;
    while (cell <= BOARD_CELLS) {
        const int count = byteAt(at);
        const uint8_t element = byteAt(at + 1);
        const uint8_t colour = byteAt(at + 2);
        at += 3;
        // Without branches: whether a tile repeats is as good as random.
        const bool sameTile = (element == previousElement) & (colour == previousColour);
        writers &= (count != 0) & !((previousCount < MAX_RUN) & sameTile);
        tiles += count;
        previousCount = count;
        previousElement = element;
        previousColour = colour;
        // Tiles past the 1500th are dropped; the bytes after this run are the settings.
        const int last = std::min(cell + count - 1, BOARD_CELLS);
        if (last >= cell) visit(cell, last, element, colour);
        cell = std::max(cell, last + 1);
        if (at > bytes.size()) break;
    }
    reader.seek(at);
    if (!withinRecord(reader)) return false;
    if (tiles != BOARD_CELLS) writers = false;
    return true;
}

// The message, the re-entry position and the reserved bytes are passed over and not kept. The end
// of the record is not checked here; decodeBoardRecord does that once it has also read the stat
// count.
void decodeSettings(platform::ByteReader& reader, BoardSettings& settings) {
    settings.maxShots = reader.readByte();
    settings.dark = reader.readByte();
    for (uint8_t& exit : settings.exits) exit = reader.readByte();
    settings.restartWhenZapped = reader.readByte();
    reader.skip(MESSAGE_AND_REENTRY);
    settings.timeLimit = reader.readWord();
    reader.skip(RESERVED_BYTES);
}

// The stats' records, kept in `records` unless it is null: a reading that only checks the
// record walks them without copying.
std::optional<FormatError> readStats(platform::ByteReader& reader, int count,
                                     std::vector<StatRecord>* records) {
    for (int slot = 1; slot <= count; ++slot) {
        const size_t start = reader.position();
        StatRecord record;
        int programLength = 0;
        if (records) {
            record = reader.readBytes(statfield::HEADER_SIZE);
            programLength = statWord(record, statfield::PROGRAM_LENGTH);
        } else {
            reader.seek(start + statfield::PROGRAM_LENGTH - 1);
            programLength = reader.readWord();
            reader.seek(start + statfield::HEADER_SIZE);
        }
        if (!withinRecord(reader))
            return FormatError{"stat " + std::to_string(slot) + " runs past the end of the board",
                               start};
        // A negative length borrows another stat's program: no text follows.
        if (programLength > 0) {
            if (records)
                record += reader.readBytes(static_cast<size_t>(programLength));
            else
                reader.skip(static_cast<size_t>(programLength));
        }
        if (!withinRecord(reader))
            return FormatError{
                "the program of stat " + std::to_string(slot) + " runs past the end of the board",
                start};
        if (records) records->push_back(std::move(record));
    }
    return std::nullopt;
}

// What every reading of a record takes: its entry, settings and stats, the tile runs handed
// to `visit` on the way, and where its parts lie. Refused for the damage listed above
// decodeBoardRecord.
struct RecordParts {
    BoardListEntry entry;
    BoardSettings settings;
    std::vector<StatRecord> stats;
    std::string_view record;
    bool writersRuns = false;  // the tile runs are those the writer chooses
    size_t settingsStart = 0;
    size_t afterStats = 0;
};

// Offsets from the start of the settings.
constexpr size_t MESSAGE_OFFSET = 7;
constexpr size_t RESERVED_OFFSET = MESSAGE_OFFSET + MESSAGE_AND_REENTRY + 2;

// A part of the layout: empty when it holds what the writer writes.
std::optional<std::string> unlessWritten(std::string_view bytes, const std::string& written) {
    if (bytes == written) return std::nullopt;
    return std::string(bytes);
}

// What the record holds beyond the decoded board, where it is unlike the writer's.
RecordLayout layoutOf(const RecordParts& parts) {
    const std::string_view record = parts.record;
    const size_t settings = parts.settingsStart;
    RecordLayout layout;
    layout.titleField =
        unlessWritten(record.substr(2, 1 + TITLE_FIELD), writtenTitleField(parts.entry.title));
    if (!parts.writersRuns)
        layout.tileRuns = std::string(record.substr(TILE_RUNS_OFFSET, settings - TILE_RUNS_OFFSET));
    layout.message = unlessWritten(record.substr(settings + MESSAGE_OFFSET, MESSAGE_AND_REENTRY),
                                   writtenMessage());
    layout.reserved =
        unlessWritten(record.substr(settings + RESERVED_OFFSET, RESERVED_BYTES), writtenReserved());
    layout.tail = std::string(record.substr(parts.afterStats));
    return layout;
}

// The stats' records are kept in the parts when `keepStats` says so.
template <typename Visit>
Parsed<RecordParts> readRecord(std::string_view bytes, Visit&& visit, bool keepStats = true) {
    if (bytes.size() < 2) return FormatError{"the board ends before its size", bytes.size()};
    const std::optional<size_t> length = boardRecordLength(bytes);
    if (!length) {
        if (static_cast<int8_t>(bytes[1]) < 0)
            return FormatError{"the board's size is negative", 0};
        return FormatError{"the board is cut short", bytes.size()};
    }
    RecordParts parts;
    parts.record = bytes.substr(0, *length);
    platform::ByteReader reader = platform::ByteReader::over(parts.record);
    parts.entry.recordSize = reader.readWord() + 2;
    parts.entry.title = titleOfRecord(parts.record);

    reader.seek(TILE_RUNS_OFFSET);
    if (!walkTileRuns(reader, visit, parts.writersRuns))
        return FormatError{"its tiles run past the end of the board", TILE_RUNS_OFFSET};
    const size_t settingsStart = reader.position();
    parts.settingsStart = settingsStart;
    decodeSettings(reader, parts.settings);
    const size_t countOffset = reader.position();
    const int statCount = reader.readWord() + 1;
    if (!withinRecord(reader))
        return FormatError{"its settings run past the end of the board", settingsStart};
    if (statCount < 0) return FormatError{"its stat count is negative", countOffset};
    if (statCount > MAX_STATS)
        return FormatError{
            "it has " + std::to_string(statCount) + " stats, more than the 151 a board holds",
            countOffset, FormatError::TOO_MANY_STATS};
    if (std::optional<FormatError> error =
            readStats(reader, statCount, keepStats ? &parts.stats : nullptr))
        return *error;
    parts.afterStats = reader.position();
    return parts;
}

// A record whose program text disagrees with its length field would make the written board
// unreadable; such a board is not written at all.
bool isWritable(const StatRecord& record) {
    // The size is tested first because the length field is read from the header. A length of 10
    // then calls for 43 bytes in all, and a negative one for the 33 header bytes alone.
    if (record.size() < statfield::HEADER_SIZE) return false;
    const int programLength = statWord(record, statfield::PROGRAM_LENGTH);
    return record.size() - statfield::HEADER_SIZE ==
           static_cast<size_t>(std::max(programLength, 0));
}

}  // namespace

std::optional<size_t> boardRecordLength(std::string_view bytes) {
    if (bytes.size() < 2) return std::nullopt;
    // Each byte goes through an unsigned type so that values above 127 do not spread their sign
    // into the other byte. Bytes 10 02 (hex) give 528 and a record of 530 bytes; FF FF gives -1
    // and is refused.
    const int size = static_cast<int16_t>(static_cast<uint16_t>(
        static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8)));
    if (size < 0 || static_cast<size_t>(size) + 2 > bytes.size()) return std::nullopt;
    return static_cast<size_t>(size) + 2;
}

Parsed<DecodedBoard> decodeBoardRecord(std::string_view bytes) {
    DecodedBoard decoded;
    Board& board = decoded.board;
    Parsed<RecordParts> parts =
        readRecord(bytes, [&](int first, int last, uint8_t element, uint8_t colour) {
            std::fill(board.element.begin() + first, board.element.begin() + last + 1, element);
            std::fill(board.colour.begin() + first, board.colour.begin() + last + 1, colour);
        });
    if (!parts) return parts.error();
    decoded.layout = layoutOf(*parts);  // before the entry, whose title it reads, moves out
    decoded.entry = std::move(parts->entry);
    board.settings = parts->settings;
    int slot = 0;
    for (StatRecord& record : parts->stats) {
        ++slot;
        const int cell =
            cellOfStatPosition(statByte(record, statfield::X), statByte(record, statfield::Y));
        if (cell != 0) board.statIndex[cell] = static_cast<uint8_t>(slot);
        board.stats[slot] = std::move(record);
    }
    board.statCount = slot;
    return decoded;
}

Parsed<RecordLayout> readRecordLayout(std::string_view bytes) {
    Parsed<RecordParts> parts = readRecord(
        bytes, [](int, int, uint8_t, uint8_t) {}, false);
    if (!parts) return parts.error();
    return layoutOf(*parts);
}

Parsed<BoardOutline> decodeBoardOutline(std::string_view bytes) {
    Parsed<RecordParts> parts = readRecord(bytes, [](int, int, uint8_t, uint8_t) {});
    if (!parts) return parts.error();
    BoardOutline outline;
    outline.entry = std::move(parts->entry);
    outline.settings = parts->settings;
    // The cells the stats stand on, then one more walk of the runs to find their tiles.
    std::vector<std::pair<int, size_t>> wanted;  // cell, stat
    for (StatRecord& record : parts->stats) {
        const int x = statByte(record, statfield::X);
        const int y = statByte(record, statfield::Y);
        if (x >= 1 && x <= BOARD_WIDTH && y >= 1 && y <= BOARD_HEIGHT)
            wanted.emplace_back(tileIndex(x, y), outline.stats.size());
        outline.stats.push_back({std::move(record), 0, 0});
    }
    std::sort(wanted.begin(), wanted.end());
    // The runs were read whole above, so they lie inside the record: no reader is needed.
    auto next = wanted.begin();
    size_t run = TILE_RUNS_OFFSET;
    for (int cell = 1; cell <= BOARD_CELLS && next != wanted.end(); run += 3) {
        const int last = cell + static_cast<uint8_t>(bytes[run]) - 1;
        for (; next != wanted.end() && next->first <= last; ++next) {
            outline.stats[next->second].element = static_cast<uint8_t>(bytes[run + 1]);
            outline.stats[next->second].colour = static_cast<uint8_t>(bytes[run + 2]);
        }
        cell = std::max(cell, last + 1);
    }
    return outline;
}

std::string titleOfRecord(std::string_view bytes) {
    return bytes.size() < 3 ? std::string() : titleOfField(bytes.substr(2));
}

std::string boardTitleInFile(std::string_view start, size_t limit) {
    platform::ByteReader reader{std::string(start)};
    reader.seek(TITLE_OFFSET);
    const size_t length = std::min<size_t>(reader.readByte(), limit);
    return reader.readBytes(length);
}

platform::Result<std::string> encodeBoardRecord(const Board& board, std::string_view title,
                                                const RecordLayout* asRead) {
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
        if (!isWritable(*board.stats[slot]))
            return platform::Failure{"Stat " + std::to_string(slot) + "'s program length is wrong"};
        record += *board.stats[slot];
    }
    record += layout.tail;

    const size_t size = record.size() - 2;
    if (size > static_cast<size_t>(MAX_RECORD_SIZE))
        return platform::Failure{"The board is larger than 32767 bytes"};
    record[0] = static_cast<char>(size & 0xFF);
    record[1] = static_cast<char>(size >> 8);
    return record;
}

platform::Result<std::string> encodeWorldBoard(const World& world, int index, const Board& board) {
    return encodeBoardRecord(board, world.boards[index].title, layoutAsRead(world, index));
}

}  // namespace world
