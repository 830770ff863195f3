/*
 * Turns keys and mouse events into what they mean for a menu of rows, and runs the loop that acts
 * on them. applyMenuKey and applyMenuMouse change the PointerMenu and return a MenuKey;
 * runPointerMenu answers that with the caller's `act` or `other`, or by closing. The PointerMenu
 * belongs to the caller, so the selection outlasts the loop.
 */
#include "dialogs/pointer_menu.h"

#include <algorithm>
#include <cassert>

#include "dialogs/modal_loop.h"

namespace dialogs {

namespace {

bool jumpsHomeEnd(MenuJumps jumps) {
    return jumps != MenuJumps::NONE;
}

}  // namespace

std::vector<int> consecutiveRows(int first, int count) {
    std::vector<int> rows;
    for (int row = first; row < first + count; ++row) rows.push_back(row);
    return rows;
}

MenuKey applyMenuKey(PointerMenu& menu, const platform::Key& key) {
    namespace scan = platform::scan;
    assert(!menu.rows.empty() && "a pointer menu needs at least one row");
    if (key.none()) return MenuKey::NONE;
    if (key.isChar(platform::KEY_ESC)) return MenuKey::CLOSE;
    if (key.isChar(platform::KEY_ENTER) || (menu.spaceActs && key.isChar(' '))) return MenuKey::ACT;

    const int last = static_cast<int>(menu.rows.size()) - 1;
    // Without pages, Page Up and Page Down fall through to OTHER, so the dialog can use them
    // itself.
    const bool pages = menu.jumps == MenuJumps::HOME_END_AND_PAGES;
    int wanted = menu.selected;
    if (key.isExtended(scan::UP))
        wanted = menu.selected - 1;
    else if (key.isExtended(scan::DOWN))
        wanted = menu.selected + 1;
    else if (jumpsHomeEnd(menu.jumps) &&
             (key.isExtended(scan::HOME) || (pages && key.isExtended(scan::PGUP))))
        wanted = 0;
    else if (jumpsHomeEnd(menu.jumps) &&
             (key.isExtended(scan::END) || (pages && key.isExtended(scan::PGDN))))
        wanted = last;
    else
        return MenuKey::OTHER;

    // Only a single step can overshoot: with three rows, Down on index 2 wants 3, is held at 2 and
    // gives NONE.
    wanted = wanted < 0 ? 0 : wanted > last ? last : wanted;
    if (wanted == menu.selected) return MenuKey::NONE;
    menu.selected = wanted;
    return MenuKey::MOVED;
}

MenuKey applyMenuMouse(PointerMenu& menu, const platform::Mouse& mouse) {
    using platform::MouseAction;
    namespace scan = platform::scan;
    // Before the column test, so the wheel works wherever the mouse stands.
    if (mouse.isWheel())
        return applyMenuKey(
            menu,
            platform::extendedKey(mouse.action == MouseAction::WHEEL_UP ? scan::UP : scan::DOWN));
    if (!mouse.is(MouseAction::PRESS) || mouse.col < menu.left || mouse.col > menu.right)
        return MenuKey::NONE;
    const auto row = std::find(menu.rows.begin(), menu.rows.end(), mouse.row);
    if (row == menu.rows.end()) return MenuKey::NONE;
    const int index = static_cast<int>(row - menu.rows.begin());
    // A double click on another row first moves there (clickActed false), and its second press
    // acts. On the pointer's row the first press acts (clickActed true) and the second gives NONE.
    // The index must be compared before menu.selected is overwritten below.
    const bool acts = mouse.doubleClick ? !menu.clickActed : index == menu.selected;
    const bool moves = index != menu.selected;
    menu.selected = index;
    menu.clickActed = acts;
    return acts ? MenuKey::ACT : moves ? MenuKey::MOVED : MenuKey::NONE;
}

void drawPointer(platform::Machine& m, const PointerMenu& menu) {
    m.cell(platform::WORK_PAGE, {menu.selectedRow(), menu.column}) = menu.pointer;
}

MenuEnd runPointerMenu(platform::Machine& m, PointerMenu& menu, const std::function<void()>& draw,
                       const std::function<bool(int)>& act,
                       const std::function<void(const platform::Key&)>& other) {
    // Stands unless `act` returns true.
    MenuEnd end = MenuEnd::BY_ESC;
    const auto drawMenu = [&] {
        draw();
        // After `draw`, which draws the whole dialog and would cover the pointer.
        drawPointer(m, menu);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    };
    // A key, or a mouse event that the menu takes as the key it stands for.
    const auto answerMenu = [&](MenuKey menuKey, const platform::Key& key) {
        switch (menuKey) {
            case MenuKey::CLOSE: return ModalStep::DONE;
            case MenuKey::ACT:
                // A false from `act` keeps the menu open, and the next pass draws what it changed.
                if (!act(menu.selected)) break;
                end = MenuEnd::BY_ACTION;
                return ModalStep::DONE;
            case MenuKey::OTHER:
                if (other) other(key);
                break;
            case MenuKey::NONE:
            case MenuKey::MOVED: break;
        }
        return ModalStep::GO_ON;
    };
    const auto answer = [&](const ModalInput& input) {
        if (const platform::Key* key = std::get_if<platform::Key>(&input))
            return answerMenu(applyMenuKey(menu, *key), *key);
        // The empty key never reaches `other`: a mouse event gives no OTHER, as the wheel is
        // handed on as Up or Down.
        return answerMenu(applyMenuMouse(menu, std::get<platform::Mouse>(input)), platform::Key{});
    };
    runModal(m, {.draw = drawMenu, .answer = answer});
    return end;
}

}  // namespace dialogs
