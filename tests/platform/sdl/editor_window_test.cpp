// The built editor in its window on a private Xvfb server: keys typed with xdotool, cells
// checked on screenshots against the standard font.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "close_request.h"
#include "editor_window_fixture.h"

namespace {

using namespace sdl_testing;

class EditorWindowTest : public EditorWindowFixture {
protected:
    // The quit prompt "Are you sure? (Y/N)": its "A" at row 13, column 22, light cyan on blue.
    std::string waitForQuitPrompt() { return waitForCell(13, 22, 'A', 0x1B); }
};

TEST_F(EditorWindowTest, NewWorldShowsThePlayerAndSpacePlotsASolidWall) {
    EXPECT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player, white on blue";
    type("Right Right space");
    EXPECT_EQ(waitForCell(13, 32, 219, 0x0F), "") << "a white Solid wall where the cursor stands";
    EXPECT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player, no longer under the cursor";
    EXPECT_EQ(waitForCell(13, 31, ' ', 0x00), "") << "an empty tile between them";
}

TEST_F(EditorWindowTest, CloseButtonAsksAndYEndsTheProgram) {
    ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the editor is up";
    ASSERT_TRUE(requestClose(window_));
    ASSERT_EQ(waitForQuitPrompt(), "");
    type("y");
    EXPECT_EQ(editor_->waitForExit(5), 0);
}

TEST_F(EditorWindowTest, CloseButtonAnsweredNKeepsEditing) {
    ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the editor is up";
    ASSERT_TRUE(requestClose(window_));
    ASSERT_EQ(waitForQuitPrompt(), "");
    type("n");
    EXPECT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the prompt is gone, the board back";
    EXPECT_FALSE(editor_->waitForExit(0.3)) << "the program goes on";
}

TEST_F(EditorWindowTest, CloseButtonClosesAnOpenDialogFirst) {
    ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the editor is up";
    type("c");  // the colour picker: a dialog with its own key loop
    ASSERT_EQ(waitForCell(8, 24, 'S', 0x1B), "") << "the picker's \"Select a color:\"";
    ASSERT_TRUE(requestClose(window_));
    ASSERT_EQ(waitForQuitPrompt(), "") << "Esc closed the picker, then Q asked";
    type("y");
    EXPECT_EQ(editor_->waitForExit(5), 0);
}

// The window's wait is woken by the signal itself (no timer looks for it): the editor keeps a
// last recovery copy of the unsaved change and ends as a hang-up ends it.
TEST_F(EditorWindowTest, SigtermEndsTheProgramWithALastRecoveryCopy) {
    ASSERT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the editor is up";
    type("Right space");
    ASSERT_EQ(waitForCell(13, 31, 219, 0x0F), "") << "the change is on the board";
    ASSERT_EQ(kill(editor_->pid(), SIGTERM), 0);
    EXPECT_EQ(editor_->waitForExit(10), 128 + SIGTERM);

    const std::string ending = "-" + std::to_string(editor_->pid()) + ".ZZT";
    int copies = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(dir_.path() + "/state/quillan", error))
        if (entry.path().filename().string().ends_with(ending)) ++copies;
    EXPECT_EQ(copies, 1) << "the editor's own recovery copy";
}

}  // namespace
