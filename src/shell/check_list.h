// F8: the world check on the world being edited (the open board as it is now, the other boards
// as the store holds them), its findings in a scrolling list; Enter goes to the one chosen.
#pragma once

#include <optional>
#include <vector>

#include "music/music_tester.h"
#include "platform/machine.h"
#include "world/session/session.h"
#include "world_check/world_check.h"

namespace shell {

// The world as the check takes it: the open board from the session, the others from the store.
world_check::WorldToCheck worldOfSession(const world::Session& s);

// Checks the world and lists the findings: the one chosen with Enter, nothing after Esc (or
// when the check finds nothing, which a message box says).
std::optional<world_check::Finding> chooseFinding(platform::Machine& m, const world::Session& s);

// Opens the finding's board as B does (the open board stored first). False when it cannot be
// opened (the user is told) or the finding names no board.
[[nodiscard]] bool openFindingBoard(platform::Machine& m, world::Session& s,
                                    const world_check::Finding& finding);

// On the finding's board: the cursor on its stat and, for a program line, the program editor
// on that line (its music tests keeping `music`). True when a program was opened.
bool openFindingStat(platform::Machine& m, world::Session& s, const world_check::Finding& finding,
                     music::MusicTesterState& music);

}  // namespace shell
