// Tests of the real window: a private Xvfb server, screenshots of a window, keys typed with
// xdotool, the close button, and checking a text cell's pixels against a glyph.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/scoped_env.h"

namespace sdl_testing {

// An Xvfb server on a display number it picks itself; DISPLAY names it while it lives.
class VirtualDisplay {
public:
    // A 1920 x 1080 screen of `depth` bits. Nothing when Xvfb cannot start; `error` says why.
    static std::unique_ptr<VirtualDisplay> start(int depth, std::string& error);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

private:
    VirtualDisplay(pid_t pid, const std::string& name)
        : pid_(pid), display_("DISPLAY", name.c_str()) {}
    pid_t pid_;
    ScopedEnv display_;
};

// A program started in the background, ended (SIGTERM) when the object goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    pid_t pid() const { return pid_; }
    // The exit status once the program has ended by itself within `seconds`; nothing while it
    // still runs (or when a signal ended it).
    std::optional<int> waitForExit(double seconds);

private:
    pid_t pid_;
    bool reaped_ = false;
};

// Runs a shell command; its standard output, or nothing when it did not succeed.
std::optional<std::string> commandOutput(const std::string& command);

// The id of the window with exactly this title, waiting for it up to `seconds`.
std::optional<std::string> findWindow(const std::string& title, int seconds);

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const;  // 0xRRGGBB
};
std::optional<Screenshot> screenshot(const std::string& windowId);

// The standard font of the source tree.
platform::FontBytes standardFont();
const uint8_t* glyphOf(const platform::FontBytes& font, int code);

// Where the text screen sits in a screenshot, and how large its pixels are.
struct Picture {
    int x = 0;
    int y = 0;
    int scale = 2;
};

// Compares one text cell with a glyph in the colours of an attribute (bit 7 ignored). Empty
// when every pixel matches within `tolerance` per channel, otherwise the first difference.
std::string cellMismatch(const Screenshot& shot, const Picture& picture, int row, int col,
                         const uint8_t* glyph, uint8_t attr, int tolerance = 0);

}  // namespace sdl_testing
