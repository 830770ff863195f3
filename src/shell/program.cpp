#include "shell/program.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board_view/renderer.h"
#include "dialogs/message_box.h"
#include "font/font_install.h"
#include "font/glyphs/font_file.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "shell/config.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "shell/startup.h"
#include "shell/test_run.h"
#include "world/recovery_copy.h"
#include "world/session/session.h"
#include "world/untitled_name.h"
#include "world/world_messages.h"
#include "world/world_reader.h"
#include "world/world_writer.h"

namespace shell {

namespace {

// Text mode with page 0 both shown and drawn on, white on black, no cursor, cleared.
void setUpScreen(platform::Machine& m) {
    m.setDisplayedPage(platform::WORK_PAGE);
    m.setDrawPage(platform::WORK_PAGE);
    m.setColor(platform::onColour(platform::WHITE, platform::BLACK));
    m.showCursor(false);
    m.clearScreen();
    for (int page = 1; page < platform::PAGE_COUNT; ++page) m.copyPage(platform::WORK_PAGE, page);
}

void exitSteps(platform::Machine& m, world::Session& s) {
    s.store.discardStore();
    m.setColor(platform::onColour(platform::LIGHT_GREY, platform::BLACK));
    m.setDisplayedPage(platform::WORK_PAGE);
    m.clearScreen();
}

// A new world (from the standard board when one is configured) under the file name, its
// board 0 in the store.
void startNewWorld(platform::Machine& m, world::Session& s, const std::string& fileName) {
    world::newWorld(s.world, s.board);
    s.world.fileName = fileName;
    const std::string& standard = s.editor.settings.standardBoard;
    if (!standard.empty()) world::readBoardFile(s, standard);
    world::storeCurrentBoard(m, s);
}

// The world named on the command line, or a new one. A named world that does not exist yet
// gives a new world under that name, so that S offers to save it there; one that exists but
// is refused gives a new world under a name no file has (untitled_name.h), so that S cannot
// replace the file. Returns the message still to be shown once the board is on the screen.
std::vector<std::string> openFirstWorld(platform::Machine& m, world::Session& s,
                                        const std::string& name) {
    if (name.empty()) {
        startNewWorld(m, s, world::untitledFileName());
        return {};
    }
    if (!platform::fileExists(name)) {
        startNewWorld(m, s, name);
        return world::newWorldMessage(name);
    }
    std::vector<std::string> refusal;
    if (world::loadWorld(m, s, name, &refusal)) return {};
    startNewWorld(m, s, world::untitledFileName());
    return world::refusedForNewWorldMessage(std::move(refusal), s.world.fileName);
}

// The recovery copy a killed editor left for the world named on the command line, when the user
// takes it; the board is redrawn then.
Recovery recoverUnsavedEdits(platform::Machine& m, world::Session& s, const CommandLine& line) {
    const std::string name =
        line.worldArgument.empty() ? std::string(world::UNTITLED_FILE_NAME) : line.worldArgument;
    if (!offerRecoveryCopy(m, s, name)) return Recovery::ON;
    board_view::drawWholeBoard(m, s);
    return Recovery::RECOVERED;
}

// Start-up up to the first frame. Returns the exit status when the run ends here, or -1.
int startUp(platform::Machine& m, world::Session& s, const CommandLine& line, Recovery& recovery) {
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
    world::removeInterruptedCopies();
    readConfig(s.editor.settings);
    // Only a test world that is there and opened whole is resumed: a new world under its name,
    // or one opened in part (renamed UNTITLED.ZZT), must not take on the names of the world
    // tested, where S would then save it.
    const bool testWorld =
        line.worldArgument == TEST_WORLD_FILE && platform::fileExists(TEST_WORLD_FILE);
    const std::vector<std::string> message = openFirstWorld(m, s, line.worldArgument);
    if (testWorld && s.world.fileName == TEST_WORLD_FILE) resumeTestRun(m, s);

    setUpScreen(m);
    font::setFontScreenMode(m, s.editor.compatibilityMode);
    font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    board_view::drawWholeBoard(m, s);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    recovery = recoverUnsavedEdits(m, s, line);
    if (recovery != Recovery::RECOVERED && !message.empty()) dialogs::showMessage(m, message);
    return -1;
}

}  // namespace

int runProgram(platform::Machine& m, const std::string& commandLine) {
    const auto session = std::make_unique<world::Session>();
    world::Session& s = *session;
    Recovery recovery = Recovery::ON;
    int status = 0;
    try {
        if (status = startUp(m, s, parseCommandLine(commandLine), recovery); status >= 0) {
            m.finish();
            return status;
        }
        runEditor(m, s, recovery);
        status = 0;
    } catch (const platform::ProgramEnd& end) {
        // A test run ends here, and so does a used-up key script (whose dumps are written).
        status = end.status;
    }
    exitSteps(m, s);
    m.finish();
    return status;
}

}  // namespace shell
