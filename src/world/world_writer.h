// Writing boards and worlds. Every write replaces its file whole or not at all; a write
// that fails says so in a message box and changes nothing, in memory or on disk.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/safe_write.h"
#include "world/format/world_file.h"
#include "world/session/session.h"

namespace world {

// Writes the open board as one board record to the named file (an exported .BRD file);
// the board-list record size of the current board becomes the file's length.
[[nodiscard]] bool writeBoardFile(platform::Machine& m, Session& s, const std::string& fileName);

// Writes the open board into its board store file (start-up, board switches, additions).
[[nodiscard]] bool storeCurrentBoard(platform::Machine& m, Session& s);

// The world file of `world` with `open` as its open board: the header with `marks`, the open
// board's record encoded (it is the part at 1 + the current board), every other board's record
// as the store holds it, uncopied; `eachBoard` is told of each board taken, by its index.
// The reason when a board cannot be had.
platform::Result<WorldFileParts> worldFileParts(const World& world, const Board& open,
                                                const BoardStore& store, HeaderMarks marks,
                                                const std::function<void(int)>& eachBoard = {});

// Writes the world file: the header, then every board's record in board order, the open
// board's taken from memory and the others from the store, behind the progress box. With the
// "world name is filename" option on, the world name follows the file name. On success the
// open board's record is stored as well. `links`: whether a link at the name is followed (the
// user's world) or replaced (the test world).
[[nodiscard]] bool writeWorldFile(platform::Machine& m, Session& s, const std::string& fileName,
                                  platform::Links links = platform::Links::REPLACE);

// writeWorldFile, and on success the world's font program kept beside the world file
// (saveWorldFont in world_font.h).
[[nodiscard]] bool saveWorld(platform::Machine& m, Session& s, const std::string& fileName);

}  // namespace world
