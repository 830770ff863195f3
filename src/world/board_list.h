// The board list: choosing a board to switch to, to add, or to name in a dialog field.
#pragma once

#include <string>

#include "platform/machine.h"
#include "world/session/session.h"

namespace world {

enum class BoardListMode {
    PLAIN = 0,     // the boards only
    WITH_ADD = 1,  // an "(Add board)" line after the last board while fewer than 101
    NO_BOARD = 2,  // board 0 shown as "(No board)": 0 means no exit
};

constexpr int BOARD_LIST_CANCELLED = -1;
constexpr int BOARD_LIST_ADD = -2;

// The chosen board index, BOARD_LIST_CANCELLED for Esc, or BOARD_LIST_ADD for the add line.
int selectBoard(platform::Machine& m, const World& world, int current, BoardListMode mode);

// The title of board `index` in the board list; empty for an index that names no board (an
// exit or a starting board of a damaged world).
std::string boardTitle(const World& world, int index);

// The "B" command: stores the current board, lets the user pick one and opens it (or adds
// one). The caller redraws the board.
void switchBoard(platform::Machine& m, Session& s);
// Appends a board (a copy of the standard board when one is configured and readable, else a
// cleared board), makes it current and stores it. Does nothing at 201 boards.
void addBoard(platform::Machine& m, Session& s);

}  // namespace world
