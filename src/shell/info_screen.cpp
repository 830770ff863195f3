#include "shell/info_screen.h"

#include <string>
#include <string_view>

#include "board_view/renderer.h"
#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "platform/attributes.h"

namespace shell {

using namespace dialogs;
using namespace platform;

namespace {

constexpr int BOX_TOP = 5;
constexpr int BOX_LEFT = 10;
constexpr int BOX_BOTTOM = 21;
constexpr int BOX_RIGHT = 51;
// The columns between the two sides of the frame: 51 - 10 - 1 = 40.
constexpr size_t INNER_WIDTH = BOX_RIGHT - BOX_LEFT - 1;

// Names and titles can be longer than the box on this host; they are cut so that no
// line runs over the frame or onto the next line.
void drawLine(platform::Machine& m, int row, std::string_view text) {
    drawCentredText(m, row, text.substr(0, INNER_WIDTH));
}

std::string withBlank(long number) {
    return " " + std::to_string(number);
}

}  // namespace

void infoScreen(platform::Machine& m, const world::Session& s) {
    m.copyPage(platform::WORK_PAGE, platform::SAVE_PAGE);
    drawBox(m, {BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT}, RAISED);

    const world::World& w = s.world;
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    drawLine(m, 8, "Free conventional memory:" + withBlank(m.freeMemoryKb()) + " kb");
    drawLine(m, 10, "Current world file: " + w.fileName);
    drawLine(m, 11, "Current world name: " + w.name);
    drawLine(m, 12, "Current board title: ");
    drawLine(m, 13, w.boards[w.currentBoard].title);
    drawLine(m, 14, "Boards:" + withBlank(w.boardCount));
    drawLine(m, 15, "Objects:" + withBlank(s.board.statCount) + "/151");
    drawLine(m, 16, "Boardnumber:" + withBlank(w.currentBoard));
    drawLine(m, 17,
             "Cursor position: (" + std::to_string(s.editor.x) + "," + withBlank(s.editor.y) + ")");

    m.setColour(onColour(LIGHT_BLUE, BLUE));
    drawLine(m, 19, "Written in C++20, built with CMake;");
    drawLine(m, 20, "SDL2 gives it its window and sound.");

    board_view::showPage(m);
    dialogs::waitForAnyKey(m);  // any key or a click closes the screen
    m.copyPage(platform::SAVE_PAGE, platform::WORK_PAGE);
}

}  // namespace shell
