/*
 * Splits the command line into a marker flag and a world name, and shows a warning that waits for
 * one key. The parser needs no machine; the gate makes the page it draws on the displayed one, so
 * the warning is in view before the wait begins.
 */
#include "shell/startup.h"

#include "dialogs/box.h"
#include "dialogs/modal_loop.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"

namespace shell {

using namespace dialogs;
using namespace platform;

CommandLine parseCommandLine(const std::string& line) {
    const size_t start = line.find_first_not_of(' ');
    const std::string text =
        start == std::string::npos ? "" : platform::upperCase(line.substr(start));
    // Blanks before the marker are dropped but those after it stay: " &town" gives {true, "TOWN"},
    // "& town" gives {true, " TOWN"}.
    if (!text.empty() && text[0] == LAUNCHER_MARKER) return {true, text.substr(1)};
    return {false, text};
}

bool passStartupGate(platform::Machine& m) {
    m.setDrawPage(platform::WORK_PAGE);
    m.setDisplayedPage(platform::WORK_PAGE);
    m.setColour(onColour(LIGHT_GREY, BLACK));
    m.clearScreen();
    drawBox(m, {1, 11, 5, 70}, ALARM);
    m.setColour(onColour(YELLOW, RED));
    m.printAt({2, 14}, "If you have Windows XP or 2000 press [Y] to continue,");
    m.printAt({3, 14}, "otherwise please run KELPO.BAT to start the editor...");
    m.printAt({4, 14}, "Press any other key to exit...");
    m.setColour(onColour(LIGHT_GREY, BLACK));
    m.gotoRC({7, 1});
    m.showCursor(true);  // a text-mode program waiting for a key shows where it waits
    const platform::Key key = dialogs::waitForKey(m);
    return key.isChar('Y') || key.isChar('y');
}

}  // namespace shell
