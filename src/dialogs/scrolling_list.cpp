/*
 * Draws and moves a list whose selection stays on a fixed row, so scrolling is just a change of
 * the index that listIndexAt derives for each row.
 */
#include "dialogs/scrolling_list.h"

#include <algorithm>

#include "dialogs/screen_cells.h"

namespace dialogs {

void drawListMarkers(platform::Machine& m, int left, int right) {
    m.cell(platform::WORK_PAGE, LIST_MIDDLE_ROW, left) = LEFT_MARKER_CELL;
    m.cell(platform::WORK_PAGE, LIST_MIDDLE_ROW, right) = RIGHT_MARKER_CELL;
}

void drawListRows(int selected, int first, int last,
                  const std::function<void(int row, int index)>& drawEntry) {
    for (int row = LIST_FIRST_ROW; row <= LIST_LAST_ROW; ++row) {
        // With entry 2 selected, row 6 gives 2 + 6 - 13 = -5 and is skipped; row 11 gives 0.
        const int index = listIndexAt(row, selected);
        if (index >= first && index <= last) drawEntry(row, index);
    }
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
    // For an empty list last is -1: min gives -1 and max then lifts it to 0.
    selected = std::max(std::min(selected, last), 0);
    return true;
}

}  // namespace dialogs
