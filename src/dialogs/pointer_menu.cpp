#include "dialogs/pointer_menu.h"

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

    wanted = wanted < 0 ? 0 : wanted > last ? last : wanted;
    if (wanted == menu.selected) return MenuKey::NONE;
    menu.selected = wanted;
    return MenuKey::MOVED;
}

void drawPointer(platform::Machine& m, const PointerMenu& menu) {
    m.cell(platform::WORK_PAGE, menu.selectedRow(), menu.column) = menu.pointer;
}

MenuEnd runPointerMenu(platform::Machine& m, PointerMenu& menu, const std::function<void()>& draw,
                       const std::function<bool(int)>& act,
                       const std::function<void(const platform::Key&)>& other) {
    MenuEnd end = MenuEnd::BY_ESC;
    const auto drawMenu = [&] {
        draw();
        drawPointer(m, menu);
        m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
    };
    const auto answer = [&](const platform::Key& key) {
        switch (applyMenuKey(menu, key)) {
            case MenuKey::CLOSE: return ModalStep::DONE;
            case MenuKey::ACT:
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
    runModal(m, {.draw = drawMenu, .answer = answerKeys(answer)});
    return end;
}

}  // namespace dialogs
