// H in the main loop opens the help, and the window follows its links there as anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/key.h"
#include "shell/command_table.h"
#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using testing_support::Editor;
using testing_support::rowText;
using testing_support::TempDir;

TEST(HelpFromTheMainLoop, HOpensTheHelpAndEscGoesBackToTheBoard) {
    if (!shell::findCommand(platform::charKey('H')))
        GTEST_SKIP() << "H is not in the main loop's command table yet";
    TempDir dir;
    testing_support::writeFile("KELPO.HLP",
                               "$Index\r\n>keys;Keys\r\n#END\r\n:keys\r\nSome text\r\n");
    for (const char* h : {"H", "h"}) {
        Editor open(std::string(h) + "<Down><Enter>");
        open.run();
        EXPECT_EQ(rowText(open.m, platform::VISIBLE_PAGE, 13, 10, 9), "Some text") << h;

        Editor closed(std::string(h) + "<Esc>");
        closed.run();
        EXPECT_EQ(rowText(closed.m, platform::VISIBLE_PAGE, 4, 1, 60), std::string(60, '\0'))
            << h << ": the board is drawn again where the window was";
    }
}

}  // namespace
