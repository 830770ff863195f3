#include "world/world_reader.h"

#include <algorithm>

#include "dialogs/message_box.h"
#include "platform/dos_files.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"
#include "world/progress_box.h"
#include "world/untitled_name.h"
#include "world/world_font.h"
#include "world/world_messages.h"

namespace world {

namespace {

// The most a world file can hold: the header and 201 records of the largest size. Bytes past
// that belong to no board, so a huge file costs no more than a world.
constexpr size_t LARGEST_RECORD = MAX_RECORD_SIZE + 2;
constexpr size_t LARGEST_WORLD = WORLD_HEADER_SIZE + MAX_BOARDS * LARGEST_RECORD;

// Why a file could not be read at all.
std::string unreadableFileReason(const std::string& fileName) {
    if (!platform::fileExists(fileName)) return "there is no such file";
    if (!platform::isRegularFile(fileName)) return "it is a folder or a device, not a file";
    return "it cannot be read";
}

void takeBoard(Session& s, int index, DecodedBoard&& decoded) {
    s.board = std::move(decoded.board);
    s.world.boards[index] = std::move(decoded.entry);
}

WorldLoad refused(const std::string& fileName, const std::string& why) {
    return {false, refusedFileMessage(fileName, why)};
}

}  // namespace

WorldLoad openWorldFile(platform::Machine& m, Session& s, const std::string& fileName) {
    const std::optional<platform::FilePart> file = platform::readFilePart(fileName, LARGEST_WORLD);
    if (!file) return refused(fileName, unreadableFileReason(fileName));
    Parsed<ParsedWorld> parsed = parseWorldFile(file->bytes, fileName, file->length);
    if (!parsed) return refused(fileName, parsed.error().what);

    // The records go to a store of their own; the open world's store is replaced only once
    // every record is written.
    BoardStore staged;
    const double fileLength = static_cast<double>(file->length);
    ProgressBox progress(m, LOADING_TEXT);
    for (size_t index = 0; index < parsed->records.size(); ++index) {
        const std::string_view record = parsed->records[index];
        const auto alreadyRead = static_cast<double>(record.data() - file->bytes.data());
        progress.step((alreadyRead + 1) / fileLength);
        if (const platform::Status stored = staged.write(static_cast<int>(index), record); !stored)
            return refused(fileName, "the board store cannot be written: " + stored.error().what);
    }

    const std::string openedAs = parsed->isWhole() ? fileName : untitledFileName();
    WorldLoad load{true, openedWorldMessage(fileName, *parsed, openedAs)};
    s.world = std::move(parsed->world);
    s.board = std::move(parsed->board);
    s.store.replaceWith(staged);
    applyWorldFont(m, s);  // found beside the file, whatever name the world now has
    s.world.fileName = openedAs;
    // A salvage did not come whole from the file, so S never replaces that file unasked.
    s.files.noteWorldRead(parsed->isWhole() ? fileName : std::string());
    return load;
}

bool loadWorld(platform::Machine& m, Session& s, const std::string& fileName,
               std::vector<std::string>* refusal) {
    const platform::Page covered = m.page(platform::WORK_PAGE);
    WorldLoad load = openWorldFile(m, s, fileName);
    if (!load.loaded && refusal) {
        m.page(platform::WORK_PAGE) = covered;
        *refusal = std::move(load.message);
        return false;
    }
    if (!load.message.empty()) {
        // The progress box is stale once the load is over: the message stands on the screen
        // as it was before.
        m.page(platform::WORK_PAGE) = covered;
        dialogs::showMessage(m, load.message);
    }
    return load.loaded;
}

bool readBoardFile(Session& s, const std::string& fileName) {
    const std::optional<platform::FilePart> file = platform::readFilePart(fileName, LARGEST_RECORD);
    if (!file) return false;
    Parsed<DecodedBoard> decoded = decodeBoardRecord(file->bytes);
    if (!decoded) return false;
    takeBoard(s, s.world.currentBoard, std::move(*decoded));
    return true;
}

BoardOpening openStoredBoard(Session& s, int index) {
    if (index < 0 || index >= s.world.boardCount) return {};
    const std::string title = s.world.boards[index].title;
    const std::optional<std::string> record = s.store.read(index);
    if (!record)
        return {false, messageLines({"Board " + std::to_string(index) +
                                         " could not be read from the board store.",
                                     "Press any key."})};
    Parsed<DecodedBoard> decoded = decodeBoardRecord(*record);
    if (!decoded) return {false, damagedBoardMessage(index, title, decoded.error())};
    s.world.currentBoard = index;
    takeBoard(s, index, std::move(*decoded));
    return {true, {}};
}

}  // namespace world
