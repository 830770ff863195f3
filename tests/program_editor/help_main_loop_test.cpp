// H in the main loop and F1 in the program editor open the help, and the window follows its
// links there as anywhere.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "platform/key.h"
#include "support/editor_fixture.h"
#include "support/headless_fixture.h"
#include "support/program_run.h"

namespace {

using testing_support::Editor;
using testing_support::rowText;
using testing_support::TempDir;

// Runs scripted keys through the main loop and the program editor, then reads the screen they
// leave. Each test first writes a small KELPO.HLP, in which Down reaches the link of the index
// section and Enter follows it to "Some text". One script ends inside the help to show that links
// work there, the other leaves with Esc to show that the caller draws its own screen again.
TEST(HelpFromTheMainLoop, HOpensTheHelpAndEscGoesBackToTheBoard) {
    TempDir dir;
    testing_support::writeFile("KELPO.HLP",
                               "$Index\r\n>keys;Keys\r\n#END\r\n:keys\r\nSome text\r\n");
    for (const char* h : {"H", "h"}) {
        Editor open(std::string(h) + "<Down><Enter>");
        open.run();
        EXPECT_EQ(rowText(open.m, platform::VISIBLE_PAGE, 13, 10, 9), "Some text") << h;

        Editor closed(std::string(h) + "<Esc>");
        closed.run();
        // Sixty cells from column 1 span the window's whole width on its title row, so a leftover
        // of frame or title would show up here.
        EXPECT_EQ(rowText(closed.m, platform::VISIBLE_PAGE, 4, 1, 60), std::string(60, '\0'))
            << h << ": the board is drawn again where the window was";
    }
}

TEST(HelpFromTheProgramEditor, F1OpensTheHelpAndEscGoesBackToTheProgram) {
    TempDir dir;
    testing_support::writeFile("KELPO.HLP",
                               "$Index\r\n>keys;Keys\r\n#END\r\n:keys\r\nSome text\r\n");
    using namespace program_editor_test;
    const world::StatRecord record = recordWith("@guard\r");
    const EditorRun open = runEditor(record, "<F1><Down><Enter>");
    EXPECT_EQ(program_editor_test::rowText(open.screen, 13, 10, 9), "Some text");

    const EditorRun back = runEditor(record, "<F1><Esc>");
    EXPECT_FALSE(back.closed) << "Esc closed the help, not the editor";
    // The help's middle row and the program's line share row 13, column 10, so "@guard" here also
    // proves that the help text is gone.
    EXPECT_EQ(program_editor_test::rowText(back.screen, 13, 10, 6), "@guard")
        << "the program is shown again";
}

}  // namespace
