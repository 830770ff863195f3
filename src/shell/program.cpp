#include "shell/program.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "board_view/renderer.h"
#include "board_view/sidebar.h"
#include "dialogs/message_box.h"
#include "font/font_install.h"
#include "font/glyphs/font_file.h"
#include "platform/attributes.h"
#include "platform/dos_files.h"
#include "platform/exit_cleanup.h"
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
    m.setColour(platform::onColour(platform::WHITE, platform::BLACK));
    m.showCursor(false);
    m.clearScreen();
    for (int page = 1; page < platform::PAGE_COUNT; ++page) m.copyPage(platform::WORK_PAGE, page);
}

void exitSteps(platform::Machine& m, world::Session& s) {
    s.store.discardStore();
    m.setColour(platform::onColour(platform::LIGHT_GREY, platform::BLACK));
    m.setDisplayedPage(platform::WORK_PAGE);
    m.clearScreen();
}

// A new world (from the standard board when one is configured) under the file name, its
// board 0 in the store.
void startNewWorld(platform::Machine& m, world::Session& s, const std::string& fileName) {
    world::newWorld(s.world, s.board);
    s.world.fileName = fileName;
    const std::string& standard = s.editor.settings.standardBoard;
    // A standard board that cannot be read leaves the new world's empty board; one that cannot
    // be stored has been reported, and stays open as it is.
    if (!standard.empty()) (void)world::readBoardFile(s, standard);
    (void)world::storeCurrentBoard(m, s);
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

// The board and the sidebar, as the first frame will show them, on the work page.
void drawEditorScreen(platform::Machine& m, const world::Session& s) {
    board_view::drawWholeBoard(m, s);
    board_view::drawSidebar(m, s);
    board_view::showPage(m);
}

// The file name another editor's question names: the world file's own, as the folder holds it.
std::string ownerFileName(const world::CopyOwner& owner) {
    return owner.key.substr(owner.key.find_last_of('/') + 1);
}

// The test world resumed: its names, and what the editor takes up again from its record.
void takeUpTestRun(TestRunRecord& record, EditorStart& start) {
    start.owner = record.owner;
    start.unsaved = record.unsaved;
    start.adoptedCopy = world::recoveryCopyPath(record.owner, record.pid);
    start.undo = std::move(record.undo);
    start.clipboard = std::move(record.clipboard);
}

// Start-up up to the first frame. Returns the exit status when the run ends here, or -1.
int startUp(platform::Machine& m, world::Session& s, const CommandLine& line,
            const std::string& launcherNote, EditorStart& start) {
    if (!line.launcherMarker) {
        if (!passStartupGate(m)) return 0;
        s.editor.compatibilityMode = true;
    }
    const auto standardFont = font::readStandardFont();
    if (!standardFont) {
        std::cerr << "quillan: " << standardFont.error().what << "\n";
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
    std::vector<std::string> message = openFirstWorld(m, s, line.worldArgument);
    // Its copies belong to the file named, whatever name the world has now.
    start.keepsRecovery = true;
    start.owner = world::ownerOfOpening(line.worldArgument);
    bool resumed = false;
    if (testWorld && s.world.fileName == TEST_WORLD_FILE) {
        TestRunResume resume = resumeTestRun(m, s);
        if (!resume.message.empty()) message = std::move(resume.message);
        if (resume.record) takeUpTestRun(*resume.record, start);
        resumed = resume.record.has_value();
    }

    setUpScreen(m);
    font::setFontScreenMode(m, s.editor.compatibilityMode);
    font::installFont(m, s.editor.workingFont, s.editor.compatibilityMode);
    // The questions and messages of start-up are asked over the whole editor screen.
    drawEditorScreen(m, s);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    if (!start.owner.newWorld && !openAnyway(m, start.owner, ownerFileName(start.owner))) return 0;
    if (!resumed)
        if (const std::optional<std::string> copy = offerRecoveryCopies(m, s, start.owner)) {
            drawEditorScreen(m, s);
            start.unsaved = true;
            start.adoptedCopy = *copy;
            message.clear();  // the copy's opening said what there was to say
        }
    if (!message.empty()) dialogs::showMessage(m, message);
    if (!launcherNote.empty()) dialogs::showMessage(m, {launcherNote, "Press any key."});
    return -1;
}

}  // namespace

int runProgram(platform::Machine& m, const std::string& commandLine,
               const std::string& launcherNote) {
    platform::endOnUserAndTimerSignals();
    const auto session = std::make_unique<world::Session>();
    world::Session& s = *session;
    EditorStart start;
    int status = 0;
    try {
        if (status = startUp(m, s, parseCommandLine(commandLine), launcherNote, start);
            status >= 0) {
            s.store.discardStore();  // a world opened and then declined leaves nothing behind
            m.finish();
            return status;
        }
        runEditor(m, s, std::move(start));
        status = 0;
    } catch (const platform::ProgramEnd& end) {
        // A test run ends here, and so do a used-up key script (whose dumps are written), a
        // hang-up or SIGTERM and the end of the terminal's input.
        status = end.status;
    }
    exitSteps(m, s);
    m.finish();
    return status;
}

}  // namespace shell
