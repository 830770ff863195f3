#include "world/board_list.h"

#include <algorithm>
#include <string>

#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "dialogs/message_box.h"
#include "dialogs/rounding.h"
#include "dialogs/text_fields.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace world {

using namespace dialogs;

namespace {

constexpr int PAGE_STEP = 14;

bool offersAddLine(const World& world, BoardListMode mode) {
    return mode == BoardListMode::WITH_ADD && world.boardCount < ADDABLE_BOARDS;
}

void drawBoardRow(platform::Machine& m, const World& world, BoardListMode mode, int row, int i) {
    m.gotoRC(row, 10);
    m.setColor(onColour(CYAN, BLUE));
    if (i == world.boardCount && offersAddLine(world, mode)) {
        m.print("    (Add board)");
        return;
    }
    if (i < 0 || i >= world.boardCount) return;
    if (mode == BoardListMode::NO_BOARD && i == 0) {
        m.print("    (No board)");
        return;
    }
    m.print(rightAligned(i, 3) + " ");
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    m.print(world.boards[i].title);
    const int size = world.boards[i].recordSize;
    m.setColor(onColour(size / 1024 > 20 ? LIGHT_RED : LIGHT_BLUE, BLUE));
    m.printAt(row, 49, rightAligned(roundHalfEven(size / 1024.0), 2) + "kb");
}

void drawBoardList(platform::Machine& m, const World& world, BoardListMode mode, int sel) {
    drawBox(m, 3, 6, 22, 56, RAISED);
    drawBox(m, 5, 8, 21, 54, SUNKEN);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    drawCenteredText(m, 4, "Select a board:");
    for (int k = -6; k <= 8; ++k) drawBoardRow(m, world, mode, 12 + k, sel - 1 + k);
    m.cell(platform::WORK_PAGE, 13, 7) = {16, 0x1B};
    m.cell(platform::WORK_PAGE, 13, 55) = {17, 0x1B};
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace

int selectBoard(platform::Machine& m, const World& world, int current, BoardListMode mode) {
    namespace scan = platform::scan;
    m.copyPage(platform::WORK_PAGE, platform::SAVE_PAGE);
    const int last = offersAddLine(world, mode) ? world.boardCount : world.boardCount - 1;
    // A caller's board number may name no board (an exit to a board since removed): the list
    // starts on the nearest one, so that Enter never returns a board that does not exist.
    int sel = std::clamp(current, 0, last);
    int result = BOARD_LIST_CANCELLED;
    for (;;) {
        drawBoardList(m, world, mode, sel);
        m.idle();
        const platform::Key key = m.pollKey();
        if (key.isChar(platform::KEY_ESC)) break;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            result = sel == world.boardCount && offersAddLine(world, mode) ? BOARD_LIST_ADD : sel;
            break;
        }
        if (key.isExtended(scan::UP)) sel -= 1;
        if (key.isExtended(scan::DOWN)) sel += 1;
        if (key.isExtended(scan::PGDN)) sel += PAGE_STEP;
        if (key.isExtended(scan::PGUP)) sel -= PAGE_STEP;
        if (key.isExtended(scan::HOME)) sel = 0;
        if (key.isExtended(scan::END)) sel = world.boardCount;
        sel = std::clamp(sel, 0, last);
    }
    m.copyPage(platform::SAVE_PAGE, platform::WORK_PAGE);
    return result;
}

void addBoard(platform::Machine& m, Session& s) {
    World& w = s.world;
    if (w.boardCount >= MAX_BOARDS) return;
    w.boardCount += 1;
    w.currentBoard = w.boardCount - 1;
    const std::string& standard = s.editor.settings.standardBoard;
    if (standard.empty() || !readBoardFile(s, standard)) clearBoard(w, s.board);
    storeCurrentBoard(m, s);
}

void switchBoard(platform::Machine& m, Session& s) {
    World& w = s.world;
    if (!storeCurrentBoard(m, s)) return;  // the board stays open rather than be lost
    const int chosen = selectBoard(m, w, w.currentBoard, BoardListMode::WITH_ADD);
    if (chosen == BOARD_LIST_CANCELLED) return;
    if (chosen == BOARD_LIST_ADD) {
        addBoard(m, s);
        return;
    }
    if (const BoardOpening opening = openStoredBoard(s, chosen); !opening)
        showMessage(m, opening.message);  // a damaged board stays closed; the open one stays
}

}  // namespace world
