// Writing boards and worlds. Every write replaces its file whole or not at all; a write
// that fails says so in a message box and changes nothing, in memory or on disk.
#pragma once

#include <string>

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

// Writes the open board as one board record to the named file (an exported .BRD file);
// the board-list record size of the current board becomes the file's length.
bool writeBoardFile(platform::Machine& m, Session& s, const std::string& fileName);

// Writes the open board into its board store file (start-up, board switches, additions).
bool storeCurrentBoard(platform::Machine& m, Session& s);

// Writes the world file: the header, then every board's record in board order, the open
// board's taken from memory and the others from the store, behind the progress box. With the
// "world name is filename" option on, the world name follows the file name. On success the
// open board's record is stored as well.
bool writeWorldFile(platform::Machine& m, Session& s, const std::string& fileName);

// writeWorldFile, and on success the working font written to the font program the world
// names, beside the world file (a file that is no font program is left alone).
bool saveWorld(platform::Machine& m, Session& s, const std::string& fileName);

}  // namespace world
