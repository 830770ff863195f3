/*
 * Draws the board, buffer slots and cursor by way of three screen pages. Tiles are drawn on the
 * work page over a copy of the clean page, and the result is saved as the new clean page. The
 * cursor goes on the work page alone, so the next copy of the clean page wipes it. Nothing reaches
 * the screen until showPage.
 */
#include "board_view/renderer.h"

#include <algorithm>

#include "platform/blink_clock.h"

namespace board_view {

using platform::Cell;
using namespace world;

namespace {

constexpr int BUFFER_SLOT_ROW = 24;
constexpr int FIRST_BUFFER_SLOT_COLUMN = 69;

DisplayCharacters displayCharacters(const Settings& settings) {
    return {settings.charForEmpty, settings.charForInvisible};
}

Cell slotCell(const Session& s, int k) {
    const BufferSlot& slot = s.editor.slots[k];
    // A slot has no neighbours to join, so a Line shows as the cross, the character for all four
    // sides joined.
    if (slot.element == LINE) return {206, slot.colour};
    return elementCell(slot.element, slot.colour, slot.stat ? &*slot.stat : nullptr,
                       displayCharacters(s.editor.settings));
}

}  // namespace

Cell tileCell(const Session& s, int x, int y) {
    return boardTileCell(s.board, x, y, displayCharacters(s.editor.settings));
}

void drawRegion(platform::Machine& m, const Session& s, int top, int left, int bottom, int right) {
    using platform::WORK_PAGE;
    m.copyPage(platform::CLEAN_PAGE, WORK_PAGE);
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, BOARD_HEIGHT);
    right = std::min(right, BOARD_WIDTH);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y) m.cell(WORK_PAGE, {y, x}) = tileCell(s, x, y);
    m.copyPage(WORK_PAGE, platform::CLEAN_PAGE);
}

void drawBufferSlots(platform::Machine& m, const Session& s) {
    // Slot k lands in column 68 + k. The work page is saved as it stands, so a cursor or dialog
    // already on it would become part of the clean page.
    for (int k = 1; k <= SLOT_COUNT; ++k)
        m.cell(platform::WORK_PAGE, {BUFFER_SLOT_ROW, FIRST_BUFFER_SLOT_COLUMN + k - 1}) =
            slotCell(s, k);
    m.copyPage(platform::WORK_PAGE, platform::CLEAN_PAGE);
}

void drawWholeBoard(platform::Machine& m, const Session& s) {
    drawRegion(m, s, 1, 1, BOARD_HEIGHT, BOARD_WIDTH);
}

void drawTile(platform::Machine& m, const Session& s, int x, int y) {
    drawRegion(m, s, y, x, y, x);
}

// A Line's shape depends on its four neighbours, so a change under the cursor can alter the tiles
// beside it too.
void drawAroundCursor(platform::Machine& m, const Session& s) {
    drawRegion(m, s, s.editor.y - 1, s.editor.x - 1, s.editor.y + 1, s.editor.x + 1);
}

void drawCursor(platform::Machine& m, const Session& s) {
    const double now = m.clock();
    // Asks for a frame at the next blink phase, so the cursor blinks without any input.
    m.wakeBy(platform::nextBlinkPhase(now));
    if (platform::inDarkBlinkPhase(now)) return;
    Cell& cell = m.cell(platform::WORK_PAGE, {s.editor.y, s.editor.x});
    const int foreground = cell.attr % 16 + (cell.attr >= 128 ? 16 : 0);
    // Black on light grey would not show on a cell already in 0x70. Character 219 fills its cell
    // with the foreground, so it turns light grey through 0x07, unless it is already steady light
    // grey (7); then 0x70 makes it black.
    const bool dark = cell.attr == 0x70 || (cell.ch == 219 && foreground != 7);
    cell.attr = dark ? 0x07 : 0x70;
}

void showPage(platform::Machine& m) {
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

}  // namespace board_view
