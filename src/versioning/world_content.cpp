/*
 * Takes a parsed world apart into boards and encodes it again. A board that does not decode
 * travels as its raw record, which recordOf hands back unchanged, so one damaged board does not
 * keep the others from being worked on. Stats move between numbered slots and a plain list through
 * statsOf and placeStats.
 */
#include "versioning/world_content.h"

#include <cassert>

namespace versioning {

WorldContent contentOf(const world::ParsedWorld& parsed) {
    WorldContent content;
    content.world = parsed.world;
    for (size_t index = 0; index < parsed.records.size(); ++index) {
        BoardContent board;
        // The title comes from the parsed world and not from decoding, so a damaged board has one
        // too.
        board.title = parsed.world.boards[index].title;
        world::Parsed<world::DecodedBoard> decoded =
            world::decodeBoardRecord(parsed.records[index]);
        if (decoded) {
            board.board = std::move(decoded->board);
            board.layout = std::move(decoded->layout);
        } else {
            board.damagedRecord = std::string(parsed.records[index]);
            board.damage = decoded.error().what;
        }
        content.boards.push_back(std::move(board));
    }
    return content;
}

platform::Result<std::string> worldFileOf(const WorldContent& content) {
    if (content.boards.empty() || content.boards.size() > world::MAX_BOARDS)
        return platform::Failure{"a world holds 1 to 201 boards"};
    world::World header = content.world;
    // The count follows the list of boards, which may have grown or shrunk since reading; the
    // change is made on a copy, and the content stays as it was.
    header.boardCount = static_cast<int>(content.boards.size());
    std::string bytes = world::encodeWorldHeader(header);
    for (size_t index = 0; index < content.boards.size(); ++index) {
        const platform::Result<std::string> record = recordOf(content.boards[index]);
        if (!record)
            return platform::Failure{"board " + std::to_string(index) + ": " + record.error().what};
        bytes += *record;
    }
    return bytes;
}

platform::Result<std::string> recordOf(const BoardContent& board) {
    if (board.isDamaged()) return *board.damagedRecord;
    return world::encodeBoardRecord(board.board, board.title, &board.layout);
}

// Empty slots are passed over, so a list entry's index plus one is its slot number only when the
// slots have no gap.
std::vector<world::StatRecord> statsOf(const world::Board& board) {
    std::vector<world::StatRecord> stats;
    for (int slot = 1; slot <= world::MAX_STATS; ++slot)
        if (board.stats[slot]) stats.push_back(*board.stats[slot]);
    return stats;
}

void placeStats(world::Board& board, const std::vector<world::StatRecord>& stats) {
    // Slots and cell index are emptied first, as entries left from the earlier stats would point
    // at the wrong records.
    board.stats = {};
    board.statIndex = {};
    assert(stats.size() <= world::MAX_STATS && "placeStats: a board holds 151 stats");
    board.statCount = static_cast<int>(stats.size());
    for (size_t i = 0; i < stats.size(); ++i) {
        const int slot = static_cast<int>(i) + 1;
        const world::StatRecord& record = stats[i];
        const int cell = world::cellOfStatPosition(world::statByte(record, world::statfield::X),
                                                   world::statByte(record, world::statfield::Y));
        // A stat whose position gives cell 0 still gets its slot, but no cell points to it. When
        // two stats share a cell, the later slot wins.
        if (cell != 0) board.statIndex[cell] = static_cast<uint8_t>(slot);
        board.stats[slot] = record;
    }
}

}  // namespace versioning
