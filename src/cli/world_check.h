// The world check: what makes a world break or misbehave in the game, found without running
// it. Boards are read with the editor's reader and program lines judged by its colouring.
#pragma once

#include <vector>

#include "cli/findings.h"
#include "cli/world_input.h"

namespace cli {

// The game keeps a board in a buffer of this many bytes: a record whose data (the bytes after
// its size word) is longer does not load.
constexpr int GAME_BOARD_LIMIT = 20000;

// Every finding, board by board in board order, then the boards that cannot be reached:
// errors
// - "unread-part": part of the file is not read (cut short, too many boards, bytes after them);
// - "damaged-board", "too-many-stats": a board record that does not decode;
// - "starting-board-missing": the header's starting board is not in the world;
// - "exit-to-missing-board", "passage-to-missing-board": they lead to no board of the world;
// - "board-too-large": over the game's 20000 bytes;
// - "stat-off-board": a stat outside the 60 × 25 tiles (other than (0, 0), the board edge
//   some worlds hide objects on);
// - "stats-on-one-tile": a stat on the tile of an earlier one;
// - "no-player": a board without stats, or whose stat 1 stands on no player tile;
// - "bound-to-missing-program": a stat bound to a stat that is not there or has no program;
// warnings
// - "line-not-understood": a program line the colouring marks as not understood;
// - "unreachable-board": no exit or passage leads there from the starting board (the title
//   screen, board 0, is never counted: the game shows it without one).
std::vector<Finding> checkWorld(const WorldInput& input);

}  // namespace cli
