// The one long-lived editing session: owned by the shell, passed by reference to
// every command and dialog for the duration of a call.
#pragma once

#include "font/glyphs/font.h"
#include "platform/known_files.h"
#include "world/session/board_store.h"
#include "world/session/editor_state.h"
#include "world/session/unfinished_edit.h"

namespace world {

struct Session {
    World world;
    Board board;
    EditorState editor;
    BoardStore store;
    font::Font standardFont{};
    // What this run wrote and where the open world came from: the files it may replace
    // without asking.
    platform::KnownFiles files;
    UnfinishedEdits unfinished;  // the open dialogs' edits not yet put into the above
};

}  // namespace world
