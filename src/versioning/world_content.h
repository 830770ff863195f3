// A world file taken apart whole, every board decoded: what the text form, the diff and the
// merge work on, and what they put back together. Read and written with the editor's own
// reader and writer, so that putting a world back gives the bytes it was taken from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"

namespace versioning {

struct BoardContent {
    std::string title;
    world::Board board;  // empty for a damaged board
    world::RecordLayout layout;
    // A board whose record does not decode: its bytes, kept as they are, and why.
    std::optional<std::string> damagedRecord;
    std::string damage;

    bool isDamaged() const { return damagedRecord.has_value(); }
};

struct WorldContent {
    // The header's fields, and in `headerAsRead` its 512 bytes with what the fields do not hold.
    world::World world;
    std::vector<BoardContent> boards;
};

// The content of a world the reader took whole (`parsed.isWhole()`).
WorldContent contentOf(const world::ParsedWorld& parsed);

// The world file the content makes: its header kept as read where the fields do not say
// otherwise, and its boards written with their layouts. The reason when a board cannot be
// written or there is none.
platform::Result<std::string> worldFileOf(const WorldContent& content);

// The board's record as the world file holds it; the reason when it cannot be written.
platform::Result<std::string> recordOf(const BoardContent& board);

// Stat slots 1..n of a board in slot order, the player's first.
std::vector<world::StatRecord> statsOf(const world::Board& board);
// Puts the records in slots 1, 2, ... and points the cells at them, as the reader does.
void placeStats(world::Board& board, const std::vector<world::StatRecord>& stats);

}  // namespace versioning
