// The board info dialog (A): the open board's title, its settings and its four exits.
#pragma once

#include <array>
#include <string>

#include "platform/machine.h"
#include "world/format/model.h"
#include "world/session/session.h"

namespace tools {

constexpr int EXIT_COUNT = 4;  // north, south, west, east

enum class BoardInfoEnd {
    CLOSED,       // Esc
    EXIT_CHOSEN,  // the board list was used for an exit: open the dialog again
};

// The dialog's nine rows over `title` and `settings`, every change taking effect at once.
// `exitTitles` are the titles of the boards the exits name (shown for nonzero exits); `world`
// gives the board list from which an exit is chosen. The pointer starts on the title row.
BoardInfoEnd boardInfoDialog(platform::Machine& m, const world::World& world, std::string& title,
                             world::BoardSettings& settings,
                             const platform::IntIndexed<std::string, EXIT_COUNT>& exitTitles);

// The A command: the dialog on the open board, opened again with the exit titles looked up
// afresh for as long as an exit is chosen. The title edited is the board list's own. The
// caller redraws the board.
void boardInfoCommand(platform::Machine& m, world::Session& s);

}  // namespace tools
