// What must hold for any bytes handed to the world and board readers, shared by the fuzz
// target and the test that replays its corpus. Header-only: the fuzz target links no test
// library. Each check returns an empty text when it holds, otherwise what went wrong.
#pragma once

#include <string>
#include <string_view>

#include "world/format/board_record.h"
#include "world/format/world_header.h"
#include "world/format/world_file.h"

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
    std::string error;
    const auto written = world::encodeBoardRecord(decoded.board, decoded.entry.title, error);
    if (!written) return "a decoded board cannot be written: " + error;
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
    if (world::encodeBoardRecord(b, again->entry.title, error) != written)
        return "writing a board twice gives different records";
    return {};
}

// The bytes as a board file and as a world file.
inline std::string checkReaders(std::string_view bytes) {
    if (const auto board = world::decodeBoardRecord(bytes)) {
        if (std::string failure = checkBoardRoundTrip(*board); !failure.empty())
            return "board file: " + failure;
    }
    const auto parsed = world::parseWorldFile(bytes, "FUZZ.ZZT");
    if (!parsed) return {};
    const world::World& w = parsed->world;
    if (w.boardCount < 1 || w.boardCount > world::MAX_BOARDS) return "board count out of range";
    if (static_cast<int>(parsed->records.size()) != w.boardCount)
        return "records differ from count";
    if (w.currentBoard < 0 || w.currentBoard >= w.boardCount)
        return "opened a board that is not there";
    for (const std::string_view record : parsed->records) {
        const auto board = world::decodeBoardRecord(record);
        if (!board) return "a stored record does not read back";
        if (static_cast<size_t>(board->entry.recordSize) != record.size())
            return "record split wrongly";
    }
    if (std::string failure = checkBoardIsConsistent(parsed->board); !failure.empty())
        return "opened board: " + failure;
    world::World back;
    world::decodeWorldHeader(world::encodeWorldHeader(w) + "x", back);
    if (back.boardCount != w.boardCount || back.name != w.name || back.flags != w.flags ||
        back.fontFileName != w.fontFileName || back.startingBoard != w.startingBoard)
        return "the header does not read back as written";
    return {};
}

}  // namespace testing_support
