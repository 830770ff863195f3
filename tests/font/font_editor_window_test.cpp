// The font editor in a real window on a private Xvfb server: keys typed with xdotool edit a
// character, and the window's pixels show the new shape.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "font/font_editor.h"
#include "font/glyphs/glyph_edits.h"
#include "platform/sdl/sdl_machine.h"
#include "platform/sdl/virtual_display.h"
#include "support/tool_skip.h"

namespace {

using namespace sdl_testing;
using Clock = std::chrono::steady_clock;

constexpr Picture AT_TWICE_THE_SIZE{0, 0, 2};
constexpr double KEYS_GIVE_UP_SECONDS = 20;  // then Esc is sent again, so a lost key fails the
                                             // test instead of hanging it

TEST(FontEditorWindow, AnEditedGlyphIsSeenInTheWindow) {
    std::string error;
    const std::unique_ptr<VirtualDisplay> display = VirtualDisplay::start(24, error);
    SKIP_WITHOUT_TOOL(display) << "no virtual X server for the window tests: " << error;
    SKIP_WITHOUT_TOOL(commandOutput("command -v xdotool")) << "xdotool is not installed";
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    auto opened = platform::openWindowMachine();
    ASSERT_TRUE(opened) << opened.error().what;
    std::unique_ptr<platform::Machine> m = std::move(*opened);
    const std::optional<std::string> window = findWindow("Quillan", 10);
    ASSERT_TRUE(window) << "no window titled Quillan";

    const font::Font standard = standardFont();
    font::Font f = standard;
    int code = 'A';
    std::string fileName;
    // Space toggles the top left pixel, Down and Space the one below it, Esc leaves.
    const ChildProcess typist(
        {"/bin/sh", "-c",
         "xdotool windowfocus --sync " + *window + " key --delay 80 space Down space Escape"});
    const ChildProcess rescue({"/bin/sh", "-c",
                               "sleep " + std::to_string(KEYS_GIVE_UP_SECONDS) +
                                   "; xdotool windowfocus " + *window + " key Escape"});
    const auto started = Clock::now();
    platform::KnownFiles files;
    font::editFont(*m, f, code, fileName, standard, false, files);
    ASSERT_LT(Clock::now() - started, std::chrono::duration<double>(KEYS_GIVE_UP_SECONDS))
        << "the typed keys did not reach the editor";

    const font::Glyph edited =
        font::withPixelToggled(font::withPixelToggled(font::glyphOf('A', standard), 0, 0), 1, 0);
    ASSERT_EQ(font::glyphOf('A', f), edited);
    const auto end = Clock::now() + std::chrono::milliseconds(200);
    while (Clock::now() < end) m->idle();  // the display catches up with the last pass
    const std::optional<Screenshot> shot = screenshot(*window);
    ASSERT_TRUE(shot) << "no screenshot of the window";
    EXPECT_EQ(cellMismatch(*shot, AT_TWICE_THE_SIZE, 6, 40, edited.data(), 0x1B), "")
        << "the character strip shows A with its new shape";
    EXPECT_EQ(cellMismatch(*shot, AT_TWICE_THE_SIZE, 6, 41, glyphOf(standard, 'B'), 0x19), "")
        << "B beside it keeps its shape";
}

}  // namespace
