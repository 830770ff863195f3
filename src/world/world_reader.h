// Reading worlds and boards. A file is checked whole before anything changes: the world,
// the board list, the open board and the board store are either replaced together or not
// at all.
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

// What opening a world file came to.
struct WorldLoad {
    bool loaded = false;  // the world, the board list, the open board and the store were replaced
    std::vector<std::string> message;  // what the user must be told; empty when nothing
};

// Opens the named world behind the progress box: header, board list, one store file per
// board (damaged records byte for byte), the board to open decoded, the world's font (or the
// standard one) installed. Not loaded, with nothing changed, when the file is missing or
// refused. A board store that cannot take its files keeps the records in memory, so it never
// stops a load. A world opened only in part (boards or bytes of the
// file left out) takes the name UNTITLED.ZZT, or the next such name that no file has
// (untitled_name.h), and counts as coming from no file. Shows no message.
WorldLoad openWorldFile(platform::Machine& m, Session& s, const std::string& fileName);

// openWorldFile, then a message box for a refusal, a world opened only in part or damaged
// boards, shown over the screen as it was before the progress box. True when it loaded. With
// `refusal`, the message of a refusal goes there instead, for the caller to show.
[[nodiscard]] bool loadWorld(platform::Machine& m, Session& s, const std::string& fileName,
                             std::vector<std::string>* refusal = nullptr);

// Reads the board record of the named file (a .BRD file, the standard board) into the open
// board and its board-list entry; the current board index stays. False, with nothing
// changed, when the file is missing or its record is damaged.
[[nodiscard]] bool readBoardFile(Session& s, const std::string& fileName);

// What opening a stored board came to.
struct BoardOpening {
    bool opened = false;
    std::vector<std::string> message;  // why not, in message-box lines; empty when opened

    explicit operator bool() const { return opened; }
};

// Opens board `index` of the world from the board store: current board index, open board
// and board-list entry. Not opened, with nothing changed, when there is no such board, its
// store file cannot be read or its record is damaged. The caller stores the board it leaves
// first and shows the message.
BoardOpening openStoredBoard(Session& s, int index);

}  // namespace world
