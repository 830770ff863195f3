// The built editor in its window on a private Xvfb server: keys typed with xdotool, cells
// checked on screenshots against the standard font.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "close_request.h"
#include "support/headless_fixture.h"
#include "support/tool_skip.h"
#include "virtual_display.h"

namespace {

using namespace sdl_testing;
using Clock = std::chrono::steady_clock;

constexpr Picture AT_TWICE_THE_SIZE{0, 0, 2};

class EditorWindowTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        display_ = VirtualDisplay::start(24, error);
        SKIP_WITHOUT_TOOL(display_) << "no virtual X server for the window tests: " << error;
        editor_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{QUILLAN_BINARY, "--window", "&"});
        const auto id = findWindow("Quillan", 10);
        ASSERT_TRUE(id) << "the editor opened no window titled Quillan";
        window_ = *id;
    }

    void TearDown() override {
        editor_.reset();
        display_.reset();
    }

    // Waits up to `seconds` for the cell to show the glyph in the attribute's colours (the
    // editor's own cursor blinks, so a cell under it matches in one phase only).
    std::string waitForCell(int row, int col, int code, uint8_t attr, double seconds = 5) {
        std::string mismatch = "no screenshot";
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (const auto image = screenshot(window_)) {
                mismatch =
                    cellMismatch(*image, AT_TWICE_THE_SIZE, row, col, glyphOf(font_, code), attr);
                if (mismatch.empty()) return "";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return mismatch;
    }

    void type(const std::string& keys) {
        ASSERT_TRUE(
            commandOutput("xdotool windowfocus --sync " + window_ + " key --delay 80 " + keys))
            << "xdotool failed on " << keys;
    }

    // The quit prompt "Are you sure? (Y/N)": its "A" at row 13, column 22, light cyan on blue.
    std::string waitForQuitPrompt() { return waitForCell(13, 22, 'A', 0x1B); }

    testing_support::TempDir dir_;  // the editor starts in an empty folder
    // and keeps its recovery copies and locks there too, never in the user's state folder
    ScopedEnv stateHome_{"XDG_STATE_HOME", (dir_.path() + "/state").c_str()};
    std::unique_ptr<VirtualDisplay> display_;
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<ChildProcess> editor_;
    std::string window_;
    platform::FontBytes font_ = standardFont();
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
