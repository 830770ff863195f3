#include "shell/program.h"

#include <iostream>
#include <memory>

#include "dialogs/attributes.h"
#include "font/font_file.h"
#include "font/font_install.h"
#include "shell/config.h"
#include "shell/main_loop.h"
#include "shell/renderer.h"
#include "shell/startup.h"
#include "world/session.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace shell {

namespace {

// Text mode with page 0 both shown and drawn on, white on black, no cursor, cleared.
void setUpScreen(platform::Machine& m) {
    m.setDisplayedPage(platform::WORK_PAGE);
    m.setDrawPage(platform::WORK_PAGE);
    m.setColor(dialogs::onColour(dialogs::WHITE, dialogs::BLACK));
    m.showCursor(false);
    m.clearScreen();
    for (int page = 1; page < platform::PAGE_COUNT; ++page) m.copyPage(platform::WORK_PAGE, page);
}

void exitSteps(platform::Machine& m, world::Session& s) {
    s.store.discardStore();
    m.setColor(dialogs::onColour(dialogs::LIGHT_GREY, dialogs::BLACK));
    m.setDisplayedPage(platform::WORK_PAGE);
    m.clearScreen();
}

// The world named on the command line, or a new one (from the standard board when one is
// configured). A named world that cannot be loaded gives a new world under that name, so
// that S offers to save it there. Either way board 0 or the open board is in the store.
void openFirstWorld(platform::Machine& m, world::Session& s, const std::string& name) {
    if (!name.empty() && world::loadWorld(m, s, name)) return;
    world::newWorld(s.world, s.board);
    if (!name.empty()) s.world.fileName = name;
    const std::string& standard = s.editor.settings.standardBoard;
    if (!standard.empty()) world::readBoardFile(s, standard);
    world::storeCurrentBoard(m, s);
}

// Start-up up to the first frame. Returns the exit status when the run ends here, or -1.
int startUp(platform::Machine& m, world::Session& s, const CommandLine& line) {
    if (!line.launcherMarker) {
        if (!passStartupGate(m)) return 0;
        s.editor.compatibilityMode = true;
    }
    std::string error;
    const auto standardFont = font::readStandardFont(error);
    if (!standardFont) {
        std::cerr << "quillan: " << error << "\n";
        return 1;
    }
    s.standardFont = *standardFont;
    s.editor.workingFont = *standardFont;
    m.setAdapterFont(*standardFont);
    m.showCursor(false);
    world::removeLeftovers(line.worldArgument);
    readConfig(s.editor.settings);
    openFirstWorld(m, s, line.worldArgument);

    setUpScreen(m);
    font::setFontScreenMode(m, s.editor.compatibilityMode);
    font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    drawWholeBoard(m, s);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    return -1;
}

}  // namespace

int runProgram(platform::Machine& m, const std::string& commandLine) {
    const auto session = std::make_unique<world::Session>();
    world::Session& s = *session;
    try {
        if (const int status = startUp(m, s, parseCommandLine(commandLine)); status >= 0) {
            m.finish();
            return status;
        }
        runEditor(m, s);
    } catch (const platform::ProgramEnd& end) {
        s.store.discardStore();
        return end.status;
    }
    exitSteps(m, s);
    m.finish();
    return 0;
}

}  // namespace shell
