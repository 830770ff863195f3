// What the user's terminal shows when the window starts on a host without a sound card or
// without a runtime folder: only what the editor says itself, never the chatter of the audio
// and display libraries underneath it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/headless_fixture.h"
#include "support/program_run.h"
#include "support/tool_skip.h"
#include "virtual_display.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::runCommand;
using testing_support::runQuillan;

TEST(QuietStart, WithoutASoundCardTheWindowOpensSilently) {
    std::string error;
    const auto display = sdl_testing::VirtualDisplay::start(24, error);
    SKIP_WITHOUT_TOOL(display) << "no virtual X server for the window tests: " << error;
    const testing_support::TempDir dir;
    // ALSA asked for a card that is not there complains as it does on a host without any.
    const auto run =
        runCommand({"timeout", "2", QUILLAN_BINARY, "--window", "&"},
                   {"SDL_AUDIODRIVER=alsa", "ALSA_CARD=NoSuchCard", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(run.status, 124) << "the editor ran until it was ended: its window opened";
    EXPECT_THAT(run.output, Not(HasSubstr("ALSA lib")));
    EXPECT_EQ(run.output, "");
}

TEST(QuietStart, WithoutARuntimeFolderOnlyTheEditorsOwnReasonIsShown) {
    const testing_support::TempDir dir;
    // libwayland complains that XDG_RUNTIME_DIR is not set before SDL gives up on the display.
    const auto run =
        runQuillan({"--window", "&"}, {"DISPLAY", "WAYLAND_DISPLAY=nowhere", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, Not(HasSubstr("XDG_RUNTIME_DIR")));
    EXPECT_THAT(run.output, HasSubstr("quillan: cannot open a window"));
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

}  // namespace
