#include "program_editor/language/record_room.h"

#include <string>

#include "world/format/board_record.h"

namespace program_editor {

size_t statRecordRoom(const world::Board& board, int slot) {
    // Stat records are written as they are, so the record's size is that of the board without
    // stats (which always encodes) plus theirs.
    world::Board bare = board;
    size_t size = 0;
    for (int s = 1; s <= world::MAX_STATS; ++s) {
        if (board.stats[s] && s != slot) size += board.stats[s]->size();
        bare.stats[s].reset();
    }
    size += world::encodeBoardRecord(bare, "").value_or(std::string(2, '\0')).size() - 2;
    const size_t limit = world::MAX_RECORD_SIZE;
    return size < limit ? limit - size : 0;
}

size_t loneStatRecordRoom() {
    static const size_t room = [] {
        world::Board board;
        board.stats[world::PLAYER_SLOT] = world::playerStat();
        return statRecordRoom(board, 0);
    }();
    return room;
}

}  // namespace program_editor
