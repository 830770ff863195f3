// What must hold for any bytes handed to the world and board readers, shared by the fuzz
// target and the test that replays its corpus. Header-only: the fuzz target links no test
// library. Each check returns an empty text when it holds, otherwise what went wrong.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"

namespace testing_support {

// Every stat-index cell names a filled slot, and the count matches the slots.
inline std::string checkBoardIsConsistent(const world::Board& board) {
    int filled = 0;
    for (int slot = 1; slot <= world::MAX_STATS; ++slot) filled += board.stats[slot].has_value();
    if (filled != board.statCount) return "stat count differs from the filled slots";
    for (int cell = 1; cell <= world::OFF_GRID_CELL; ++cell) {
        const int slot = board.statIndex[cell];
        if (slot != 0 && (slot > world::MAX_STATS || !board.stats[slot]))
            return "cell " + std::to_string(cell) + " names an empty slot";
    }
    return {};
}

// A decoded board writes as a record that decodes to the same board and writes the same.
inline std::string checkBoardRoundTrip(const world::DecodedBoard& decoded) {
    if (std::string failure = checkBoardIsConsistent(decoded.board); !failure.empty())
        return failure;
    const auto written = world::encodeBoardRecord(decoded.board, decoded.entry.title);
    if (!written) return "a decoded board cannot be written: " + written.error().what;
    const auto again = world::decodeBoardRecord(*written);
    if (!again) return "a written board cannot be read back";
    const world::Board& a = decoded.board;
    const world::Board& b = again->board;
    if (a.element != b.element || a.colour != b.colour || a.settings != b.settings ||
        a.stats != b.stats || a.statIndex != b.statIndex ||
        decoded.entry.title != again->entry.title)
        return "a board read back differs from the board written";
    if (again->entry.recordSize != static_cast<int>(written->size()))
        return "the record size of a written board is wrong";
    if (world::encodeBoardRecord(b, again->entry.title) != written)
        return "writing a board twice gives different records";
    return {};
}

// A record that decodes writes back, with the layout it was read with, as the very bytes read.
inline std::string checkRecordKept(std::string_view record, const world::DecodedBoard& decoded) {
    const auto written =
        world::encodeBoardRecord(decoded.board, decoded.entry.title, &decoded.layout);
    if (!written)
        return "a decoded board cannot be written with its layout: " + written.error().what;
    if (*written != record) return "a board written with its layout differs from its record";
    return {};
}

// The outline of a record is what a whole decode says of it: refused for the same reason, or
// the same title, settings and stats, each with the tile the decoded board has under it.
// The check a load makes of each record finds what decoding finds: refused for the same reason
// at the same offset, or taken with the same layout.
inline std::string checkLayoutAgrees(std::string_view bytes) {
    const auto decoded = world::decodeBoardRecord(bytes);
    const auto layout = world::readRecordLayout(bytes);
    if (!decoded || !layout) {
        if (decoded || layout) return "the check and the decode disagree on taking the record";
        if (decoded.error().what != layout.error().what ||
            decoded.error().offset != layout.error().offset)
            return "the check refuses for another reason than the decode";
        return {};
    }
    if (*layout != decoded->layout) return "the check finds another layout than the decode";
    return {};
}

inline std::string checkOutlineAgrees(std::string_view bytes) {
    const auto decoded = world::decodeBoardRecord(bytes);
    const auto outline = world::decodeBoardOutline(bytes);
    if (!decoded || !outline) {
        if (decoded || outline) return "the outline and the decode disagree on taking the record";
        if (decoded.error().what != outline.error().what ||
            decoded.error().offset != outline.error().offset)
            return "the outline is refused for another reason than the decode";
        return {};
    }
    const world::Board& board = decoded->board;
    if (outline->entry.title != decoded->entry.title ||
        outline->entry.recordSize != decoded->entry.recordSize)
        return "the outline's title or size differs";
    if (outline->settings != board.settings) return "the outline's settings differ";
    if (static_cast<int>(outline->stats.size()) != board.statCount)
        return "the outline has another number of stats";
    for (int slot = 1; slot <= board.statCount; ++slot) {
        const world::BoardOutline::StatOnTile& stat = outline->stats[slot - 1];
        if (stat.record != board.stats[slot]) return "the outline's stat differs";
        const int x = world::statByte(stat.record, world::statfield::X);
        const int y = world::statByte(stat.record, world::statfield::Y);
        const bool onGrid = x >= 1 && x <= world::BOARD_WIDTH && y >= 1 && y <= world::BOARD_HEIGHT;
        const uint8_t element = onGrid ? board.element[world::tileIndex(x, y)] : 0;
        const uint8_t colour = onGrid ? board.colour[world::tileIndex(x, y)] : 0;
        if (stat.element != element || stat.colour != colour)
            return "the outline names another tile under stat " + std::to_string(slot);
    }
    return {};
}

// The records a world file's bytes hold, split by their size words alone, as far as they
// can be told apart: what a parse may take, worked out independently of it.
inline std::vector<std::string_view> splitRecords(std::string_view bytes, int count) {
    std::vector<std::string_view> records;
    size_t position = world::WORLD_HEADER_SIZE;
    for (int i = 0; i < count && i < world::MAX_BOARDS; ++i) {
        const auto length = world::boardRecordLength(bytes.substr(position));
        if (!length) break;
        records.push_back(bytes.substr(position, *length));
        position += *length;
    }
    return records;
}

// A refusal is right only for bytes that are no world file, count no board, or hold no board
// that decodes.
inline std::string checkRefusal(std::string_view bytes) {
    if (!world::looksLikeWorldFile(bytes)) return {};
    world::World header;
    world::decodeWorldHeader(bytes, header);
    if (header.boardCount < 1) return {};
    for (const std::string_view record : splitRecords(bytes, header.boardCount))
        if (world::decodeBoardRecord(record)) return "refused a world with a board that decodes";
    return {};
}

// A parsed world keeps every record it takes byte for byte, in file order from the header
// on, marks exactly the records that do not decode as damaged, opens a board that decodes,
// and says it is whole exactly when it took every byte of the file.
inline std::string checkParsedWorld(std::string_view bytes, const world::ParsedWorld& parsed) {
    const world::World& w = parsed.world;
    if (w.boardCount < 1 || w.boardCount > world::MAX_BOARDS) return "board count out of range";
    if (static_cast<int>(parsed.records.size()) != w.boardCount) return "records differ from count";
    if (w.currentBoard < 0 || w.currentBoard >= w.boardCount)
        return "opened a board that is not there";
    if (w.boards[w.currentBoard].damaged) return "opened a damaged board";
    const std::vector<std::string_view> split = splitRecords(bytes, parsed.declaredBoards);
    if (split.size() != parsed.records.size()) return "took a different number of records";
    size_t position = world::WORLD_HEADER_SIZE;
    size_t damaged = 0;
    for (int i = 0; i < w.boardCount; ++i) {
        const std::string_view record = parsed.records[i];
        if (record.data() != bytes.data() + position || record != split[i])
            return "record " + std::to_string(i) + " is not the file's bytes";
        position += record.size();
        if (static_cast<size_t>(w.boards[i].recordSize) != record.size())
            return "record size of board " + std::to_string(i) + " is wrong";
        const bool decodes = static_cast<bool>(world::decodeBoardRecord(record));
        if (decodes == w.boards[i].damaged)
            return "board " + std::to_string(i) + " is marked damaged wrongly";
        if (!decodes) {
            if (damaged >= parsed.damaged.size() || parsed.damaged[damaged].board != i)
                return "damaged board " + std::to_string(i) + " is not reported";
            ++damaged;
        }
    }
    if (damaged != parsed.damaged.size()) return "reports a damaged board that is not";
    const bool tookAll = position == bytes.size() && parsed.declaredBoards == w.boardCount;
    if (parsed.isWhole() != tookAll) return "says whole for a world opened in part, or not";
    if (std::string failure = checkBoardIsConsistent(parsed.board); !failure.empty())
        return "opened board: " + failure;
    world::World back;
    world::decodeWorldHeader(world::encodeWorldHeader(w) + "x", back);
    if (back.boardCount != w.boardCount || back.name != w.name || back.flags != w.flags ||
        back.fontFileName != w.fontFileName || back.startingBoard != w.startingBoard)
        return "the header does not read back as written";
    return {};
}

// What is taken writes back as a world that parses whole, to the same records; a world taken
// whole writes back as its very bytes, each board that decodes written from the model with the
// layout the world keeps for it.
inline std::string checkWorldRoundTrip(std::string_view bytes, const world::ParsedWorld& parsed) {
    if (parsed.isWhole()) {
        if (world::encodeWorldHeader(parsed.world) != bytes.substr(0, world::WORLD_HEADER_SIZE))
            return "the header of a world taken whole is not written as it was read";
        for (int i = 0; i < parsed.world.boardCount; ++i) {
            const auto decoded = world::decodeBoardRecord(parsed.records[i]);
            if (!decoded) continue;
            const platform::Result<std::string> record =
                world::encodeWorldBoard(parsed.world, i, decoded->board);
            if (!record || *record != parsed.records[i])
                return "board " + std::to_string(i) + " is not written as it was read";
        }
    }
    const std::vector<std::string> records(parsed.records.begin(), parsed.records.end());
    const std::string written = world::encodeWorldFile(parsed.world, records);
    const auto again = world::parseWorldFile(written, "AGAIN.ZZT");
    if (!again) return "a world written back is refused: " + again.error().what;
    if (!again->isWhole()) return "a world written back is not whole";
    if (std::vector<std::string>(again->records.begin(), again->records.end()) != records)
        return "a world written back holds other records";
    return {};
}

// The bytes as a board file and as a world file.
inline std::string checkReaders(std::string_view bytes) {
    if (std::string failure = checkOutlineAgrees(bytes); !failure.empty())
        return "board file: " + failure;
    if (std::string failure = checkLayoutAgrees(bytes); !failure.empty())
        return "board file: " + failure;
    if (const auto board = world::decodeBoardRecord(bytes)) {
        if (std::string failure = checkBoardRoundTrip(*board); !failure.empty())
            return "board file: " + failure;
        const std::string_view record =
            bytes.substr(0, static_cast<size_t>(board->entry.recordSize));
        if (std::string failure = checkRecordKept(record, *board); !failure.empty())
            return "board file: " + failure;
    }
    const auto parsed = world::parseWorldFile(bytes, "FUZZ.ZZT");
    if (!parsed) return checkRefusal(bytes);
    if (std::string failure = checkParsedWorld(bytes, *parsed); !failure.empty()) return failure;
    return checkWorldRoundTrip(bytes, *parsed);
}

}  // namespace testing_support
