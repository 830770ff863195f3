#include "world/world_reader.h"

#include <algorithm>
#include <fstream>

#include "platform/dos_files.h"
#include "world/board_record.h"
#include "world/progress_box.h"
#include "world/world_font.h"
#include "world/world_header.h"

namespace world {

namespace {

// The most a world file can hold: the header and 201 records of the largest size. Bytes past
// that belong to no board, so a huge file costs no more than a world.
constexpr size_t LARGEST_RECORD = MAX_RECORD_SIZE + 2;
constexpr size_t LARGEST_WORLD = WORLD_HEADER_SIZE + MAX_BOARDS * LARGEST_RECORD;

struct FileStart {
    std::string bytes;  // at most the limit
    size_t length = 0;  // of the whole file
};

// The first `limit` bytes of a regular file; nothing for a missing file, a folder or a device.
std::optional<FileStart> readFileStart(const std::string& fileName, size_t limit) {
    if (!platform::isRegularFile(fileName)) return std::nullopt;
    std::ifstream in(platform::resolveFileName(fileName), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    FileStart start;
    start.length = static_cast<size_t>(in.tellg());
    start.bytes.resize(std::min(start.length, limit));
    in.seekg(0);
    if (!in.read(start.bytes.data(), static_cast<std::streamsize>(start.bytes.size())))
        return std::nullopt;
    return start;
}

void takeBoard(Session& s, int index, DecodedBoard&& decoded) {
    s.board = std::move(decoded.board);
    s.world.boards[index] = std::move(decoded.entry);
}

}  // namespace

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

bool loadWorld(platform::Machine& m, Session& s, const std::string& fileName) {
    const std::optional<FileStart> file = readFileStart(fileName, LARGEST_WORLD);
    if (!file) return false;
    std::optional<ParsedWorld> parsed = parseWorldFile(file->bytes, fileName);
    if (!parsed) return false;

    // The records go to a store of their own; the open world's store is replaced only once
    // every record is written.
    BoardStore staged;
    std::string error;
    const double fileLength = static_cast<double>(file->length);
    for (size_t index = 0; index < parsed->records.size(); ++index) {
        const std::string_view record = parsed->records[index];
        const auto alreadyRead = static_cast<double>(record.data() - file->bytes.data());
        drawProgressBox(m, LOADING_TEXT, (alreadyRead + 1) / fileLength);
        if (!staged.write(static_cast<int>(index), record, error)) return false;
    }

    s.world = std::move(parsed->world);
    s.board = std::move(parsed->board);
    s.store.replaceWith(staged);
    applyWorldFont(m, s);
    return true;
}

bool readBoardFile(Session& s, const std::string& fileName) {
    const std::optional<FileStart> file = readFileStart(fileName, LARGEST_RECORD);
    if (!file) return false;
    std::optional<DecodedBoard> decoded = decodeBoardRecord(file->bytes);
    if (!decoded) return false;
    takeBoard(s, s.world.currentBoard, std::move(*decoded));
    return true;
}

bool openStoredBoard(Session& s, int index) {
    if (index < 0 || index >= s.world.boardCount) return false;
    const std::optional<std::string> record = s.store.read(index);
    if (!record) return false;
    std::optional<DecodedBoard> decoded = decodeBoardRecord(*record);
    if (!decoded) return false;
    s.world.currentBoard = index;
    takeBoard(s, index, std::move(*decoded));
    return true;
}

}  // namespace world
