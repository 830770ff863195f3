#include "shell/main_loop.h"

#include <algorithm>

#include "dialogs/file_selector.h"
#include "dialogs/pickers.h"
#include "shell/config.h"
#include "shell/confirm.h"
#include "shell/drawing.h"
#include "shell/info_screen.h"
#include "shell/renderer.h"
#include "shell/sidebar.h"
#include "world/board_list.h"
#include "world/board_transport.h"
#include "world/format/world_header.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace shell {

using namespace world;
using platform::Key;
namespace scan = platform::scan;

namespace {

void redrawAroundCursor(platform::Machine& m, const Session& s) {
    drawRegion(m, s, s.editor.y - 1, s.editor.x - 1, s.editor.y + 1, s.editor.x + 1);
}

void clampCursor(EditorState& e) {
    e.x = std::clamp(e.x, 1, BOARD_WIDTH);
    e.y = std::clamp(e.y, 1, BOARD_HEIGHT);
}

// Steps the cursor one cell at a time to the target, plotting in draw mode and redrawing
// the block around it at every cell, the first included.
void jump(platform::Machine& m, Session& s, int dx, int dy) {
    EditorState& e = s.editor;
    const int targetX = std::clamp(e.x + dx, 1, BOARD_WIDTH);
    const int targetY = std::clamp(e.y + dy, 1, BOARD_HEIGHT);
    for (;;) {
        if (e.drawMode) plot(s, true);
        redrawAroundCursor(m, s);
        if (e.x == targetX && e.y == targetY) break;
        e.x += (targetX > e.x) - (targetX < e.x);
        e.y += (targetY > e.y) - (targetY < e.y);
    }
}

void moveCursor(Session& s, const Key& key, int dx, int dy) {
    if (key.shift) plot(s, true);
    s.editor.x += dx;
    s.editor.y += dy;
}

void enterTile(platform::Machine& m, Session& s) {
    const int cell = tileIndex(s.editor.x, s.editor.y);
    // A text tile keeps its character in the colour byte.
    if (isText(s.board.element[cell]))
        s.board.colour[cell] = dialogs::pickCharacter(m, s.board.colour[cell]);
    if (s.editor.settings.enterGrabs) grab(s);
}

// The picked colour also recolours a buffer-slot pattern, unless the slot holds text,
// whose colour byte is its character.
void pickCurrentColour(platform::Machine& m, Session& s) {
    EditorState& e = s.editor;
    e.colour = dialogs::pickColor(m, e.colour);
    if (e.pattern < FIRST_SLOT_PATTERN) return;
    BufferSlot& slot = e.slots[e.pattern - FIRST_SLOT_PATTERN + 1];
    if (!isText(slot.element)) slot.colour = e.colour;
}

// Asks first; on Y runs the command and redraws the whole board.
template <typename Command>
void confirmThen(platform::Machine& m, Session& s, Command command) {
    if (confirm(m) != 'Y') return;
    command();
    drawWholeBoard(m, s);
}

void loadChosenWorld(platform::Machine& m, Session& s) {
    const std::string name = dialogs::selectFileName(m, "*.ZZT");
    if (!name.empty()) loadWorld(m, s, name);
    drawWholeBoard(m, s);
}

// A new world starts a store of its own: the old world's boards are never read again.
void startNewWorld(platform::Machine& m, Session& s) {
    newWorld(s.world, s.board);
    s.store.discardStore();
    storeCurrentBoard(m, s);
}

Key readFrameKeys(platform::Machine& m, Session& s) {
    constexpr int READS_PER_FRAME = 25;
    Key last;
    m.idle();
    m.setInMainLoop(true);
    for (int i = 0; i < READS_PER_FRAME; ++i) {
        const Key key = m.pollKey();
        if (!key.none()) last = key;
    }
    m.setInMainLoop(false);
    if (s.editor.settings.worldNameIsFilename)
        s.world.name = worldNameFromFileName(s.world.fileName);
    return last;
}

// Carries out the command of one key. Returns false when the user confirmed quitting.
bool dispatch(platform::Machine& m, Session& s, const Key& key) {
    EditorState& e = s.editor;
    if (key.none()) return true;
    if (key.extended()) {
        switch (key.scan) {
            case scan::ALT_UP: jump(m, s, 0, -5); break;
            case scan::ALT_DOWN: jump(m, s, 0, 5); break;
            case scan::ALT_LEFT: jump(m, s, -10, 0); break;
            case scan::ALT_RIGHT: jump(m, s, 10, 0); break;
            case scan::UP: moveCursor(s, key, 0, -1); break;
            case scan::DOWN: moveCursor(s, key, 0, 1); break;
            case scan::LEFT: moveCursor(s, key, -1, 0); break;
            case scan::RIGHT: moveCursor(s, key, 1, 0); break;
            case scan::HOME:
                drawTile(m, s, e.x, e.y);
                e.x = 1;
                e.y = 1;
                break;
            case scan::END:
                drawTile(m, s, e.x, e.y);
                e.x = BOARD_WIDTH;
                e.y = BOARD_HEIGHT;
                break;
            case scan::F9: markFakeWalls(m, s); break;
            case scan::F10: markStats(m, s); break;
            default: break;
        }
        return true;
    }
    switch (key.ch) {
        case platform::KEY_ENTER: enterTile(m, s); break;
        case 'G':
        case 'g': grab(s); break;
        case ' ': plot(s, e.drawMode); break;
        case 'I':
        case 'i': infoScreen(m, s); break;
        case 'C':
        case 'c': pickCurrentColour(m, s); break;
        case platform::KEY_ESC:
        case 'Q':
        case 'q': return confirm(m) != 'Y';
        case platform::KEY_TAB: e.drawMode = !e.drawMode; break;
        case 'D':
        case 'd': e.defaultColours = !e.defaultColours; break;
        case 'p': e.pattern = nextPattern(e.pattern); break;
        case 'P': e.pattern = previousPattern(e.pattern); break;
        case 'N':
        case 'n': confirmThen(m, s, [&] { startNewWorld(m, s); }); break;
        case 'Z':
        case 'z': confirmThen(m, s, [&] { clearBoard(s.world, s.board); }); break;
        case '~':
        case '`': drawWholeBoard(m, s); break;
        case 'O':
        case 'o': configDialog(m, s); break;
        case 'B':
        case 'b':
            switchBoard(m, s);
            drawWholeBoard(m, s);
            break;
        case 'L':
        case 'l': loadChosenWorld(m, s); break;
        case 'S':
        case 's':
            saveWorldAs(m, s);
            drawWholeBoard(m, s);
            break;
        case 'T':
        case 't':
            transportDialog(m, s);
            drawWholeBoard(m, s);
            break;
        case 'M':
        case 'm':
            colourCleanUp(s);
            drawWholeBoard(m, s);
            break;
        case platform::KEY_CTRL_C: replaceAll(m, s); break;
        default:
            if (key.ch >= '1' && key.ch <= '9') e.pattern = 6 + (key.ch - '0');
            break;
    }
    return true;
}

}  // namespace

bool runFrame(platform::Machine& m, Session& s) {
    redrawAroundCursor(m, s);
    drawSidebar(m, s);
    drawCursor(m, s);
    showPage(m);
    const Key key = readFrameKeys(m, s);
    const bool goOn = dispatch(m, s, key);
    clampCursor(s.editor);
    if (s.editor.drawMode) plot(s, true);
    return goOn;
}

void runEditor(platform::Machine& m, Session& s) {
    while (runFrame(m, s)) {
    }
}

}  // namespace shell
