// The board renderer: tiles to screen cells on the work page, the nine buffer slots
// in the sidebar, and the blinking cursor. The clean page keeps the board and sidebar
// as last drawn, so the cursor and dialog remains go with one page copy.
#pragma once

#include "board_view/tile_cells/tile_cells.h"
#include "platform/machine.h"
#include "world/session/session.h"

namespace board_view {

// The character and attribute the board tile at (x, y) is drawn with, in the session's
// display characters.
platform::Cell tileCell(const world::Session& s, int x, int y);

// Redraws the tiles of the rectangle (clamped to the board) over a copy of the clean page,
// then makes the result the clean page.
void drawRegion(platform::Machine& m, const world::Session& s, int top, int left, int bottom,
                int right);
// Draws the nine buffer slots in the sidebar (row 24, columns 69..77) over the work page as
// it stands, then makes the result the clean page.
void drawBufferSlots(platform::Machine& m, const world::Session& s);
void drawWholeBoard(platform::Machine& m, const world::Session& s);
void drawTile(platform::Machine& m, const world::Session& s, int x, int y);
// The frame's redraw: the 3 × 3 block of tiles around the cursor.
void drawAroundCursor(platform::Machine& m, const world::Session& s);

// Highlights the cursor's cell on the work page, or nothing in the off quarter second.
void drawCursor(platform::Machine& m, const world::Session& s);
// Makes the work page visible.
void showPage(platform::Machine& m);

}  // namespace board_view
