/*
 * Lets the user change the settings in place: the pointer menu reports the chosen entry as an
 * index, ROWS turns that into a screen row, and the row picks the setting. Changes go straight
 * into the session's settings, and the drawing callback paints the box from those same settings,
 * so there is no second copy to keep in step. When the menu ends, the board is redrawn first and
 * the settings are written after it, so a failure message appears over the board.
 */
#include <iterator>

#include "board_view/renderer.h"
#include "dialogs/box.h"
#include "dialogs/file_selector.h"
#include "dialogs/message_box.h"
#include "dialogs/pickers.h"
#include "dialogs/pointer_menu.h"
#include "platform/attributes.h"
#include "shell/config.h"
#include "world/file_kinds.h"

namespace shell {

using namespace dialogs;
using namespace platform;
using world::Settings;

namespace {

// The rows of the dialog, top to bottom, in the order Up and Down move through them.
constexpr ScreenRect BOX{7, 11, 19, 50};
// These are the screen rows the labels are printed on and also the case values in actOnRow, so a
// moved row has to be changed in all three places.
constexpr int ROWS[] = {10, 11, 13, 16, 18};
constexpr int POINTER_COLUMN = 13;
// Where the pointer is not, its column holds a blank in white on blue.
constexpr platform::Cell NO_POINTER_CELL{' ', onColour(WHITE, BLUE)};

void drawConfigDialog(platform::Machine& m, const Settings& settings) {
    drawBox(m, BOX, RAISED);
    drawBox(m, {12, 44, 14, 48}, SUNKEN);
    drawBox(m, {15, 44, 17, 48}, SUNKEN);
    m.setColour(onColour(WHITE, BLUE));
    drawCentredText(m, 8, "Configuration:");
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    m.printAt({10, 15}, "[ ] World name is filename");
    m.printAt({11, 15}, "Standard board:");
    m.printAt({13, 15}, "Char for empty:");
    m.printAt({16, 15}, "Char for invisible:");
    m.printAt({18, 15}, "[ ] [Enter] grabs");
    m.setColour(onColour(WHITE, BLUE));
    if (settings.worldNameIsFilename) m.printAt({10, 16}, "\xFB");
    if (settings.enterGrabs) m.printAt({18, 16}, "\xFB");
    // Both characters are set as cells in the middle of their sunken boxes: the first box spans
    // rows 12 to 14 and columns 44 to 48, so its centre is row 13, column 46.
    m.cell(platform::WORK_PAGE, {13, 46}) = {settings.charForEmpty, 0x07};
    m.cell(platform::WORK_PAGE, {16, 46}) = {settings.charForInvisible, 0x07};
    const std::string& board = settings.standardBoard;
    m.setColour(onColour(LIGHT_CYAN, BLUE));
    // Right-aligned, with the last character in column 48: a name of 12 characters starts in
    // column 37.
    m.printAt({11, 49 - static_cast<int>(board.size())}, board);
    for (int row : ROWS) m.cell(platform::WORK_PAGE, {row, POINTER_COLUMN}) = NO_POINTER_CELL;
}

void actOnRow(platform::Machine& m, Settings& settings, int row) {
    switch (row) {
        case 10: settings.worldNameIsFilename = !settings.worldNameIsFilename; break;
        case 11: {
            // The file keeps 12 characters of the name; a longer one could not be found again.
            const std::string name = selectFileName(m, world::BOARD_FILES);
            // A name of 13 or more characters leaves the old standard board in place.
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
    PointerMenu menu{.rows = {std::begin(ROWS), std::end(ROWS)},
                     .column = POINTER_COLUMN,
                     .jumps = MenuJumps::NONE,
                     .left = BOX.left,
                     .right = BOX.right};
    runPointerMenu(
        m, menu, [&] { drawConfigDialog(m, settings); },
        [&](int selected) {
            actOnRow(m, settings, ROWS[static_cast<size_t>(selected)]);
            return false;
        });
    board_view::drawWholeBoard(m, s);
    // If the write fails, the changed settings stay in force for this session and only the file
    // keeps its old contents.
    if (const platform::Status written = writeConfig(settings); !written)
        showMessage(m, {std::string("Could not save the settings in ") + CONFIG_FILE_NAME + ":",
                        written.error().what});
}

}  // namespace shell
