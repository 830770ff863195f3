// Headless backend: scripted keys, a virtual clock, a sound log and screen dumps.
//
// Supports: keys (one scripted key per idle; <PasteStart>..<PasteEnd> as a paste), virtual clock
// (starts at 10:00, +10 ms per idle, Wait:N and waiting-mode sound move it further), sound log,
// page and font dumps. While the program waits for sound without idling, a Wait of the script
// counts that time, and the key after it comes the moment it runs out; other keys wait for the
// next idle. Stopping the sound cuts the log where the clock stands.
// Does not: show anything, read a real keyboard.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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
    void stopSound() override;
    [[nodiscard]] bool waitForSoundFor(std::chrono::milliseconds timeout) override;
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
    struct LoggedTone {
        Tone tone;
        double start;  // on the virtual clock
    };

    bool scriptWaits() const {
        return next_ < options_.script.steps.size() && options_.script.steps[next_].isWait();
    }
    // Makes the next scripted key available, unless a Wait before it has not run out.
    void releaseDueKey();
    void writeDumps();

    HeadlessOptions options_;
    size_t next_ = 0;
    bool available_ = false;
    Key availableKey_{};
    double waitUntil_ = -1;  // end of the Wait step in progress, or -1
    double clock_ = START_CLOCK;
    double soundEnd_ = START_CLOCK;
    std::vector<LoggedTone> soundLog_;
    bool dumped_ = false;
};

}  // namespace platform
