/*
 * Shows the world's boards as a scrolling grid of boxes joined by exit arrows, and lets the user
 * pick one to open. The open board is stored first; then the boards' records are read once and
 * laid out, and that map stays fixed while the screen is up. A view over it holds the chosen board
 * and the scroll position. Arrow keys change only the chosen board; the next draw scrolls to it,
 * paints the map area and the sidebar, and copies the work page to the visible one.
 */
#include "world/world_map_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/box.h"
#include "dialogs/message_box.h"
#include "dialogs/modal_loop.h"
#include "dialogs/saved_screen.h"
#include "dialogs/sidebar_layout.h"
#include "platform/attributes.h"
#include "world/world_reader.h"
#include "world/world_writer.h"
#include "world_map/map_moves.h"
#include "world_map/world_layout.h"

namespace world {

using namespace dialogs;
using namespace platform;
using namespace world_map;
using platform::WORK_PAGE;

namespace {

// Boxes of 10 × 3 cells, 12 columns and 4 rows apart: 5 across and 6 down in the board area,
// with the gaps between them for the arrows of the exits.
constexpr int BOXES_ACROSS = 5;
constexpr int BOXES_DOWN = 6;
constexpr int BOX_WIDTH = 10;
constexpr int COLUMN_PITCH = 12;
constexpr int ROW_PITCH = 4;
// Starting at column 2 and row 2 leaves the outer edge free for the scroll marks: the last box
// across spans columns 50 to 59 and the last one down rows 22 to 24, so column 60 and row 25 stay
// clear too.
constexpr int FIRST_BOX_COLUMN = 2;
constexpr int FIRST_BOX_ROW = 2;
constexpr size_t BOX_TEXT = BOX_WIDTH - 2;

// A full line stops one column short of the screen's last column.
constexpr size_t SIDEBAR_LINE = platform::SCREEN_COLS - SIDEBAR_TEXT_COLUMN;

constexpr uint8_t FIELD = onColour(LIGHT_BLUE, BLUE);
constexpr uint8_t BOX_TEXT_COLOUR = onColour(LIGHT_CYAN, BLUE);
constexpr uint8_t DAMAGED_TEXT = onColour(LIGHT_RED, BLUE);
constexpr uint8_t CHOSEN_TEXT = onColour(BLACK, CYAN);
constexpr uint8_t CHOSEN_DAMAGED_TEXT = onColour(RED, CYAN);
constexpr BoxStyle EDITED_BOX{WHITE, LIGHT_GREY, LIGHT_GREY, BLUE};

constexpr uint8_t RIGHT_ARROW = 16;  // ►
constexpr uint8_t LEFT_ARROW = 17;   // ◄
constexpr uint8_t UP_ARROW = 30;     // ▲
constexpr uint8_t DOWN_ARROW = 31;   // ▼

// The world's boards as the map shows them, read from the store.
struct MapOfWorld {
    std::vector<BoardLinks> links;
    WorldLayout layout;
};

MapOfWorld readMap(const Session& s) {
    MapOfWorld map;
    for (int board = 0; board < s.world.boardCount; ++board) {
        const std::optional<std::string> record = s.store.read(board);
        // A board without a record still gets an entry, because the links are indexed by board
        // number from here on.
        map.links.push_back(record ? readBoardLinks(*record) : BoardLinks{});
    }
    map.layout = layOutWorld(map.links, s.world.startingBoard);
    return map;
}

// What the screen shows: the board being edited, the one chosen, and the cell of the layout
// in the top-left box.
struct MapView {
    // Both references must outlive the view; titles come from the world, everything else about a
    // board from the map.
    const World& world;
    const MapOfWorld& map;
    int edited;
    int chosen;
    int firstColumn = 0;
    int firstRow = 0;

    const PlacedBoard& placed(int board) const {
        return map.layout.boards[static_cast<size_t>(board)];
    }
    // The box of the board on the screen: its column and row among the boxes; false when the
    // board is scrolled out of sight.
    bool onScreen(int board, int& across, int& down) const {
        // With firstColumn 2, a board in column 6 gets across 4, the last box in sight, and one in
        // column 7 gets 5 and is out. Both outputs are set even when the result is false.
        across = placed(board).column - firstColumn;
        down = placed(board).row - firstRow;
        return across >= 0 && across < BOXES_ACROSS && down >= 0 && down < BOXES_DOWN;
    }
};

// Scrolls as little as keeps the chosen board in sight.
void scrollToChosen(MapView& view) {
    const PlacedBoard& chosen = view.placed(view.chosen);
    // A chosen column of 7 allows 3 to 7 for the first column: 0 becomes 3, 5 stays, 9 becomes 7.
    // The lower bound may be negative, but the value starts at 0 and is only raised as far as that
    // bound, so it does not drop below 0 on its account.
    view.firstColumn =
        std::clamp(view.firstColumn, chosen.column - BOXES_ACROSS + 1, chosen.column);
    view.firstRow = std::clamp(view.firstRow, chosen.row - BOXES_DOWN + 1, chosen.row);
}

int boxLeft(int across) {
    return FIRST_BOX_COLUMN + across * COLUMN_PITCH;
}
int boxTop(int down) {
    return FIRST_BOX_ROW + down * ROW_PITCH;
}

std::string padded(std::string text, size_t width) {
    // Cuts as well as pads: at width 8, "3 Castle Gate" becomes "3 Castle". Short titles are
    // filled out so that the text colour covers the whole inside of the box.
    text.resize(width, ' ');
    return text;
}

// One character in its colour: a mark, an arrow.
void putCell(platform::Machine& m, ScreenPos at, uint8_t ch, uint8_t attribute) {
    m.setColour(attribute);
    m.printAt(at, std::string(1, static_cast<char>(ch)));
}

void drawBoardBox(platform::Machine& m, const MapView& view, int board, int across, int down) {
    const int left = boxLeft(across);
    const int top = boxTop(down);
    drawBox(m, {top, left, top + 2, left + BOX_WIDTH - 1},
            board == view.edited ? EDITED_BOX : RAISED);
    const Placement placement = view.placed(board).placement;
    // The mark sits on the box's top edge, so it has to be drawn after the box.
    if (placement == Placement::NOT_REACHED)
        putCell(m, {top, left + 1}, '?', onColour(LIGHT_MAGENTA, BLUE));
    if (placement == Placement::NO_ROOM) putCell(m, {top, left + 1}, '!', onColour(YELLOW, BLUE));
    const bool damaged = !view.map.links[static_cast<size_t>(board)].readable;
    const bool chosen = board == view.chosen;
    // Being chosen changes the background and being damaged the text colour, so a damaged board
    // can still be told apart while it is chosen.
    m.setColour(chosen ? (damaged ? CHOSEN_DAMAGED_TEXT : CHOSEN_TEXT)
                       : (damaged ? DAMAGED_TEXT : BOX_TEXT_COLOUR));
    m.printAt({top + 1, left + 1}, padded(std::to_string(board) + " " +
                                              view.world.boards[static_cast<size_t>(board)].title,
                                          BOX_TEXT));
}

uint8_t exitColour(const ExitLink& exit) {
    // A missing target outranks whatever the agreement says.
    if (exit.toMissingBoard || exit.agreement == Agreement::DISAGREES)
        return onColour(LIGHT_RED, BLUE);
    return exit.agreement == Agreement::AGREES ? onColour(LIGHT_GREEN, BLUE)
                                               : onColour(LIGHT_GREY, BLUE);
}

// The arrow of an exit whose board lies beside it, in the gap between their boxes: "◄►"
// between boxes side by side, "▲▼" between boxes one above the other.
void drawExitArrow(platform::Machine& m, const MapView& view, const ExitLink& exit) {
    int across = 0, down = 0, toAcross = 0, toDown = 0;
    // Both boxes must be in sight, since the arrow stands between them. This also keeps an east
    // arrow of the last box across, which would fall in column 61, out of the sidebar.
    if (!exit.beside || !view.onScreen(exit.from, across, down) ||
        !view.onScreen(exit.to, toAcross, toDown))
        return;
    const int left = boxLeft(across);
    const int top = boxTop(down);
    const uint8_t colour = exitColour(exit);
    switch (exit.side) {
        // Each direction has its own cell, so a pair of opposite exits shows both arrows. For
        // boxes at columns 2 and 14 the gap is columns 12 and 13: the west arrow of the right box
        // goes to 14 - 2 = 12, the east arrow of the left one to 2 + 11 = 13. North and south
        // share a gap row in the same way, at left + 4 and left + 5.
        case EAST: putCell(m, {top + 1, left + BOX_WIDTH + 1}, RIGHT_ARROW, colour); break;
        case WEST: putCell(m, {top + 1, left - 2}, LEFT_ARROW, colour); break;
        case SOUTH: putCell(m, {top + 3, left + 5}, DOWN_ARROW, colour); break;
        case NORTH: putCell(m, {top - 1, left + 4}, UP_ARROW, colour); break;
    }
}

// Where more of the map lies beyond the board area: thin arrows at its edges, unlike the
// exits' solid ones.
void drawScrollMarks(platform::Machine& m, const MapView& view) {
    const uint8_t colour = onColour(LIGHT_CYAN, BLUE);
    const WorldLayout& layout = view.map.layout;
    if (view.firstColumn > 0) putCell(m, {13, 1}, '\x1B', colour);
    if (view.firstColumn + BOXES_ACROSS < layout.columns) putCell(m, {13, 60}, '\x1A', colour);
    if (view.firstRow > 0) putCell(m, {1, 30}, '\x18', colour);
    if (view.firstRow + BOXES_DOWN < layout.rows) putCell(m, {25, 30}, '\x19', colour);
}

void drawMapArea(platform::Machine& m, const MapView& view) {
    m.setColour(FIELD);
    // Blanks the whole area first, as boxes and arrows from before a scroll would otherwise remain
    // in the gaps.
    for (int row = 1; row <= platform::SCREEN_ROWS; ++row)
        m.printAt({row, 1}, std::string(world::BOARD_WIDTH, ' '));
    for (int board = 0; board < view.world.boardCount; ++board) {
        int across = 0, down = 0;
        if (view.onScreen(board, across, down)) drawBoardBox(m, view, board, across, down);
    }
    for (const ExitLink& exit : view.map.layout.exits) drawExitArrow(m, view, exit);
    drawScrollMarks(m, view);
}

// The text in lines of the sidebar's width, as many as `lines` allows.
void printLines(platform::Machine& m, int row, const std::string& text, int lines) {
    // The second condition ends the loop before substr could start past the end of the text; an
    // empty text prints nothing, and what exceeds the last line is dropped.
    for (int i = 0; i < lines && static_cast<size_t>(i) * SIDEBAR_LINE < text.size(); ++i)
        m.printAt({row + i, SIDEBAR_TEXT_COLUMN},
                  text.substr(static_cast<size_t>(i) * SIDEBAR_LINE, SIDEBAR_LINE));
}

void drawExitsOf(platform::Machine& m, const MapView& view, int board) {
    constexpr const char* NAMES[] = {"North", "South", "West ", "East "};
    for (const Side side : SIDES) {
        // The side's value picks both the row and the name, so NAMES must stay in the order of the
        // Side values.
        const int row = 8 + side;
        m.setColour(SIDEBAR_COLOUR);
        m.printAt({row, SIDEBAR_TEXT_COLUMN}, std::string(NAMES[side]) + "  ");
        m.setColour(onColour(LIGHT_GREY, BLUE));
        // The dash stands for no exit. Five letters and two spaces put it at SIDEBAR_TEXT_COLUMN +
        // 7, exactly where the loop below prints a board number over it.
        m.print("-");
        for (const ExitLink& exit : view.map.layout.exits) {
            if (exit.from != board || exit.side != side) continue;
            m.setColour(exitColour(exit));
            m.printAt({row, SIDEBAR_TEXT_COLUMN + 7}, std::to_string(exit.to));
            if (exit.toMissingBoard) m.print(" (none)");
        }
    }
}

void drawPassagesOf(platform::Machine& m, const MapView& view, int board) {
    // Destinations are listed in the layout's order and not merged here, so two links to board 3
    // read "3, 3".
    std::string destinations;
    for (const PassageLink& link : view.map.layout.passages)
        if (link.from == board)
            destinations +=
                (destinations.empty() ? "" : ", ") + std::to_string(link.passage.destination);
    m.setColour(SIDEBAR_COLOUR);
    m.printAt({13, SIDEBAR_TEXT_COLUMN}, destinations.empty() ? "No passages" : "Passages to");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    printLines(m, 14, destinations, 2);
}

// What the sidebar says of how the chosen board was placed, a line a row.
std::vector<const char*> placementNote(Placement placement) {
    switch (placement) {
        case Placement::START: return {"Starting board"};
        case Placement::BY_EXIT: return {};
        case Placement::NO_ROOM: return {"! An exit leads", "here, but its cell", "was taken"};
        case Placement::NOT_REACHED: return {"? No exit from the", "starting board", "leads here"};
    }
    // Reached only by a value outside the four cases.
    return {};
}

void drawSidebar(platform::Machine& m, const MapView& view) {
    const int board = view.chosen;
    // Texts differ in length from board to board, so the rows are cleared before anything is
    // printed.
    clearSidebarRows(m, 1, platform::SCREEN_ROWS);
    m.setColour(onColour(YELLOW, BLUE));
    m.printAt({SIDEBAR_TITLE_ROW, SIDEBAR_INDENT_COLUMN}, "World map");
    m.setColour(SIDEBAR_COLOUR);
    m.printAt({4, SIDEBAR_TEXT_COLUMN}, "Board " + std::to_string(board));
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    printLines(m, 5, view.world.boards[static_cast<size_t>(board)].title, 2);
    // A damaged board has no exits or passages to list, but its title and placement note are still
    // shown.
    if (view.map.links[static_cast<size_t>(board)].readable) {
        drawExitsOf(m, view, board);
        drawPassagesOf(m, view, board);
    } else {
        m.setColour(DAMAGED_TEXT);
        m.printAt({8, SIDEBAR_TEXT_COLUMN}, "Damaged: it");
        m.printAt({9, SIDEBAR_TEXT_COLUMN}, "cannot be opened");
    }
    m.setColour(SIDEBAR_COLOUR);
    // Passages end at row 15 at the latest and the key legend starts at row 21, so a note has room
    // for four lines.
    int row = 17;
    for (const char* line : placementNote(view.placed(board).placement))
        m.printAt({row++, SIDEBAR_TEXT_COLUMN}, line);
    drawKeyLegend(m, 21, "\x18\x19\x1B\x1A", "Move");
    drawKeyLegend(m, 22, "Enter", "Open");
    drawKeyLegend(m, 23, "Esc", "Back");
}

// The side an arrow key moves towards; false for any other key.
bool arrowSide(const platform::Key& key, Side& side) {
    namespace scan = platform::scan;
    // For other keys the side is left as the caller set it.
    if (key.isExtended(scan::UP))
        side = NORTH;
    else if (key.isExtended(scan::DOWN))
        side = SOUTH;
    else if (key.isExtended(scan::LEFT))
        side = WEST;
    else if (key.isExtended(scan::RIGHT))
        side = EAST;
    else
        return false;
    return true;
}

}  // namespace

void worldMapCommand(platform::Machine& m, Session& s) {
    // The map is read from the store, so the open board has to be stored first for its latest
    // exits and passages to appear.
    if (!storeCurrentBoard(m, s)) return;  // the board stays open rather than be lost
    const MapOfWorld map = readMap(s);
    // The current board starts as both edited and chosen, so Enter pressed at once just closes the
    // map.
    MapView view{s.world, map, s.world.currentBoard, s.world.currentBoard};
    const SavedScreen covered(m);
    const auto draw = [&] {
        // Has to come first: both the boxes and the scroll marks are placed from the first column
        // and row it sets.
        scrollToChosen(view);
        drawMapArea(m, view);
        drawSidebar(m, view);
        m.copyPage(WORK_PAGE, platform::VISIBLE_PAGE);
    };
    const auto answer = [&](const platform::Key& key) {
        Side side = NORTH;
        if (key.isChar(platform::KEY_ESC)) return ModalStep::DONE;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            // The edited board is open already, so there is nothing to load.
            if (view.chosen == view.edited) return ModalStep::DONE;
            // The map closes whether or not the board opens; on failure the message is shown
            // first.
            if (const BoardOpening opening = openStoredBoard(s, view.chosen); !opening)
                showMessage(m, opening.message);  // a damaged board stays closed
            return ModalStep::DONE;
        }
        if (arrowSide(key, side)) view.chosen = boardToward(map.layout, view.chosen, side);
        return ModalStep::GO_ON;
    };
    runModal(m, {.draw = draw, .answer = answerKeys(answer)});
}

}  // namespace world
