// The mouse in the program editor: a click puts the cursor on the line and column clicked, the
// wheel scrolls, a drag over lines marks them as the block (as F7 and F8 do).
#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"
#include "program_editor/program_editor.h"

namespace {

using namespace program_editor_test;

// Four lines, the first on row 13 when the editor opens: "two" on row 14 and so on.
const std::string FOUR = "one\rtwo\rthree\rfour\r";

TEST(ProgramMouse, AClickPutsTheCursorOnTheLineAndColumnClicked) {
    const struct {
        const char* keys;
        std::string program;
        std::string edited;
    } cases[] = {
        {"<Click:12,15>X", FOUR, "one\rtwo\rthXree\rfour\r"},       // row 15: line 3, column 3
        {"<Click:40,14>X", FOUR, "one\rtwoX\rthree\rfour\r"},       // past the line's end
        {"<Click:10,12>X", "a\rb\rc\r", "Xa\rb\rc\r"},              // above line 1: line 1
        {"<Down><Down><Click:10,12>X", "a\rb\rc\r", "a\rXb\rc\r"},  // the line above
        {"<Click:10,20>X", FOUR, "one\rtwo\rthree\rXfour\r"},       // below the last: the last
        {"<Click:7,14>X", FOUR, "Xone\rtwo\rthree\rfour\r"},        // beside the text: nothing
        {"<RightClick:12,15>X", FOUR, "Xone\rtwo\rthree\rfour\r"},
        {"<Wheel:Down>X", numberedLines(9),
         "line 1\rline 2\rline 3\rXline 4\rline 5\rline 6\r"
         "line 7\rline 8\rline 9\r"},
        {"<PgDn><Wheel:Down><Wheel:Up>X", numberedLines(9),  // held to the last, then 3 up
         "line 1\rline 2\rline 3\rline 4\rline 5\rXline 6\rline 7\rline 8\rline 9\r"},
    };
    for (const auto& c : cases) {
        const EditorRun run = runEditor(recordWith(c.program), std::string(c.keys) + "<Esc>");
        ASSERT_TRUE(run.closed) << c.keys;
        EXPECT_EQ(run.record, recordWith(c.edited)) << c.keys;
    }
}

TEST(ProgramMouse, ADragOverLinesMarksThemAsTheBlock) {
    // From "two" (row 14) to "four" (row 16): the view stays while the drag goes on, and the
    // cursor ends on the line the drag ended on.
    const EditorRun run = runEditor(recordWith(FOUR), "<Drag:12,14,12,15,11,16>");
    EXPECT_EQ(statusRow(run.screen).substr(0, 9), "Line: 4/4");
    for (int line = 0; line < 4; ++line) {
        const int row = 13 + line - 3;  // "four" on row 13 now
        EXPECT_EQ(cellAt(run.screen, row, 20).attr == 0x70, line >= 1) << "line " << line + 1;
    }
    // Upwards too, and typing is dead while a block is marked, as after F7 and F8.
    const EditorRun up = runEditor(recordWith(FOUR), "<Drag:10,16,10,13>X<Esc>");
    EXPECT_EQ(up.record, recordWith(FOUR));
}

TEST(ProgramMouse, AClickUnmarksTheBlock) {
    const EditorRun run = runEditor(recordWith(FOUR), "<F7><Down><F8><Click:11,13>X<Esc>");
    EXPECT_EQ(run.record, recordWith("one\rtXwo\rthree\rfour\r"));
}

}  // namespace
