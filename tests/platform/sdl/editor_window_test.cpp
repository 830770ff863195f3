// The built editor in its window on a private Xvfb server: keys typed with xdotool, cells
// checked on screenshots against the standard font.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/headless_fixture.h"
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
        if (!display_) GTEST_SKIP() << "no virtual X server for the window tests: " << error;
        editor_ =
            std::make_unique<ChildProcess>(std::vector<std::string>{QUILLAN_BINARY, "--window"});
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

    testing_support::TempDir dir_;  // the editor starts in an empty folder
    std::unique_ptr<VirtualDisplay> display_;
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<ChildProcess> editor_;
    std::string window_;
    platform::FontBytes font_ = standardFont();
};

TEST_F(EditorWindowTest, NewWorldShowsThePlayerAndSpacePlotsASolidWall) {
    EXPECT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player, white on blue";
    ASSERT_TRUE(commandOutput("xdotool windowfocus --sync " + window_ +
                              " key --delay 80 Right Right space"));
    EXPECT_EQ(waitForCell(13, 32, 219, 0x0F), "") << "a white Solid wall where the cursor stands";
    EXPECT_EQ(waitForCell(13, 30, 2, 0x1F), "") << "the player, no longer under the cursor";
    EXPECT_EQ(waitForCell(13, 31, ' ', 0x00), "") << "an empty tile between them";
}

}  // namespace
