// Fuzzes the reader of the record the editor keeps across a test run: any bytes as a record.
// Checks what the reader promises: whatever it takes is whole and usable as it stands. The
// record written back reads the same; its undo history, followed on a board and undone and
// redone to both ends, and its block, pasted at both corners of a board, stay within the board.
#include "shell/hand_off/test_run_record.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void useHistory(world::UndoHistory& history) {
    for (int index = 0; index < world::MAX_BOARDS; ++index) {
        if (history.shownSteps(index) == 0) continue;
        world::Board board;
        std::string title;
        // A board the history does not fit forgets its steps; follow it as the one it left.
        history.follow(index, board, title);
        while (history.undo(board, title)) {
        }
        while (history.redo(board, title)) {
        }
    }
}

void useBlock(const world::Block& block) {
    if (block.empty()) return;
    world::Board board;
    world::pasteBlock(board, block, 1, 1);
    world::pasteBlock(board, block, world::BOARD_WIDTH, world::BOARD_HEIGHT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<shell::TestRunRecord> record = shell::decodeTestRunRecord(bytes);
    if (!record) return 0;
    const std::string again = shell::encodeTestRunRecord(*record);
    const std::optional<shell::TestRunRecord> back = shell::decodeTestRunRecord(again);
    if (!back || shell::encodeTestRunRecord(*back) != again) std::abort();
    useHistory(record->undo);
    useBlock(record->clipboard);
    return 0;
}
