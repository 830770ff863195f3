#include "shell/board_mouse.h"

#include <algorithm>

#include "board_view/renderer.h"
#include "board_view/sidebar.h"
#include "shell/drawing.h"
#include "tools/board_edits/plot.h"

namespace shell {

using namespace world;
using platform::Mouse;
using platform::MouseAction;
using platform::MouseButton;

namespace {

bool onBoard(const Mouse& mouse) {
    return mouse.col <= BOARD_WIDTH;
}

// The cursor to the clicked cell; its old cell loses the highlight, as Home and End do.
void moveCursorTo(CommandCall& c, int x, int y) {
    EditorState& e = c.s.editor;
    board_view::drawTile(c.m, c.s, e.x, e.y);
    e.x = std::clamp(x, 1, BOARD_WIDTH);
    e.y = std::clamp(y, 1, BOARD_HEIGHT);
}

void pressOnBoard(CommandCall& c) {
    moveCursorTo(c, c.key.mouse.col, c.key.mouse.row);
    c.loop.mousePlots = true;
}

// Plots every cell of the line from the cursor to the mouse, the cursor going along: the first
// drag of a press plots the press's cell too, a later one the cell it left again (plotted as it
// is, drawn, so nothing is toggled).
void dragOnBoard(CommandCall& c) {
    EditorState& e = c.s.editor;
    const platform::CellStep to{std::clamp(c.key.mouse.col, 1, BOARD_WIDTH),
                                std::clamp(c.key.mouse.row, 1, BOARD_HEIGHT)};
    for (const platform::CellStep& cell : platform::cellsBetween({e.x, e.y}, to)) {
        e.x = cell.col;
        e.y = cell.row;
        tools::plot(c.s, true);
        board_view::drawAroundCursor(c.m, c.s);
    }
}

void release(CommandCall& c) {
    c.loop.mousePlots = false;
}

void grabAt(CommandCall& c) {
    moveCursorTo(c, c.key.mouse.col, c.key.mouse.row);
    grab(c.s);
}

void choosePattern(CommandCall& c) {
    if (const std::optional<int> pattern = board_view::sidebarTargetAt(c.key.mouse.pos()).pattern)
        c.s.editor.pattern = *pattern;
}

using enum Changes;
using enum Redraw;

// The press ends any step before it and the release the drag's own, so that a drag is one step
// of its own, however it is joined by draw mode's plots and the moves before and after it.
constexpr Command PRESS_ON_BOARD{{}, pressOnBoard, NOTHING, AROUND_CURSOR};
constexpr Command DRAG_ON_BOARD{{}, dragOnBoard, BOARD, AROUND_CURSOR, "Draw", true};
constexpr Command RELEASE{{}, release, NOTHING, AROUND_CURSOR};
constexpr Command GRAB_AT{{}, grabAt, NOTHING, AROUND_CURSOR};
constexpr Command CHOOSE_PATTERN{{}, choosePattern, NOTHING, AROUND_CURSOR};

// Runs the command of a key, as if it had been pressed.
void runKeyCommand(CommandCall& c, platform::Key key) {
    c.key = key;
    if (const Command* command = findCommand(key)) runCommand(c, *command);
}

void pressOnSidebar(CommandCall& c) {
    const board_view::SidebarTarget target = board_view::sidebarTargetAt(c.key.mouse.pos());
    if (target.pattern) runCommand(c, CHOOSE_PATTERN);
    if (target.key) runKeyCommand(c, *target.key);
}

}  // namespace

void runMouseCommand(CommandCall& c) {
    const Mouse mouse = c.key.mouse;
    if (!c.loop.gestures.takes(mouse)) return;
    switch (mouse.action) {
        case MouseAction::NONE: return;
        case MouseAction::WHEEL_UP: runKeyCommand(c, platform::charKey('P')); return;
        case MouseAction::WHEEL_DOWN: runKeyCommand(c, platform::charKey('p')); return;
        case MouseAction::DRAG:
            if (c.loop.mousePlots && mouse.button == MouseButton::LEFT)
                runCommand(c, DRAG_ON_BOARD);
            return;
        case MouseAction::RELEASE:
            if (c.loop.mousePlots && mouse.button == MouseButton::LEFT) runCommand(c, RELEASE);
            return;
        case MouseAction::PRESS: break;
    }
    c.loop.mousePlots = false;  // a press of another button, or a new one, ends the drag
    if (!onBoard(mouse)) {
        if (mouse.button == MouseButton::LEFT) pressOnSidebar(c);
        return;
    }
    if (mouse.button == MouseButton::RIGHT) {
        runCommand(c, GRAB_AT);
    } else if (mouse.button == MouseButton::LEFT) {
        if (mouse.shift) {
            // The block starts at the cell; V's command, given the press, lets its drag go on
            // in block mode.
            moveCursorTo(c, mouse.col, mouse.row);
            runCommand(c, *findCommand(platform::charKey('V')));
        } else if (mouse.doubleClick)
            runKeyCommand(c, platform::charKey(platform::KEY_ENTER));
        else
            runCommand(c, PRESS_ON_BOARD);
    }
}

}  // namespace shell
