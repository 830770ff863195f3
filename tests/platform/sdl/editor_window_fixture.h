// The built editor started in its window on a private Xvfb server, in an empty folder that also
// holds its recovery copies and locks (never the user's state folder): cells checked on
// screenshots against the standard font, keys typed with xdotool.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/headless_fixture.h"
#include "support/scoped_env.h"
#include "support/tool_skip.h"
#include "virtual_display.h"

namespace sdl_testing {

class EditorWindowFixture : public testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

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

    // Waits up to `seconds` for the cell to show the glyph in the attribute's colours in the
    // picture as `picture_` lays it out (the editor's own cursor blinks, so a cell under it
    // matches in one phase only).
    std::string waitForCell(int row, int col, int code, uint8_t attr, double seconds = 5) {
        std::string mismatch = "no screenshot";
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (const auto image = screenshot(window_)) {
                mismatch = cellMismatch(*image, picture_, row, col, glyphOf(font_, code), attr);
                if (mismatch.empty()) return "";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        return mismatch;
    }

    // An xdotool command; coordinates in it are the window's pixels.
    void xdotool(const std::string& command) {
        ASSERT_TRUE(commandOutput("xdotool " + command)) << "xdotool failed on " << command;
    }
    void type(const std::string& keys) {
        xdotool("windowfocus --sync " + window_ + " key --delay 80 " + keys);
    }

    testing_support::TempDir dir_;  // the editor starts in an empty folder
    ScopedEnv stateHome_{"XDG_STATE_HOME", (dir_.path() + "/state").c_str()};
    std::unique_ptr<VirtualDisplay> display_;
    ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<ChildProcess> editor_;
    std::string window_;
    Picture picture_{0, 0, 2};  // the window's first size: twice the screen
    platform::FontBytes font_ = standardFont();
};

}  // namespace sdl_testing
