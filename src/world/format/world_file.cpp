#include "world/format/world_file.h"

#include "world/format/board_record.h"
#include "world/format/world_header.h"

namespace world {

// What is refused and what is taken:
// - not 255 255 first, or 512 bytes or fewer: refused (not a world file);
// - a board count outside 1..201: refused, since the board list cannot hold the boards and
//   a save would drop the rest;
// - a file that ends inside a board record, or any damaged record (runs, settings or a
//   stat's program running past the record's size, more than 151 stats): refused, so that
//   no board is ever cut short;
// - a starting board outside the board list: taken, the header keeps the value but board 0
//   is opened, as there is no other board to open;
// - stats off the grid: taken, kept in their slots (see decodeBoardRecord);
// - bytes after the last board: ignored, they belong to no board.
std::optional<ParsedWorld> parseWorldFile(std::string_view bytes, const std::string& fileName) {
    if (!looksLikeWorldFile(bytes)) return std::nullopt;
    ParsedWorld parsed;
    World& world = parsed.world;
    decodeWorldHeader(bytes, world);
    world.fileName = fileName;
    if (world.boardCount < 1 || world.boardCount > MAX_BOARDS) return std::nullopt;
    const bool startingBoardExists =
        world.startingBoard >= 0 && world.startingBoard < world.boardCount;
    world.currentBoard = startingBoardExists ? world.startingBoard : 0;

    size_t position = WORLD_HEADER_SIZE;
    for (int index = 0; index < world.boardCount; ++index) {
        const std::string_view rest = bytes.substr(position);
        const std::optional<size_t> length = boardRecordLength(rest);
        if (!length) return std::nullopt;
        const std::string_view record = rest.substr(0, *length);
        std::optional<DecodedBoard> decoded = decodeBoardRecord(record);
        if (!decoded) return std::nullopt;
        world.boards[index] = decoded->entry;
        if (index == world.currentBoard) parsed.board = std::move(decoded->board);
        parsed.records.push_back(record);
        position += *length;
    }
    return parsed;
}

}  // namespace world
