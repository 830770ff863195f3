// The "T" command: import a board file into the current board, or export the current board.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

constexpr const char* DEFAULT_EXPORT_NAME = "EXPORT.BRD";

// The Transport menu. Import replaces the current board (the index stays); export writes the
// current board under a typed name, asking first when a file this run did not write stands
// there. The caller redraws the board afterwards.
void transportDialog(platform::Machine& m, Session& s);

}  // namespace world
