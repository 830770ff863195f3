#include "dialogs/attributes.h"
#include "dialogs/box.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/pickers.h"
#include "shell/config.h"
#include "shell/renderer.h"

namespace shell {

using namespace dialogs;
using world::Settings;

namespace {

// The rows of the dialog, top to bottom, in the order Up and Down move through them.
constexpr int ROWS[] = {10, 11, 13, 16, 18};
constexpr int ROW_COUNT = sizeof ROWS / sizeof ROWS[0];

void drawConfigDialog(platform::Machine& m, const Settings& settings, int selected) {
    drawBox(m, 7, 11, 19, 50, RAISED);
    drawBox(m, 12, 44, 14, 48, SUNKEN);
    drawBox(m, 15, 44, 17, 48, SUNKEN);
    m.setColor(onColour(WHITE, BLUE));
    drawCenteredText(m, 8, "Configuration:");
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    m.printAt(10, 15, "[ ] World name is filename");
    m.printAt(11, 15, "Standard board:");
    m.printAt(13, 15, "Char for empty:");
    m.printAt(16, 15, "Char for invisible:");
    m.printAt(18, 15, "[ ] [Enter] grabs");
    m.setColor(onColour(WHITE, BLUE));
    if (settings.worldNameIsFilename) m.printAt(10, 16, "\xFB");
    if (settings.enterGrabs) m.printAt(18, 16, "\xFB");
    m.cell(platform::WORK_PAGE, 13, 46) = {settings.charForEmpty, 0x07};
    m.cell(platform::WORK_PAGE, 16, 46) = {settings.charForInvisible, 0x07};
    const std::string& board = settings.standardBoard;
    m.setColor(onColour(LIGHT_CYAN, BLUE));
    m.printAt(11, 49 - static_cast<int>(board.size()), board);
    for (int row : ROWS) m.cell(platform::WORK_PAGE, row, 13) = {' ', 0x1F};
    m.cell(platform::WORK_PAGE, ROWS[selected], 13) = {16, 0x1B};
}

void actOnRow(platform::Machine& m, Settings& settings, int row) {
    switch (row) {
        case 10: settings.worldNameIsFilename = !settings.worldNameIsFilename; break;
        case 11: {
            // The file keeps 12 characters of the name; a longer one could not be found again.
            const std::string name = selectFileName(m, "*.BRD");
            if (name.size() <= STANDARD_BOARD_NAME_LENGTH) settings.standardBoard = name;
            break;
        }
        case 13: settings.charForEmpty = pickCharacter(m, settings.charForEmpty); break;
        case 16: settings.charForInvisible = pickCharacter(m, settings.charForInvisible); break;
        case 18: settings.enterGrabs = !settings.enterGrabs; break;
        default: break;
    }
}

}  // namespace

void configDialog(platform::Machine& m, world::Session& s) {
    Settings& settings = s.editor.settings;
    int selected = 0;
    for (;;) {
        drawConfigDialog(m, settings, selected);
        showPage(m);
        m.idle();
        const platform::Key key = m.pollKey();
        if (key.isExtended(platform::scan::UP) && selected > 0) --selected;
        if (key.isExtended(platform::scan::DOWN) && selected < ROW_COUNT - 1) ++selected;
        if (key.isChar(platform::KEY_ENTER) || key.isChar(' '))
            actOnRow(m, settings, ROWS[selected]);
        if (key.isChar(platform::KEY_ESC)) break;
    }
    drawWholeBoard(m, s);
    std::string error;
    if (!writeConfig(settings, error))
        showMessage(
            m, {std::string("Could not save the settings in ") + CONFIG_FILE_NAME + ":", error});
}

}  // namespace shell
