#include "world/board_transport.h"

#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "dialogs/edit_field.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace world {

using namespace dialogs;
namespace scan = platform::scan;

namespace {

void drawMenu(platform::Machine& m, int sel) {
    drawBox(m, 10, 21, 15, 40, RAISED);
    m.setColor(onColour(WHITE, BLUE));
    drawCenteredText(m, 11, "Transport");
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    m.printAt(13, 25, "Import board");
    m.printAt(14, 25, "Export board");
    m.cell(platform::WORK_PAGE, 13 + sel, 23) = {16, 0x1B};
    m.copyPage(platform::WORK_PAGE, platform::VISIBLE_PAGE);
}

// Returns true when a board was imported.
bool importBoard(platform::Machine& m, Session& s) {
    const std::string name = selectFileName(m, "*.BRD");
    if (name.empty()) return false;
    if (!readBoardFile(s, name)) showMessage(m, {"Could not read " + name, "as a board file."});
    return true;
}

// Returns true when the board was written.
bool exportBoard(platform::Machine& m, Session& s) {
    drawBox(m, 10, 21, 15, 40, RAISED);
    drawBox(m, 12, 23, 14, 38, SUNKEN);
    m.setColor(onColour(WHITE, BLUE));
    drawCenteredText(m, 11, "Type filename:");
    m.setDisplayedPage(platform::WORK_PAGE);
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    m.gotoRC(13, 25);
    const std::string name = editField(m, 12, DEFAULT_EXPORT_NAME, FILENAME_CHARS);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    if (name.empty() || wasEscaped(name)) return false;
    return writeBoardFile(m, s, name);  // a failure has shown its message
}

}  // namespace

void transportDialog(platform::Machine& m, Session& s) {
    int sel = 0;
    for (;;) {
        drawMenu(m, sel);
        m.idle();
        const platform::Key key = m.pollKey();
        if (key.isExtended(scan::PGUP) || key.isExtended(scan::HOME)) sel = 0;
        if (key.isExtended(scan::PGDN) || key.isExtended(scan::END)) sel = 1;
        if (key.isExtended(scan::DOWN)) sel += 1;
        if (key.isExtended(scan::UP)) sel -= 1;
        sel = sel < 0 ? 0 : sel > 1 ? 1 : sel;
        if (key.isChar(platform::KEY_ESC)) return;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' ')) {
            if (sel == 0 ? importBoard(m, s) : exportBoard(m, s)) return;
        }
    }
}

}  // namespace world
