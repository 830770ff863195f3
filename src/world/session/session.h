// The one long-lived editing session: owned by the shell, passed by reference to
// every command and dialog for the duration of a call.
#pragma once

#include "font/glyphs/font.h"
#include "world/session/board_store.h"
#include "world/session/editor_state.h"

namespace world {

struct Session {
    World world;
    Board board;
    EditorState editor;
    BoardStore store;
    font::Font standardFont{};
};

}  // namespace world
