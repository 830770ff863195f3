// The pointer menu of the settings dialogs: a column of rows, the selected one marked by a
// pointer character at its left. Up and Down move without wrapping; Home and End (and, where a
// dialog has them, Page Up and Page Down) jump to the ends; Enter (and Space, where a dialog
// takes it) acts on the selected row; Esc closes. A click on a row moves the pointer there; a
// click on the pointer's row, or a double click, acts on it; the wheel moves as Up and Down.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/screen_cells.h"
#include "platform/machine.h"

namespace dialogs {

enum class MenuJumps {
    NONE,                // only Up and Down move
    HOME_END,            // Home and End jump to the ends
    HOME_END_AND_PAGES,  // Home or Page Up to the first row, End or Page Down to the last
};

struct PointerMenu {
    std::vector<int> rows;  // the screen row of each entry, in the order Up and Down move
    int column = 0;         // where the pointer stands
    platform::Cell pointer = POINTER_CELL;
    MenuJumps jumps = MenuJumps::HOME_END_AND_PAGES;
    bool spaceActs = true;
    int selected = 0;  // index into rows
    // The columns of the rows that a click takes: the dialog's box.
    int left = 1;
    int right = platform::SCREEN_COLS;
    // The last click acted, so that its double click's second press does not act again (a
    // toggle double-clicked would toggle back).
    bool clickActed = false;

    int selectedRow() const { return rows[static_cast<size_t>(selected)]; }
};

// The rows first, first + 1, ..., of a menu without gaps.
std::vector<int> consecutiveRows(int first, int count);

enum class MenuKey {
    NONE,   // no key, or a move that left the pointer where it was
    MOVED,  // the pointer moved
    ACT,    // act on the selected entry
    CLOSE,  // Esc
    OTHER,  // a key the menu does not use; the dialog may
};

// What the key does to the menu; a moving key moves the pointer.
MenuKey applyMenuKey(PointerMenu& menu, const platform::Key& key);
// What a mouse event does to the menu: a click on another row moves the pointer there (MOVED);
// on the pointer's row it acts (ACT), and so does a double click whose first press only moved
// the pointer; the wheel moves as Up and Down. NONE for anything else.
MenuKey applyMenuMouse(PointerMenu& menu, const platform::Mouse& mouse);

// Writes the pointer into the work page at the selected row.
void drawPointer(platform::Machine& m, const PointerMenu& menu);

enum class MenuEnd { BY_ESC, BY_ACTION };

// The menu's loop. Each pass: `draw` draws the whole dialog on the work page, the pointer is
// written, the work page is made visible, the machine idles once and one input is read. Enter
// (and Space, and a click that acts) call `act` with the selected index; `act` returns true to
// close the menu. Esc closes. Keys the menu does not use go to `other`, when given.
MenuEnd runPointerMenu(platform::Machine& m, PointerMenu& menu, const std::function<void()>& draw,
                       const std::function<bool(int)>& act,
                       const std::function<void(const platform::Key&)>& other = {});

}  // namespace dialogs
