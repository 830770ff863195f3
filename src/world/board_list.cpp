#include "world/board_list.h"

#include <algorithm>
#include <string>

#include "dialogs/box.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "dialogs/scrolling_list.h"
#include "platform/attributes.h"
#include "platform/rounding.h"
#include "platform/text_fields.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace world {

using namespace dialogs;
using namespace platform;

namespace {

constexpr ScreenRect LIST_FRAME{5, 8, 21, 54};

bool offersAddLine(const World& world, BoardListMode mode) {
    return mode == BoardListMode::WITH_ADD && world.boardCount < ADDABLE_BOARDS;
}

// The list's last entry: the add line when there is one, else the last board.
int lastEntry(const World& world, BoardListMode mode) {
    // With 5 boards the entries run from 0 to 5 when the add line is offered, entry 5 being that
    // line, and from 0 to 4 otherwise.
    return offersAddLine(world, mode) ? world.boardCount : world.boardCount - 1;
}

void drawBoardRow(platform::Machine& m, const World& world, BoardListMode mode, int row, int i) {
    m.gotoRC({row, 10});
    m.setColour(onColour(CYAN, BLUE));
    if (i == world.boardCount && offersAddLine(world, mode)) {
        m.print("    (Add board)");
        return;
    }
    if (mode == BoardListMode::NO_BOARD && i == 0) {
        m.print("    (No board)");
        return;
    }
    m.print(rightAligned(i, 3) + " ");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    m.print(world.boards[i].title);
    const int size = world.boards[i].recordSize;
    m.setColour(onColour(size / 1024 > 20 ? LIGHT_RED : LIGHT_BLUE, BLUE));
    m.printAt({row, 49}, rightAligned(platform::roundHalfEven(size / 1024.0), 2) + "kb");
}

void drawBoardList(platform::Machine& m, const World& world, BoardListMode mode, int sel) {
    drawBox(m, {3, 6, 22, 56}, RAISED);
    drawBox(m, LIST_FRAME, SUNKEN);
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawCentredText(m, 4, "Select a board:");
    drawListRows(sel, 0, lastEntry(world, mode),
                 [&](int row, int i) { drawBoardRow(m, world, mode, row, i); });
    drawListMarkers(m, 7, 55);
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace

std::string boardTitle(const World& world, int index) {
    if (index < 0 || index >= world.boardCount) return std::string();
    return world.boards[static_cast<size_t>(index)].title;
}

int selectBoard(platform::Machine& m, const World& world, int current, BoardListMode mode) {
    const SavedScreen covered(m);
    const int last = lastEntry(world, mode);
    // A caller's board number may name no board (an exit to a board since removed): the list
    // starts on the nearest one, so that Enter never returns a board that does not exist.
    int sel = std::clamp(current, 0, last);
    int chosen = BOARD_LIST_CANCELLED;
    const auto answer = [&](const platform::Key& key) {
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            chosen = sel == world.boardCount && offersAddLine(world, mode) ? BOARD_LIST_ADD : sel;
            return ModalStep::DONE;
        }
        moveListSelection(key, sel, last);
        return ModalStep::GO_ON;
    };
    ListMouse mouse{.left = LIST_FRAME.left, .right = LIST_FRAME.right};
    const auto click = [&](const platform::Mouse& event) { return mouse.apply(event, sel, last); };
    runModal(m, {.draw = [&] { drawBoardList(m, world, mode, sel); },
                 .answer = answerKeysAndMouse(answer, click)});
    return chosen;
}

void addBoard(platform::Machine& m, Session& s) {
    World& w = s.world;
    if (w.boardCount >= MAX_BOARDS) return;
    w.boardCount += 1;
    w.currentBoard = w.boardCount - 1;
    const std::string& standard = s.editor.settings.standardBoard;
    if (standard.empty() || !readBoardFile(s, standard)) clearBoard(w, s.board);
    // A board that cannot be stored has been reported, and stays open as it is.
    (void)storeCurrentBoard(m, s);
}

void switchBoard(platform::Machine& m, Session& s) {
    World& w = s.world;
    // Storing has to come before the choice, because adding or opening a board replaces the one in
    // s.board.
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
