// How long a stat record may grow before its board no longer fits in a board record.
#pragma once

#include <cstddef>

#include "world/format/model.h"

namespace program_editor {

// The most bytes the stat record in `slot` (1..151) may take, everything else on the board as it
// is; with slot 0, the room for one more stat. 0 when the rest of the board already fills it.
size_t statRecordRoom(const world::Board& board, int slot);

// The room of a stat on a board with nothing but the player on it.
size_t loneStatRecordRoom();

}  // namespace program_editor
