/*
 * Works on the open board's parallel arrays of element, colour and stat index, which share one
 * cell number from tileIndex. Replace-all changes tiles through the plot tool by moving the cursor
 * from match to match, while the colour clean-up writes the colour array directly. The marking
 * views write to the work page and leave the board itself alone.
 */
#include "shell/drawing.h"

#include "board_view/renderer.h"
#include "dialogs/modal_loop.h"
#include "tools/board_edits/plot.h"

namespace shell {

using namespace world;

namespace {

uint8_t ownColour(const Session& s, int x, int y) {
    const int cell = tileIndex(x, y);
    return isText(s.board.element[cell]) ? board_view::tileCell(s, x, y).attr
                                         : s.board.colour[cell];
}

// Shows "!" in the tile's own colour on every tile that passes the test and waits for a key.
// A text tile's colour byte is its character, so text keeps the colour it is drawn in.
template <typename Test>
void markTiles(platform::Machine& m, const Session& s, Test test) {
    // Tile coordinates count from 1 and serve directly as screen positions: tile (x, y) is at row
    // y, column x.
    for (int y = 1; y <= BOARD_HEIGHT; ++y)
        for (int x = 1; x <= BOARD_WIDTH; ++x)
            if (test(tileIndex(x, y)))
                m.cell(platform::WORK_PAGE, {y, x}) = {'!', ownColour(s, x, y)};
    board_view::showPage(m);
    dialogs::waitForAnyKey(m);  // any key or a click ends the marks
}

}  // namespace

void grab(Session& s) {
    EditorState& e = s.editor;
    if (e.pattern < FIRST_SLOT_PATTERN) return;
    // Slots count from 1: pattern 7 fills slot 1 and pattern 15 fills slot 9.
    BufferSlot& slot = e.slots[e.pattern - FIRST_SLOT_PATTERN + 1];
    const int cell = tileIndex(e.x, e.y);
    slot.element = s.board.element[cell];
    slot.colour = s.board.colour[cell];
    const int index = s.board.statIndex[cell];
    // Index 0 stands for no stat, and the slot's stat is then cleared, so that one from an earlier
    // grab does not stay with the new element.
    slot.stat = index != 0 ? s.board.stats[index] : std::nullopt;
}

void replaceAll(Session& s) {
    const int home = tileIndex(s.editor.x, s.editor.y);
    if (s.board.statIndex[home] == PLAYER_SLOT) return;
    const int homeX = s.editor.x;
    const int homeY = s.editor.y;
    // Copied before the loop, because plotting on the home tile changes the very values the other
    // tiles are compared with.
    const uint8_t element = s.board.element[home];
    const uint8_t colour = s.board.colour[home];
    for (int y = 1; y <= BOARD_HEIGHT; ++y) {
        for (int x = 1; x <= BOARD_WIDTH; ++x) {
            const int cell = tileIndex(x, y);
            if (s.board.element[cell] != element || s.board.colour[cell] != colour) continue;
            s.editor.x = x;
            s.editor.y = y;
            tools::plot(s, true);
        }
    }
    s.editor.x = homeX;
    s.editor.y = homeY;
}

void colourCleanUp(Session& s) {
    for (int cell = 1; cell <= BOARD_CELLS; ++cell) {
        uint8_t& colour = s.board.colour[cell];
        // A Solid wall in colour 79 ends as 15, its foreground alone; from 128 up the blink bit is
        // set and the colour is kept.
        if (s.board.element[cell] == EMPTY)
            colour = 0;
        else if (s.board.element[cell] == SOLID_WALL && colour < 128)
            colour = colour % 16;
    }
}

void markFakeWalls(platform::Machine& m, const Session& s) {
    markTiles(m, s, [&](int cell) { return s.board.element[cell] == FAKE_WALL; });
}

void markStats(platform::Machine& m, const Session& s) {
    board_view::drawTile(m, s, s.editor.x, s.editor.y);
    markTiles(m, s, [&](int cell) { return s.board.statIndex[cell] != 0; });
}

int nextPattern(int pattern) {
    ++pattern;
    // From 5 the step lands on 6 and goes on to 7; from 15 it wraps to 0.
    if (pattern == 6) pattern = FIRST_SLOT_PATTERN;
    return pattern > LAST_PATTERN ? 0 : pattern;
}

int previousPattern(int pattern) {
    --pattern;
    if (pattern == 6) pattern = 5;
    return pattern < 0 ? LAST_PATTERN : pattern;
}

}  // namespace shell
