// Headless backend: scripted keys, a virtual clock, a sound log and screen dumps.
//
// Supports: keys (one scripted key per idle; <PasteStart>..<PasteEnd> as a paste), virtual clock
// (starts at 10:00, +10 ms per idle, Wait:N and waiting-mode sound move it further), sound log,
// page and font dumps. Does not: show anything, read a real keyboard.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/key_script.h"
#include "platform/machine.h"

namespace platform {

struct HeadlessOptions {
    KeyScript script;
    std::string dumpPath;      // the displayed page as 4000 bytes
    std::string dumpTextPath;  // the displayed page as 25 lines of UTF-8
    std::string soundLogPath;  // one line per stretch of sound: Hz and microseconds
    std::string dumpFontPath;  // the 3584 bytes of the display glyphs
};

class HeadlessMachine : public Machine {
public:
    explicit HeadlessMachine(HeadlessOptions options);

    // Moves the clock on, releases the next scripted key; once the script is used up and
    // its last key was taken, writes the dumps and ends the program with status 3.
    void idle() override;
    double clock() override { return clock_; }
    void playTones(const std::vector<Tone>& tones) override;
    void waitForSound() override;
    void finish() override;

    static constexpr double START_CLOCK = 36000.0;
    static constexpr double IDLE_STEP = 0.010;
    static constexpr int SCRIPT_USED_UP_STATUS = 3;

    // Keys still to come, for tests that feed keys directly.
    void pushKeys(const std::vector<Key>& keys);
    bool scriptUsedUp() const { return next_ >= options_.script.steps.size() && !available_; }

protected:
    Key readKey() override;

private:
    void writeDumps();

    HeadlessOptions options_;
    size_t next_ = 0;
    bool available_ = false;
    Key availableKey_{};
    double waitUntil_ = -1;  // end of the Wait step in progress, or -1
    double clock_ = START_CLOCK;
    double soundEnd_ = START_CLOCK;
    std::string soundLog_;
    bool dumped_ = false;
};

}  // namespace platform
