// The "Are you sure? (Y/N)" prompt asked before quitting, a new world and clearing a board.
#pragma once

#include <string_view>

#include "platform/machine.h"

namespace shell {

// Asks and waits for an answer: true for Y, Space or Enter, false for N or Esc; other keys
// are ignored. The prompt stays on the work page until the next frame redraws.
[[nodiscard]] bool confirm(platform::Machine& m);
// The same box and keys for another yes-or-no question (dialogs/question_box.h).
[[nodiscard]] bool confirm(platform::Machine& m, std::string_view question);

}  // namespace shell
