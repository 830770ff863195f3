/*
 * Draws a new world on a headless machine and runs the main loop on it under scripted keys.
 */
#include "support/editor_fixture.h"

#include "board_view/renderer.h"
#include "shell/main_loop.h"
#include "support/headless_fixture.h"

namespace testing_support {

Editor::Editor(std::string_view keys) : m(machineWithKeys(keys)) {
    world::newWorld(s.world, s.board);
    m.setColour(0x0F);
    m.clearScreen();
    m.copyPage(platform::WORK_PAGE, platform::CLEAN_PAGE);
    board_view::drawWholeBoard(m, s);
}

void Editor::run() {
    // The program's end arrives as an exception; caught here, it leaves m and s readable.
    try {
        shell::runEditor(m, s);
    } catch (const platform::ProgramEnd&) {
    }
}

std::string screenText(const platform::Machine& m, int row) {
    return rowText(m, platform::VISIBLE_PAGE, row, 1, platform::SCREEN_COLS);
}

}  // namespace testing_support
