// Block select, copy, cut and paste on the open board. V starts a selection at the cursor and
// the arrows grow it, highlighted; in it C copies, X cuts (leaving empty tiles), Del clears and
// Esc leaves. Ctrl+V pastes the block last copied, its top-left corner at the cursor, on any
// board of any world opened in the same run.
#pragma once

#include <string>

#include "platform/machine.h"
#include "world/session/block_clipboard.h"
#include "world/session/session.h"

namespace shell {

enum class BlockAction { LEFT, COPIED, CUT, CLEARED };

struct BlockSelection {
    BlockAction action = BlockAction::LEFT;
    world::BlockArea area;
};

// The selection from the cursor: copies into `clipboard` (C, X) and changes the board (X, Del)
// as the key says. The cursor ends where the arrows (or the mouse) left it; the caller redraws
// the board. `dragged`: the mouse press whose drag goes on here (a Shift+drag), or 0.
BlockSelection selectBlock(platform::Machine& m, world::Session& s, world::Block& clipboard,
                           unsigned dragged = 0);

// Pastes the clipboard at the cursor. A paste that would cover the player's tile or pass 151
// stats changes nothing and says so in a message box. False when it did not paste.
[[nodiscard]] bool pasteClipboard(platform::Machine& m, world::Session& s,
                                  const world::Block& clipboard);

// What a paste of the block at (x, y) leaves out past the board's edges, for the status line
// ("Pasted 12 x 5: 3 columns left out"); empty when the whole block goes in.
std::string pastedPastTheEdge(const world::Block& block, int x, int y);

}  // namespace shell
