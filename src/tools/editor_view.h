// The editor's own drawing, handed to the board tools by the shell: the tools draw the board
// and plot only through it, so that one renderer and one plot serve every screen, and tools/
// needs nothing above it.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace tools {

struct EditorView {
    using Draw = void (*)(platform::Machine& m, const world::Session& s);

    Draw drawAroundCursor;  // the 3 × 3 tiles around the cursor, as every frame redraws them
    Draw drawWholeBoard;
    void (*drawTile)(platform::Machine& m, const world::Session& s, int x, int y);
    Draw drawSidebar;                        // the main loop's sidebar
    Draw drawCursor;                         // the blinking cursor, on the work page
    void (*showPage)(platform::Machine& m);  // makes the work page visible
    // The current pattern on the tile under the cursor; the player's tile and the 151-stat
    // limit are kept.
    void (*plot)(world::Session& s, bool drawMode);
};

}  // namespace tools
