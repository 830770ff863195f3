#include "shell/program.h"

#include "dialogs/attributes.h"
#include "shell/main_loop.h"
#include "shell/renderer.h"
#include "world/session.h"

namespace shell {

namespace {

void setUpScreen(platform::Machine& m) {
    m.setDisplayedPage(platform::WORK_PAGE);
    m.setDrawPage(platform::WORK_PAGE);
    m.setColor(dialogs::onColour(dialogs::WHITE, dialogs::BLACK));
    m.showCursor(false);
    m.clearScreen();
    m.setTextMode350();
}

void exitSteps(platform::Machine& m, world::Session& s) {
    s.store.discardStore();
    m.setColor(dialogs::onColour(dialogs::LIGHT_GREY, dialogs::BLACK));
    m.setDisplayedPage(platform::WORK_PAGE);
    m.clearScreen();
}

}  // namespace

int runProgram(platform::Machine& m, const std::string& commandLine) {
    (void)commandLine;
    world::Session s;
    world::newWorld(s.world, s.board);
    setUpScreen(m);
    for (int page = 0; page < platform::PAGE_COUNT; ++page) m.copyPage(platform::WORK_PAGE, page);
    drawWholeBoard(m, s);
    m.setDisplayedPage(platform::VISIBLE_PAGE);
    try {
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
