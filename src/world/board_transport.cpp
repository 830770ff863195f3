/*
 * Shows a two-row menu that reads a board file into the session or writes the session's board to
 * one. transportDialog gives runPointerMenu one callback to draw the box and one to act on the
 * chosen row, and the bool from importBoard or exportBoard goes back to that loop.
 */
#include "world/board_transport.h"

#include "dialogs/box.h"
#include "dialogs/file_name_prompt.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/pointer_menu.h"
#include "platform/attributes.h"
#include "world/file_kinds.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace world {

using namespace dialogs;
using namespace platform;
namespace {

constexpr ScreenRect BOX{10, 21, 15, 40};
// Used both to print the labels and as the menu's rows, so text and selection stay aligned; both
// must lie inside BOX.
constexpr int IMPORT_ROW = 13;
constexpr int EXPORT_ROW = 14;

void drawMenu(platform::Machine& m) {
    drawBox(m, BOX, RAISED);
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 11, "Transport");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    m.printAt({IMPORT_ROW, 25}, "Import board");
    m.printAt({EXPORT_ROW, 25}, "Export board");
}

// Returns true when a board was imported.
[[nodiscard]] bool importBoard(platform::Machine& m, Session& s) {
    const std::string name = selectFileName(m, BOARD_FILES);
    // No name chosen: return before the session is touched.
    if (name.empty()) return false;
    if (!readBoardFile(s, name)) showMessage(m, {"Could not read " + name, "as a board file."});
    return true;
}

// Returns true when the board was written.
[[nodiscard]] bool exportBoard(platform::Machine& m, Session& s) {
    const std::string name = promptNewFileName(
        m, DEFAULT_EXPORT_NAME, [&s](const std::string& file) { return s.files.wrote(file); });
    if (name.empty()) return false;
    return writeBoardFile(m, s, name);  // a failure has shown its message
}

}  // namespace

void transportDialog(platform::Machine& m, Session& s) {
    PointerMenu menu{
        .rows = {IMPORT_ROW, EXPORT_ROW}, .column = 23, .left = BOX.left, .right = BOX.right};
    runPointerMenu(
        m, menu, [&] { drawMenu(m); },
        [&](int selected) { return selected == 0 ? importBoard(m, s) : exportBoard(m, s); });
}

}  // namespace world
