// The scrolling list of the list dialogs (boards, files, help, library): the selected entry
// stays on the fixed middle row 13 between the markers "►" and "◄", and the entries around it
// scroll past on rows 6..20.
#pragma once

#include <functional>
#include <optional>

#include "platform/machine.h"

namespace dialogs {

constexpr int LIST_MIDDLE_ROW = 13;
constexpr int LIST_FIRST_ROW = 6;
constexpr int LIST_LAST_ROW = 20;
constexpr int LIST_PAGE = 14;  // entries that Page Up and Page Down move

// The entry a list row shows when `selected` is on the middle row.
inline int listIndexAt(int row, int selected) {
    return selected + row - LIST_MIDDLE_ROW;
}

// Writes the two markers of the middle row, at its columns `left` and `right`.
void drawListMarkers(platform::Machine& m, int left, int right);

// Calls drawEntry(row, index) for every row 6..20 whose entry lies in first..last.
void drawListRows(int selected, int first, int last,
                  const std::function<void(int row, int index)>& drawEntry);

// Moves the selection by Up, Down, Page Up, Page Down (14 entries), Home and End, then clamps it
// to 0..last (to last first, so an empty list selects 0). False for any other key, which leaves
// the selection alone.
bool moveListSelection(const platform::Key& key, int& selected, int last);

// The mouse on a list whose rows stand between two columns (its box).
struct ListMouse {
    int left = 1;
    int right = platform::SCREEN_COLS;
    bool pressChose = false;  // the last press chose an entry, so that its double click acts

    // A click on a row of an entry selects it, bringing it to the middle row; the second press
    // of a double click on it acts on it: Enter comes back, for the list to answer as the key.
    // The wheel moves the selection as Up and Down. Anything else does nothing.
    std::optional<platform::Key> apply(const platform::Mouse& mouse, int& selected, int last);
};

}  // namespace dialogs
