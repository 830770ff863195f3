/*
 * Draws and steers a list whose selected entry stays on the middle row. Drawing and clicking both
 * turn a row into an entry with listIndexAt, so a click finds the entry drawn there as long as the
 * selection has not changed since. The wheel goes through moveListSelection and is clamped as the
 * keys are.
 */
#include "dialogs/scrolling_list.h"

#include <algorithm>

#include "dialogs/screen_cells.h"

namespace dialogs {

void drawListMarkers(platform::Machine& m, int left, int right) {
    m.cell(platform::WORK_PAGE, {LIST_MIDDLE_ROW, left}) = LEFT_MARKER_CELL;
    m.cell(platform::WORK_PAGE, {LIST_MIDDLE_ROW, right}) = RIGHT_MARKER_CELL;
}

void drawListRows(int selected, int first, int last,
                  const std::function<void(int row, int index)>& drawEntry) {
    for (int row = LIST_FIRST_ROW; row <= LIST_LAST_ROW; ++row) {
        const int index = listIndexAt(row, selected);
        // With entry 0 selected, rows 6..12 give -7..-1 and are skipped, so they keep what the
        // page already holds.
        if (index >= first && index <= last) drawEntry(row, index);
    }
}

std::optional<platform::Key> ListMouse::apply(const platform::Mouse& mouse, int& selected,
                                              int last) {
    using platform::MouseAction;
    namespace scan = platform::scan;
    if (mouse.isWheel()) {
        moveListSelection(
            platform::extendedKey(mouse.action == MouseAction::WHEEL_UP ? scan::UP : scan::DOWN),
            selected, last);
        return std::nullopt;
    }
    if (!mouse.is(MouseAction::PRESS)) return std::nullopt;
    const bool onList = mouse.col >= left && mouse.col <= right && mouse.row >= LIST_FIRST_ROW &&
                        mouse.row <= LIST_LAST_ROW;
    if (mouse.doubleClick) {
        // The first press has already scrolled the list: with 5 selected, a press on row 15
        // selects 7, and that row then shows 9. So the remembered press decides, not a new lookup.
        const bool acts = onList && pressChose;
        pressChose = false;
        return acts ? std::optional<platform::Key>(platform::charKey(platform::KEY_ENTER))
                    : std::nullopt;
    }
    const int index = listIndexAt(mouse.row, selected);
    pressChose = onList && index >= 0 && index <= last;
    if (pressChose) selected = index;
    return std::nullopt;
}

bool moveListSelection(const platform::Key& key, int& selected, int last) {
    namespace scan = platform::scan;
    if (key.isExtended(scan::UP))
        selected -= 1;
    else if (key.isExtended(scan::DOWN))
        selected += 1;
    else if (key.isExtended(scan::PGUP))
        selected -= LIST_PAGE;
    else if (key.isExtended(scan::PGDN))
        selected += LIST_PAGE;
    else if (key.isExtended(scan::HOME))
        selected = 0;
    else if (key.isExtended(scan::END))
        selected = last;
    else
        return false;
    // From 5, Page Up gives -9, which becomes 0.
    selected = std::max(std::min(selected, last), 0);
    return true;
}

}  // namespace dialogs
