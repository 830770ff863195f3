#include "world/world_reader.h"

#include <algorithm>
#include <fstream>

#include "platform/dos_files.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"
#include "world/progress_box.h"
#include "world/world_font.h"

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
