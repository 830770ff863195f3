// Reading worlds and boards. A file is checked whole before anything changes: the world,
// the board list, the open board and the board store are either replaced together or not
// at all.
#pragma once

#include <string>

#include "platform/machine.h"
#include "world/session.h"

namespace world {

// Loads the named world: header, board list, one store file per board, the starting board
// decoded, the world's font (or the standard one) installed. Shows the progress box. False,
// with nothing changed, when the file is refused or the store cannot be written.
bool loadWorld(platform::Machine& m, Session& s, const std::string& fileName);

// Reads the board record of the named file (a .BRD file, the standard board) into the open
// board and its board-list entry; the current board index stays. False, with nothing
// changed, when the file is missing or its record is damaged.
bool readBoardFile(Session& s, const std::string& fileName);

// Opens board `index` of the world from the board store: current board index, open board
// and board-list entry. False, with nothing changed, when there is no such board or its
// store file cannot be read. The caller stores the board it leaves first.
bool openStoredBoard(Session& s, int index);

}  // namespace world
