#include "program_editor/object_library.h"

#include <optional>
#include <string>

#include "dialogs/box.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/scrolling_list.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "platform/text_fields.h"
#include "program_editor/language/library_file.h"
#include "program_editor/language/record_room.h"

namespace program_editor {

namespace {

using namespace dialogs;
using namespace platform;
using namespace world;

constexpr ScreenRect LIST_FRAME{5, 8, 21, 53};
constexpr int NAME_COLUMN = 10;
constexpr int PREVIEW_COLUMN = 51;
// 51 - 10 leaves 41 characters, columns 10 to 50.
constexpr size_t NAME_WIDTH =
    PREVIEW_COLUMN - NAME_COLUMN;  // a long name stops short of the preview
// 256 objects with programs as long as a record allows fit well within this.
constexpr size_t MAX_LIBRARY_FILE_BYTES = 16 << 20;

void drawLibraryList(platform::Machine& m, const Library& library, int selected) {
    drawBox(m, {3, 6, 22, 55}, RAISED);
    drawBox(m, LIST_FRAME, SUNKEN);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m, 4, "Select an object:");
    drawListMarkers(m, 7, 54);
    const int last = static_cast<int>(library.entries.size()) - 1;
    drawListRows(selected, 0, last, [&](int row, int index) {
        const LibraryEntry& entry = library.entries[static_cast<size_t>(index)];
        m.setColour(onColour(LIGHT_CYAN, BLUE));
        m.printAt({row, NAME_COLUMN}, entry.name.substr(0, NAME_WIDTH));
        m.cell(platform::WORK_PAGE, {row, PREVIEW_COLUMN}) = {entry.character, entry.colour};
    });
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

// The selector shows a library by its title.
std::optional<std::string> libraryDescription(std::string_view start, uintmax_t) {
    return libraryTitle(start, DESCRIPTION_LENGTH);
}

}  // namespace

const dialogs::FileKind LIBRARY_FILES{"*.ZZL", libraryDescription};

StatRecord pickLibraryObject(platform::Machine& m) {
    using namespace platform;
    // The libraries of the current folder, then those the editor is installed with, so that a
    // new folder offers them at once; each is read from where it was listed.
    const std::optional<FileEntry> chosen =
        selectFileFrom(m, LIBRARY_FILES, installedDataFolders());
    if (!chosen) return {};
    const std::optional<FilePart> file = readHostFilePart(chosen->hostPath, MAX_LIBRARY_FILE_BYTES);
    if (!file) {
        showMessage(m,
                    {"The library " + withoutTrailingBlanks(chosen->name) + " could not be read.",
                     "Press any key."});
        return {};
    }
    const Library library = parseLibrary(file->bytes);
    const int last = static_cast<int>(library.entries.size()) - 1;
    int selected = 0;
    StatRecord picked;
    const auto answer = [&](const Key& key) {
        if (key.isChar(KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(KEY_ENTER) && last >= 0) {
            picked = libraryRecord(library, library.entries[static_cast<size_t>(selected)]);
            return ModalStep::DONE;
        }
        moveListSelection(key, selected, last);
        return ModalStep::GO_ON;
    };
    ListMouse mouse{.left = LIST_FRAME.left, .right = LIST_FRAME.right};
    const auto click = [&](const Mouse& event) { return mouse.apply(event, selected, last); };
    runModal(m, {.draw = [&] { drawLibraryList(m, library, selected); },
                 .answer = answerKeysAndMouse(answer, click)});
    return picked;
}

void libraryCommand(platform::Machine& m, Session& s) {
    Board& board = s.board;
    const int x = s.editor.x;
    const int y = s.editor.y;
    const int cell = tileIndex(x, y);
    if (board.statIndex[cell] == PLAYER_SLOT) return;
    // Attaching a stat to a full board would leave an Object tile without one.
    if (!hasRoomForStatAt(board, cell)) {
        showMessage(m,
                    {"All " + std::to_string(MAX_STATS) + " stat slots of this board are in use:",
                     "no object can be placed.", "Press any key."});
        return;
    }
    const StatRecord record = pickLibraryObject(m);
    if (record.empty()) return;
    // A board whose record passes 32767 bytes cannot be stored or saved: the object must fit
    // in what the board has left once its tile is in place.
    Board placed = board;
    placed.element[cell] = OBJECT;
    // The record's X byte still carries the colour here, not a position.
    placed.colour[cell] = statByte(record, statfield::X);
    // The tile's old stat is taken off the copy first, so that the room is measured without it.
    removeStatAt(placed, cell);
    if (record.size() > statRecordRoom(placed, 0)) {
        showMessage(m, {"This object's program is too long for the",
                        "room left on this board: nothing was placed.", "Press any key."});
        return;
    }
    // The refusal above returns before this step, so it leaves the real board as it was.
    board = std::move(placed);
    attachStatAt(board, cell, x, y, record);
}

}  // namespace program_editor
