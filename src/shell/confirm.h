// The "Are you sure? (Y/N)" prompt asked before quitting, a new world and clearing a board.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace shell {

// Asks and waits for an answer: true for Y, Space or Enter, false for N or Esc; other keys
// are ignored. The prompt stays on the work page until the next frame redraws.
bool confirm(platform::Machine& m);
// The same box and keys for another yes-or-no question of at most 28 characters.
bool confirm(platform::Machine& m, std::string_view question);
// The same colours and keys for a question of several lines (each at most 54 characters),
// in a box as wide as they need, from row 12 down.
bool confirm(platform::Machine& m, const std::vector<std::string>& lines);

}  // namespace shell
