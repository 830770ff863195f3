#include "world/format/world_file.h"

#include <algorithm>
#include <memory>

#include "world/format/board_record.h"
#include "world/format/world_header.h"

namespace world {

namespace {

std::string boardCountText(int count) {
    return std::to_string(count) + (count == 1 ? " board" : " boards");
}

// Splits the records off one by one while they can be told apart, stopping at the first
// that cannot: the file's end, or a size that says nothing.
void takeRecords(std::string_view bytes, size_t fileLength, ParsedWorld& parsed,
                 std::vector<RecordLayout>& layouts) {
    World& world = parsed.world;
    const int takeable = std::min(parsed.declaredBoards, MAX_BOARDS);
    size_t position = WORLD_HEADER_SIZE;
    for (int index = 0; index < takeable; ++index) {
        const std::string_view rest = bytes.substr(position);
        const auto unreadFrom = [&](UnreadPart::Reason reason) {
            parsed.unread =
                UnreadPart{reason, index, titleOfRecord(rest), position, fileLength - position};
        };
        if (rest.size() < 2) return unreadFrom(UnreadPart::MISSING_BOARDS);
        const std::optional<size_t> length = boardRecordLength(rest);
        if (!length)
            return unreadFrom(static_cast<int8_t>(rest[1]) < 0 ? UnreadPart::UNREADABLE_SIZE
                                                               : UnreadPart::CUT_BOARD);
        const std::string_view record = rest.substr(0, *length);
        parsed.records.push_back(record);
        world.boards[index] = {titleOfRecord(record), static_cast<int>(*length)};
        if (Parsed<RecordLayout> layout = readRecordLayout(record); layout) {
            layouts.push_back(std::move(*layout));
        } else {
            layouts.emplace_back();
            world.boards[index].damaged = true;
            FormatError error = layout.error();
            error.offset += position;
            parsed.damaged.push_back({index, world.boards[index].title, std::move(error)});
        }
        position += *length;
    }
    if (parsed.declaredBoards > MAX_BOARDS)
        parsed.unread = UnreadPart{
            UnreadPart::TOO_MANY_BOARDS, MAX_BOARDS, {}, position, fileLength - position};
    else if (position < fileLength)
        parsed.unread =
            UnreadPart{UnreadPart::EXTRA_BYTES, takeable, {}, position, fileLength - position};
}

// The board to open: the starting board when it was taken and decodes, otherwise the first
// board that decodes; nothing when none does.
std::optional<int> boardToOpen(const ParsedWorld& parsed) {
    const World& world = parsed.world;
    const int start = world.startingBoard;
    if (start >= 0 && start < world.boardCount && !world.boards[start].damaged) return start;
    for (int index = 0; index < world.boardCount; ++index)
        if (!world.boards[index].damaged) return index;
    return std::nullopt;
}

FormatError noBoardDecodes(const ParsedWorld& parsed) {
    if (parsed.records.empty()) {
        const UnreadPart& unread = *parsed.unread;
        if (unread.reason == UnreadPart::UNREADABLE_SIZE)
            return {"the size of its first board is negative", unread.offset};
        return {"it ends inside its first board", unread.offset};
    }
    const DamagedBoard& first = parsed.damaged.front();
    const std::string what = parsed.records.size() == 1
                                 ? "its one board is damaged: "
                                 : "all " +
                                       boardCountText(static_cast<int>(parsed.records.size())) +
                                       " it holds are damaged; board 0: ";
    return {what + first.error.what, first.error.offset};
}

}  // namespace

// What is refused and what is taken:
// - not 255 255 first, or 512 bytes or fewer: refused (not a world file);
// - a board count below 1: refused, there is nothing to open;
// - a board count above 201: the first 201 boards are taken, the rest is not;
// - a damaged record (runs, settings or a stat's program running past the record's size,
//   more than 151 stats): taken byte for byte and marked damaged, so that it is saved back
//   as it was but never opened;
// - a file that ends inside a record or before the last board, or a record whose size is
//   negative: the boards before it are taken, the rest is not;
// - bytes after the last board: not taken;
// - no board that decodes: refused;
// - a starting board outside the board list or damaged: taken, the header keeps the value
//   but the first board that decodes is opened;
// - stats off the grid: taken, kept in their slots (see decodeBoardRecord).
Parsed<ParsedWorld> parseWorldFile(std::string_view bytes, const std::string& fileName,
                                   std::optional<size_t> fileLength) {
    const size_t length = std::max(fileLength.value_or(bytes.size()), bytes.size());
    if (bytes.empty()) return FormatError{"it is empty", 0};
    if (!looksLikeWorldFile(bytes)) {
        if (beginsAsWorldFile(bytes))
            return FormatError{"it is too short to be a world file", bytes.size()};
        return FormatError{"it is not a world file: it does not begin with the bytes 255 255", 0};
    }
    ParsedWorld parsed;
    World& world = parsed.world;
    decodeWorldHeader(bytes, world);
    world.fileName = fileName;
    parsed.declaredBoards = world.boardCount;
    if (world.boardCount < 1) return FormatError{"its header counts no boards", 2};

    auto layouts = std::make_shared<std::vector<RecordLayout>>();
    takeRecords(bytes, length, parsed, *layouts);
    world.boardCount = static_cast<int>(parsed.records.size());
    world.headerAsRead = std::string(bytes.substr(0, WORLD_HEADER_SIZE));
    world.layoutsAsRead = std::move(layouts);
    const std::optional<int> open = boardToOpen(parsed);
    if (!open) return noBoardDecodes(parsed);
    world.currentBoard = *open;
    parsed.board = std::move(decodeBoardRecord(parsed.records[static_cast<size_t>(*open)])->board);
    return parsed;
}

std::string encodeWorldFile(const World& world, const std::vector<std::string>& records,
                            HeaderMarks marks) {
    std::string bytes = encodeWorldHeader(world, marks);
    size_t size = bytes.size();
    for (const std::string& record : records) size += record.size();
    bytes.reserve(size);
    for (const std::string& record : records) bytes += record;
    return bytes;
}

std::vector<std::string_view> WorldFileParts::views() const {
    std::vector<std::string_view> views;
    views.reserve(parts.size());
    for (const auto& part : parts) views.emplace_back(*part);
    return views;
}

std::string WorldFileParts::joined() const {
    size_t size = 0;
    for (const auto& part : parts) size += part->size();
    std::string bytes;
    bytes.reserve(size);
    for (const auto& part : parts) bytes += *part;
    return bytes;
}

}  // namespace world
