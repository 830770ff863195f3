#include "shell/command_table.h"

#include <string>

#include "board_view/renderer.h"
#include "dialogs/file_selector.h"
#include "dialogs/pickers.h"
#include "font/font_editor.h"
#include "program_editor/help_viewer.h"
#include "program_editor/object_library.h"
#include "shell/block_mode.h"
#include "shell/check_list.h"
#include "shell/config.h"
#include "shell/confirm.h"
#include "shell/drawing.h"
#include "shell/info_screen.h"
#include "shell/test_run.h"
#include "tools/board_edits/flood_fill.h"
#include "tools/board_edits/plot.h"
#include "tools/board_info.h"
#include "tools/fade_tool.h"
#include "tools/palettes.h"
#include "tools/stat_editor.h"
#include "tools/text_entry.h"
#include "tools/world_info.h"
#include "world/board_list.h"
#include "world/board_transport.h"
#include "world/file_kinds.h"
#include "world/save_dialog.h"
#include "world/untitled_name.h"
#include "world/world_font.h"
#include "world/world_map_screen.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace shell {

using namespace world;
using platform::KEY_CTRL_C;
using platform::KEY_CTRL_V;
using platform::KEY_CTRL_Y;
using platform::KEY_CTRL_Z;
using platform::KEY_ENTER;
using platform::KEY_ESC;
using platform::KEY_TAB;
namespace scan = platform::scan;

namespace {

// The title is kept in the world's board list, apart from the open board's data, so the history is
// handed both. The reference is looked up anew at each use because a command may change the
// current board.
std::string& openTitle(Session& s) {
    return s.world.boards[s.world.currentBoard].title;
}

// --- The commands, each as the table calls it.

// Steps the cursor one cell at a time to the target, plotting in draw mode and redrawing
// the block around it at every cell, the first included.
void jump(CommandCall& c, int dx, int dy) {
    EditorState& e = c.s.editor;
    const int targetX = std::clamp(e.x + dx, 1, BOARD_WIDTH);
    const int targetY = std::clamp(e.y + dy, 1, BOARD_HEIGHT);
    for (;;) {
        if (e.drawMode) tools::plot(c.s, true);
        board_view::drawAroundCursor(c.m, c.s);
        if (e.x == targetX && e.y == targetY) break;
        e.x += (targetX > e.x) - (targetX < e.x);
        e.y += (targetY > e.y) - (targetY < e.y);
    }
}
void jumpUp(CommandCall& c) {
    jump(c, 0, -5);
}
void jumpDown(CommandCall& c) {
    jump(c, 0, 5);
}
void jumpLeft(CommandCall& c) {
    jump(c, -10, 0);
}
void jumpRight(CommandCall& c) {
    jump(c, 10, 0);
}

// With Shift held the cell is plotted before the cursor leaves it. The frame clamps the cursor.
void move(CommandCall& c, int dx, int dy) {
    if (c.key.shift) tools::plot(c.s, true);
    c.s.editor.x += dx;
    c.s.editor.y += dy;
}
void moveUp(CommandCall& c) {
    move(c, 0, -1);
}
void moveDown(CommandCall& c) {
    move(c, 0, 1);
}
void moveLeft(CommandCall& c) {
    move(c, -1, 0);
}
void moveRight(CommandCall& c) {
    move(c, 1, 0);
}

void goTo(CommandCall& c, int x, int y) {
    board_view::drawTile(c.m, c.s, c.s.editor.x, c.s.editor.y);
    c.s.editor.x = x;
    c.s.editor.y = y;
}
void goHome(CommandCall& c) {
    goTo(c, 1, 1);
}
void goToEnd(CommandCall& c) {
    goTo(c, BOARD_WIDTH, BOARD_HEIGHT);
}

// A text tile's character, or the tile's stat; then the grab when the option asks for it.
void editTile(CommandCall& c) {
    tools::editTile(c.m, c.s, c.loop.musicTester);
    if (c.s.editor.settings.enterGrabs) grab(c.s);
}

void itemPalette(CommandCall& c) {
    tools::itemPaletteCommand(c.m, c.s, c.loop.musicTester);
}
void creaturePalette(CommandCall& c) {
    tools::creaturePaletteCommand(c.m, c.s, c.loop.musicTester);
}
void terrainPalette(CommandCall& c) {
    tools::terrainPaletteCommand(c.m, c.s, c.loop.musicTester);
}
// The font editor reopens on the character and offers the file name its last call left. Its
// edits are unsaved changes of the world, kept in the recovery copy, until the world's font
// program holds them.
void editWorkingFont(CommandCall& c) {
    EditorState& e = c.s.editor;
    const font::Font before = e.workingFont;
    font::editFont(c.m, e.workingFont, c.loop.fontEditor.code, c.loop.fontEditor.fileName,
                   c.s.standardFont, e.compatibilityMode, c.s.files);
    noteFontProgramContents(c.s);
    if (e.workingFont != before && fontHasUnsavedChanges(c.s)) c.loop.recovery.noteChange();
}

void showHelpScreen(CommandCall& c) {
    program_editor::helpCommand(c.m, c.s);
}
void placeLibraryObject(CommandCall& c) {
    program_editor::libraryCommand(c.m, c.s);
}

void showBoardInfo(CommandCall& c) {
    tools::boardInfoCommand(c.m, c.s);
}
void showWorldInfo(CommandCall& c) {
    tools::worldInfoCommand(c.m, c.s);
}

void grabTile(CommandCall& c) {
    grab(c.s);
}
void plotPattern(CommandCall& c) {
    tools::plot(c.s, c.s.editor.drawMode);
}
void showInfo(CommandCall& c) {
    infoScreen(c.m, c.s);
}

// The picked colour also recolours a buffer-slot pattern, unless the slot holds text,
// whose colour byte is its character.
void pickCurrentColour(CommandCall& c) {
    EditorState& e = c.s.editor;
    e.colour = dialogs::pickColour(c.m, e.colour);
    if (e.pattern < FIRST_SLOT_PATTERN) return;
    BufferSlot& slot = e.slots[e.pattern - FIRST_SLOT_PATTERN + 1];
    if (!isText(slot.element)) slot.colour = e.colour;
}

void quit(CommandCall& c) {
    c.quit = confirm(c.m);
}
void toggleDrawMode(CommandCall& c) {
    c.s.editor.drawMode = !c.s.editor.drawMode;
}
void toggleDefaultColours(CommandCall& c) {
    c.s.editor.defaultColours = !c.s.editor.defaultColours;
}
void choosePatternAfter(CommandCall& c) {
    c.s.editor.pattern = nextPattern(c.s.editor.pattern);
}
void choosePatternBefore(CommandCall& c) {
    c.s.editor.pattern = previousPattern(c.s.editor.pattern);
}
void chooseBufferSlot(CommandCall& c) {
    // Relies on the table binding only the keys "1" to "9" to this function. The key "3", for
    // example, gives FIRST_SLOT_PATTERN + 2.
    c.s.editor.pattern = FIRST_SLOT_PATTERN - 1 + (c.key.ch - '0');
}

void typeText(CommandCall& c) {
    tools::enterText(c.m, c.s);
}
void fadeMarkedRectangle(CommandCall& c) {
    tools::fadeRectangle(c.m, c.s, c.loop.random);
}
void floodFillCursorRegion(CommandCall& c) {
    tools::floodFill(c.s);
}
void fadeCursorRegion(CommandCall& c) {
    tools::fadeRegion(c.m, c.s, c.loop.random);
}

void listBoards(CommandCall& c) {
    switchBoard(c.m, c.s);
}

void showWorldMap(CommandCall& c) {
    worldMapCommand(c.m, c.s);
}

// The world left keeps a copy of its changes not saved, up to date, for when it is opened again.
void loadChosenWorld(CommandCall& c) {
    const std::string name = dialogs::selectFileName(c.m, world::WORLD_FILES);
    if (name.empty()) return;
    c.loop.recovery.catchUp();
    c.worldReplaced = loadWorld(c.m, c.s, name);
    c.openedFileName = name;
}

// A new world starts a store of its own: the old world's boards are never read again.
void startNewWorld(CommandCall& c) {
    if (!confirm(c.m)) return;
    c.loop.recovery.catchUp();
    newWorld(c.s.world, c.s.board);
    c.s.world.fileName = untitledFileName();
    c.s.files.noteWorldRead(std::string());
    c.s.store.discardStore();
    (void)storeCurrentBoard(c.m, c.s);  // a failure has been reported; the board stays open
    c.worldReplaced = true;
}

void clearOpenBoard(CommandCall& c) {
    if (confirm(c.m)) clearBoard(c.s.world, c.s.board);
}

void redrawOnly(CommandCall&) {}
void save(CommandCall& c) {
    c.saved = saveWorldAs(c.m, c.s);
}
void configure(CommandCall& c) {
    configDialog(c.m, c.s);
}
void cleanUpColours(CommandCall& c) {
    colourCleanUp(c.s);
}
void showFakeWalls(CommandCall& c) {
    markFakeWalls(c.m, c.s);
}
void showStats(CommandCall& c) {
    markStats(c.m, c.s);
}
void transport(CommandCall& c) {
    transportDialog(c.m, c.s);
}
void replaceEqualTiles(CommandCall& c) {
    replaceAll(c.s);
}
// Ends the program once the hand-off files are written; returns only when one could not be.
void testRun(CommandCall& c) {
    startTestRun(c.m, c.s, c.loop);
}

// Undo and redo leave draw mode, which would otherwise plot again at once where the cursor is.
void undoOrRedo(CommandCall& c, bool undo) {
    UndoHistory& history = c.loop.undo;
    const std::optional<const char*> step =
        undo ? history.undo(c.s.board, openTitle(c.s)) : history.redo(c.s.board, openTitle(c.s));
    std::string status;
    if (step) {
        c.s.editor.drawMode = false;
        c.loop.recovery.noteChange();
        status = std::string(undo ? "Undo: " : "Redo: ") + *step;
    } else {
        status = undo ? "Nothing to undo" : "Nothing to redo";
    }
    board_view::showStatus(c.loop.status, status, c.m.clock());
}
void undoStep(CommandCall& c) {
    undoOrRedo(c, true);
}
void redoStep(CommandCall& c) {
    undoOrRedo(c, false);
}

// A Shift+drag on the board opens it too, and its drag goes on there.
void selectBlockAtCursor(CommandCall& c) {
    const unsigned dragged = c.key.isMouse() ? c.key.mouse.press : 0;
    const BlockSelection selection = selectBlock(c.m, c.s, c.loop.clipboard, dragged);
    const std::string size =
        std::to_string(selection.area.width) + " x " + std::to_string(selection.area.height);
    switch (selection.action) {
        case BlockAction::LEFT: break;
        case BlockAction::COPIED:
            board_view::showStatus(c.loop.status, "Copied " + size, c.m.clock());
            break;
        case BlockAction::CUT:
            board_view::showStatus(c.loop.status, "Cut " + size, c.m.clock());
            break;
        case BlockAction::CLEARED: c.stepName = "Clear block"; break;
    }
}

// The board opened for a finding is followed before its program is edited, so that the edit
// becomes a step of that board's history.
void checkWorld(CommandCall& c) {
    const std::optional<world_check::Finding> finding = chooseFinding(c.m, c.s);
    if (!finding) return;
    const int boardBefore = c.s.world.currentBoard;
    if (!openFindingBoard(c.m, c.s, *finding)) return;
    if (c.s.world.currentBoard != boardBefore) followBoardSwitch(c);
    if (openFindingStat(c.m, c.s, *finding, c.loop.musicTester)) c.stepName = "Program";
}
void pasteBlockAtCursor(CommandCall& c) {
    const Block& block = c.loop.clipboard;
    if (block.empty()) {
        board_view::showStatus(c.loop.status, "Nothing to paste", c.m.clock());
    } else if (pasteClipboard(c.m, c.s, block)) {
        const std::string leftOut = pastedPastTheEdge(block, c.s.editor.x, c.s.editor.y);
        if (!leftOut.empty()) board_view::showStatus(c.loop.status, leftOut, c.m.clock());
    }
}

using enum Changes;
using enum Redraw;

constexpr Command COMMANDS[] = {
    {exactly(KEY_ENTER), editTile, BOARD, WHOLE_BOARD, "Tile edit"},
    {letter('G'), grabTile, NOTHING, AROUND_CURSOR},
    {exactly(' '), plotPattern, BOARD, AROUND_CURSOR, "Plot"},
    {extended(scan::ALT_UP), jumpUp, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::ALT_DOWN), jumpDown, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::ALT_LEFT), jumpLeft, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::ALT_RIGHT), jumpRight, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::UP), moveUp, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::DOWN), moveDown, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::LEFT), moveLeft, BOARD, AROUND_CURSOR, "Draw", true},
    {extended(scan::RIGHT), moveRight, BOARD, AROUND_CURSOR, "Draw", true},
    {letter('I'), showInfo, NOTHING, AROUND_CURSOR},
    {letter('C'), pickCurrentColour, NOTHING, AROUND_CURSOR},
    {exactly(KEY_ESC), quit, NOTHING, AROUND_CURSOR},
    {letter('Q'), quit, NOTHING, AROUND_CURSOR},
    {exactly(KEY_TAB), toggleDrawMode, NOTHING, AROUND_CURSOR},
    {letter('D'), toggleDefaultColours, NOTHING, AROUND_CURSOR},
    {exactly('p'), choosePatternAfter, NOTHING, AROUND_CURSOR},
    {exactly('P'), choosePatternBefore, NOTHING, AROUND_CURSOR},
    {extended(scan::HOME), goHome, NOTHING, AROUND_CURSOR, nullptr, true},
    {extended(scan::END), goToEnd, NOTHING, AROUND_CURSOR, nullptr, true},
    {extended(scan::F4), typeText, BOARD, AROUND_CURSOR, "Text"},
    {letter('F'), fadeMarkedRectangle, BOARD, WHOLE_BOARD, "Fade"},
    {letter('B'), listBoards, WORLD, WHOLE_BOARD},
    {letter('L'), loadChosenWorld, WORLD, WHOLE_BOARD},
    {letter('X'), floodFillCursorRegion, BOARD, WHOLE_BOARD, "Fill"},
    {letter('N'), startNewWorld, WORLD, WHOLE_BOARD},
    {letter('Z'), clearOpenBoard, BOARD, WHOLE_BOARD, "Clear board"},
    {exactly('~'), redrawOnly, NOTHING, WHOLE_BOARD},
    {exactly('`'), redrawOnly, NOTHING, WHOLE_BOARD},
    {letter('S'), save, WORLD, WHOLE_BOARD},
    {letter('O'), configure, NOTHING, AROUND_CURSOR},
    {letter('M'), cleanUpColours, BOARD, WHOLE_BOARD, "Clean-up"},
    {extended(scan::ALT_T), testRun, NOTHING, AROUND_CURSOR},
    {exactly('1'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('2'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('3'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('4'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('5'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('6'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('7'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('8'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {exactly('9'), chooseBufferSlot, NOTHING, AROUND_CURSOR},
    {extended(scan::F9), showFakeWalls, NOTHING, WHOLE_BOARD},
    {extended(scan::F10), showStats, NOTHING, WHOLE_BOARD},
    {extended(scan::F1), itemPalette, BOARD, WHOLE_BOARD, "Item"},
    {extended(scan::F2), creaturePalette, BOARD, WHOLE_BOARD, "Creature"},
    {extended(scan::F3), terrainPalette, BOARD, WHOLE_BOARD, "Terrain"},
    {letter('H'), showHelpScreen, NOTHING, WHOLE_BOARD},
    {letter('A'), showBoardInfo, BOARD, WHOLE_BOARD, "Board info"},
    {letter('W'), showWorldInfo, WORLD, WHOLE_BOARD},
    // Importing replaces the open board alone; exporting changes nothing of it.
    {letter('T'), transport, BOARD, WHOLE_BOARD, "Import"},
    {extended(scan::ALT_C), editWorkingFont, NOTHING, WHOLE_BOARD},
    {extended(scan::F5), placeLibraryObject, BOARD, WHOLE_BOARD, "Library"},
    {exactly(KEY_CTRL_C), replaceEqualTiles, BOARD, WHOLE_BOARD, "Replace"},
    {extended(scan::ALT_X), fadeCursorRegion, BOARD, WHOLE_BOARD, "Fade"},
    // Beyond the keys of the original key map: undo, redo and blocks.
    {exactly(KEY_CTRL_Z), undoStep, HISTORY, WHOLE_BOARD},
    {exactly(KEY_CTRL_Y), redoStep, HISTORY, WHOLE_BOARD},
    {letter('V'), selectBlockAtCursor, BOARD, WHOLE_BOARD, "Cut"},
    {exactly(KEY_CTRL_V), pasteBlockAtCursor, BOARD, WHOLE_BOARD, "Paste"},
    // The world check, which may open another board and a program there.
    {extended(scan::F8), checkWorld, WORLD, WHOLE_BOARD},
    // The world map, which opens the chosen board as B does.
    {extended(scan::ALT_M), showWorldMap, WORLD, WHOLE_BOARD},
};

}  // namespace

std::span<const Command> commandTable() {
    // The span refers to a constant array that lasts for the whole run, so callers may keep it.
    return COMMANDS;
}

}  // namespace shell
