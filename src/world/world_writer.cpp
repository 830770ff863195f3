#include "world/world_writer.h"

#include <optional>
#include <vector>

#include "dialogs/message_box.h"
#include "platform/dos_files.h"
#include "platform/safe_write.h"
#include "world/format/board_record.h"
#include "world/format/world_file.h"
#include "world/format/world_header.h"
#include "world/progress_box.h"
#include "world/world_font.h"
#include "world/world_messages.h"

namespace world {

namespace {

bool reportFailure(platform::Machine& m, const std::string& heading, const std::string& reason) {
    dialogs::showMessage(m, writeFailedMessage(heading, reason));
    return false;
}

// The store says once when it can keep the boards in memory only.
void showStoreNotice(platform::Machine& m, BoardStore& store) {
    std::vector<std::string> lines;
    if (store.takeNotice(lines)) dialogs::showMessage(m, lines);
}

platform::Result<std::string> currentRecord(const Session& s) {
    return encodeWorldBoard(s.world, s.world.currentBoard, s.board);
}

}  // namespace

bool writeBoardFile(platform::Machine& m, Session& s, const std::string& fileName) {
    const std::string heading = "Could not write " + fileName + ":";
    const platform::Result<std::string> record = currentRecord(s);
    if (!record) return reportFailure(m, heading, record.error().what);
    if (const platform::Status written =
            platform::writeFileSafely(platform::resolveFileName(fileName), *record);
        !written)
        return reportFailure(m, heading, written.error().what);
    s.world.boards[s.world.currentBoard].recordSize = static_cast<int>(record->size());
    s.files.noteWritten(fileName);
    return true;
}

bool storeCurrentBoard(platform::Machine& m, Session& s) {
    const std::string heading = "Could not store the board:";
    const platform::Result<std::string> record = currentRecord(s);
    if (!record) return reportFailure(m, heading, record.error().what);
    if (const platform::Status stored = s.store.write(s.world.currentBoard, *record); !stored)
        return reportFailure(m, heading, stored.error().what);
    showStoreNotice(m, s.store);
    s.world.boards[s.world.currentBoard].recordSize = static_cast<int>(record->size());
    return true;
}

platform::Result<WorldFileParts> worldFileParts(const World& world, const Board& open,
                                                const BoardStore& store, HeaderMarks marks,
                                                const std::function<void(int)>& eachBoard) {
    WorldFileParts file;
    file.parts.reserve(static_cast<size_t>(world.boardCount) + 1);
    file.parts.push_back(std::make_shared<const std::string>(encodeWorldHeader(world, marks)));
    for (int index = 0; index < world.boardCount; ++index) {
        if (eachBoard) eachBoard(index);
        if (index == world.currentBoard) {
            platform::Result<std::string> record = encodeWorldBoard(world, index, open);
            if (!record) return record.error();
            file.parts.push_back(std::make_shared<const std::string>(std::move(*record)));
            continue;
        }
        // Boards never opened, damaged ones among them, go back exactly as they were read.
        std::shared_ptr<const std::string> stored = store.record(index);
        if (!stored)
            return platform::Failure{"Board " + std::to_string(index) +
                                     " is missing from the store"};
        file.parts.push_back(std::move(stored));
    }
    return file;
}

bool writeWorldFile(platform::Machine& m, Session& s, const std::string& fileName,
                    platform::Links links) {
    const std::string heading = "Could not save " + fileName + ":";
    const platform::Page covered = m.page(platform::WORK_PAGE);
    // A failure's message stands on the screen as it was, not over a stale progress box.
    const auto fail = [&](const std::string& reason) {
        m.page(platform::WORK_PAGE) = covered;
        return reportFailure(m, heading, reason);
    };
    World saved = s.world;
    if (s.editor.settings.worldNameIsFilename) saved.name = worldNameFromFileName(fileName);
    ProgressBox progress(m, SAVING_TEXT);
    // The open board goes in from memory, so that a failed save leaves the store as it was.
    const platform::Result<WorldFileParts> file = worldFileParts(
        saved, s.board, s.store, HeaderMarks::ADDED,
        [&](int index) { progress.step(static_cast<double>(index + 1) / saved.boardCount); });
    if (!file) return fail(file.error().what);
    // Every record goes in one write, none of them copied.
    const std::vector<std::string_view> parts = file->views();
    if (const platform::Status written =
            platform::writeFileSafely(platform::resolveFileName(fileName), parts,
                                      platform::Durability::FLUSHED_TO_DISK, links);
        !written)
        return fail(written.error().what);

    s.world.name = saved.name;
    s.files.noteWritten(fileName);
    // The world file is whole; a store that cannot take the record now keeps the older one,
    // which is harmless: the open board is stored again whenever it is left.
    const std::string_view current = parts[static_cast<size_t>(saved.currentBoard) + 1];
    if (s.store.write(s.world.currentBoard, current))
        s.world.boards[s.world.currentBoard].recordSize = static_cast<int>(current.size());
    showStoreNotice(m, s.store);
    return true;
}

bool saveWorld(platform::Machine& m, Session& s, const std::string& fileName) {
    // A world opened through a link is saved to the world the link leads to.
    if (!writeWorldFile(m, s, fileName, platform::Links::FOLLOW)) return false;
    // The world's font program goes with it when there is a font to keep; a font file that
    // cannot be written says so but takes nothing from the world file, which is whole.
    (void)saveWorldFont(m, s, fileName);
    return true;
}

}  // namespace world
