/*
 * Turns the session's board into character cells and passes them through three pages. drawRegion
 * first restores the work page from the clean page, which wipes the cursor drawn last, then
 * recomputes the tiles asked for and keeps the result as the new clean page. drawCursor marks a
 * cell on the work page alone, and showPage copies that page to the visible one. drawBufferSlots
 * saves the work page as clean without restoring it first, so it has to run before drawCursor, or
 * the cursor would stay in the clean picture.
 */
#include "shell/renderer.h"

#include <algorithm>
#include <cmath>

namespace shell {

using platform::Cell;
using namespace world;

namespace {

constexpr int BUFFER_SLOT_ROW = 24;
constexpr int FIRST_BUFFER_SLOT_COLUMN = 69;

// Character of a Line by the sum of its joined sides: 1 up, 2 right, 4 down, 8 left.
constexpr uint8_t LINE_GLYPHS[16] = {249, 208, 198, 200, 210, 186, 201, 204,
                                     181, 188, 205, 202, 187, 185, 203, 206};

const StatRecord* statOf(const Board& board, int cell) {
    const int slot = board.statIndex[cell];
    if (slot == 0 || !board.stats[slot]) return nullptr;
    return &*board.stats[slot];
}

// A transporter's or pusher's character by its step; `fallback` when the step is none of
// the four directions.
uint8_t arrowOf(const StatRecord& record, const uint8_t (&arrows)[4], uint8_t fallback) {
    const int dx = statWord(record, statfield::X_STEP);
    const int dy = statWord(record, statfield::Y_STEP);
    if (dx == 0 && dy == -1) return arrows[0];
    if (dx == 0 && dy == 1) return arrows[1];
    if (dx == -1 && dy == 0) return arrows[2];
    if (dx == 1 && dy == 0) return arrows[3];
    return fallback;
}

bool isLineAt(const Board& board, int x, int y) {
    return board.element[tileIndex(x, y)] == LINE;
}

// The board's edge counts as a joined side, and testing for it first keeps the neighbour lookups
// on the board. A lone Line at (1, 1) adds 1 for up and 8 for left, and entry 9 is character 188.
uint8_t lineGlyph(const Board& board, int x, int y) {
    int sides = 0;
    if (y == 1 || isLineAt(board, x, y - 1)) sides += 1;
    if (x == BOARD_WIDTH || isLineAt(board, x + 1, y)) sides += 2;
    if (y == BOARD_HEIGHT || isLineAt(board, x, y + 1)) sides += 4;
    if (x == 1 || isLineAt(board, x - 1, y)) sides += 8;
    return LINE_GLYPHS[sides];
}

Cell cellOf(const Settings& settings, uint8_t element, uint8_t colour, const StatRecord* record) {
    static constexpr uint8_t TRANSPORTER_ARROWS[4] = {'^', 'v', '<', '>'};
    static constexpr uint8_t PUSHER_ARROWS[4] = {30, 31, 17, 16};
    switch (element) {
        case TRANSPORTER:
            return {record ? arrowOf(*record, TRANSPORTER_ARROWS, '?') : uint8_t('?'), colour};
        case PUSHER: return {record ? arrowOf(*record, PUSHER_ARROWS, '?') : uint8_t(30), colour};
        case OBJECT: return {record ? statByte(*record, statfield::P1) : uint8_t(0), colour};
        default: break;
    }
    // A text tile holds its character in the colour byte; the attribute is 15 on the element's
    // background, so background 2 gives 2 * 16 + 15 = 47.
    if (isText(element)) return {colour, static_cast<uint8_t>(textBackground(element) * 16 + 15)};
    if (element == EMPTY && settings.charForEmpty == 0) return {0, 0};
    return {elementGlyph(element, settings.charForEmpty, settings.charForInvisible), colour};
}

Cell slotCell(const Session& s, int k) {
    const BufferSlot& slot = s.editor.slots[k];
    if (slot.element == LINE) return {206, slot.colour};
    return cellOf(s.editor.settings, slot.element, slot.colour, slot.stat ? &*slot.stat : nullptr);
}

}  // namespace

Cell tileCell(const Session& s, int x, int y) {
    const Board& board = s.board;
    const int cell = tileIndex(x, y);
    const uint8_t element = board.element[cell];
    if (element == LINE) return {lineGlyph(board, x, y), board.colour[cell]};
    return cellOf(s.editor.settings, element, board.colour[cell], statOf(board, cell));
}

void drawRegion(platform::Machine& m, const Session& s, int top, int left, int bottom, int right) {
    using platform::WORK_PAGE;
    m.copyPage(platform::CLEAN_PAGE, WORK_PAGE);
    // With the cursor at (1, 1), drawAroundCursor asks for rows and columns 0 to 2, and 1 to 2 are
    // drawn.
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, BOARD_HEIGHT);
    right = std::min(right, BOARD_WIDTH);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) m.cell(WORK_PAGE, y, x) = tileCell(s, x, y);
    m.copyPage(WORK_PAGE, platform::CLEAN_PAGE);
}

void drawBufferSlots(platform::Machine& m, const Session& s) {
    for (int k = 1; k <= SLOT_COUNT; ++k)
        m.cell(platform::WORK_PAGE, BUFFER_SLOT_ROW, FIRST_BUFFER_SLOT_COLUMN + k - 1) =
            slotCell(s, k);
    m.copyPage(platform::WORK_PAGE, platform::CLEAN_PAGE);
}

void drawWholeBoard(platform::Machine& m, const Session& s) {
    drawRegion(m, s, 1, 1, BOARD_HEIGHT, BOARD_WIDTH);
}

void drawTile(platform::Machine& m, const Session& s, int x, int y) {
    drawRegion(m, s, y, x, y, x);
}

// A Line's character depends on its four neighbours, so changing one tile can change those beside
// it, which drawTile would leave as they were.
void drawAroundCursor(platform::Machine& m, const Session& s) {
    drawRegion(m, s, s.editor.y - 1, s.editor.x - 1, s.editor.y + 1, s.editor.x + 1);
}

void drawCursor(platform::Machine& m, const Session& s) {
    // Four phases a second, the odd ones without a cursor: at 10.3 seconds this is 41, so nothing
    // is drawn and the wake-up is set for 10.5.
    const double quarters = std::floor(m.clock() * 4);
    m.wakeBy((quarters + 1) / 4);  // the next blink phase
    if (static_cast<long>(quarters) % 2 == 1) return;
    Cell& cell = m.cell(platform::WORK_PAGE, s.editor.y, s.editor.x);
    const int foreground = cell.attr % 16 + (cell.attr >= 128 ? 16 : 0);
    // A cell that is 0x70 already would not change, so it gets 0x07, as does a full block (219) of
    // another colour than 7. A block in colour 7 would look the same in 0x07 and takes 0x70.
    const bool dark = cell.attr == 0x70 || (cell.ch == 219 && foreground != 7);
    cell.attr = dark ? 0x07 : 0x70;
}

void showPage(platform::Machine& m) {
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace shell
