#include "platform/terminal/terminal_machine.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>

#include "platform/local_clock.h"
#include "platform/terminal/pending_keys.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/small_screen.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_sound.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// One display refresh: the pace of keys for loops that poll without idling, and how often
// waiting for sound sends what changed.
constexpr std::chrono::milliseconds REFRESH{16};
// The status the program ends with when the terminal's input is closed.
constexpr int INPUT_CLOSED_STATUS = 1;
// The status of a quit, asked and confirmed while the terminal was too small.
constexpr int QUIT_STATUS = 0;

class TerminalMachine : public Machine {
public:
    TerminalMachine() { checkSize(); }
    ~TerminalMachine() override { leaveTerminalMode(); }

    // Sends what changed, then sleeps until input comes, a signal, the time the program
    // asked for, the end of a key sequence cut short, or the moment the audio device must be
    // looked at (the end of sound, then the closing of a device left silent). With none of
    // them it sleeps without a timer: the terminal blinks by itself.
    void idle() override {
        beginIdle();
        flush();
        std::optional<Clock::duration> wait;
        const auto waitAtMost = [&wait](Clock::duration d) {
            wait = wait ? std::min(*wait, d) : d;
        };
        if (const std::optional<double> wake = takeWakeDelay())
            waitAtMost(
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*wake)));
        const Clock::time_point now = Clock::now();
        if (const auto ready = keys_.readyIn(now)) waitAtMost(*ready);
        if (const auto rest = sound_.rest(now)) waitAtMost(*rest - now);
        readInput(wait);
        keyDue_ = true;
    }

    void showProgress() override { flush(); }

    double clock() override { return secondsSinceLocalMidnight(); }

    void playTones(const std::vector<Tone>& tones) override { sound_.play(tones); }

    void waitForSound() override {
        while (!waitForSoundFor(REFRESH)) {
        }
    }

    [[nodiscard]] bool waitForSoundFor(std::chrono::milliseconds timeout) override {
        flush();
        return sound_.waitFor(std::min(timeout, REFRESH));
    }

    void stopSound() override { sound_.stop(); }

    void finish() override {
        finished_ = true;
        leaveTerminalMode();
    }

protected:
    // At most one key per idle() (or per refresh for a loop that does not idle), so that a
    // burst of keys is acted on key by key instead of the main loop keeping only the last.
    // A pasted key that pollKey would drop is dropped here at once: a long paste outside a
    // text field must not hold back the keys typed after it.
    Key readKey() override {
        const Clock::time_point now = Clock::now();
        if (now - lastRead_ >= REFRESH) readInput(Clock::duration::zero());
        if (tooSmall_) {
            answerWhileSmall(now);
            return Key{};
        }
        if (!keyDue_ && now - lastRelease_ < REFRESH) return Key{};
        for (;;) {
            std::optional<Key> key = keys_.take(now);
            if (!key) return Key{};
            if (!passes(*key)) continue;
            if (key->isMouse())
                clicks_.count(key->mouse,
                              std::chrono::duration<double>(now.time_since_epoch()).count());
            keyDue_ = false;
            lastRelease_ = now;
            return *key;
        }
    }

private:
    // Sends the changed cells of the displayed page, after acting on stop, resume and resize.
    void flush() {
        if (finished_) return;
        if (handleTerminalSignals()) checkSize();
        if (tooSmall_) return;
        writeToTerminal(writer_.update(page(displayedPage()), textCursor()));
    }

    void checkSize() {
        cols_ = SCREEN_COLS;
        rows_ = SCREEN_ROWS;
        (void)terminalSize(cols_, rows_);  // a terminal that does not say is taken to be big enough
        const bool wasSmall = tooSmall_;
        tooSmall_ = cols_ < SCREEN_COLS || rows_ < SCREEN_ROWS;
        writer_.invalidate();
        if (tooSmall_) {
            showEnlargeRequest();
        } else if (wasSmall) {
            // What was read while the request showed was typed blind.
            smallScreenKeys_.forget();
            while (keys_.take(Clock::now())) {
            }
        }
    }

    void showEnlargeRequest() {
        writeToTerminal(writer_.enlargeRequest(cols_, rows_, smallScreenKeys_.asking()));
    }

    // While the editor cannot be seen, keys are typed blind and dropped, but Q or Esc asks
    // whether to quit and Y then quits. The keys read with the one that asks came before the
    // question showed: they are dropped too.
    void answerWhileSmall(Clock::time_point now) {
        bool asked = false;
        while (const std::optional<Key> key = keys_.take(now)) {
            if (asked) continue;
            switch (smallScreenKeys_.press(*key)) {
                case SmallScreenStep::NOTHING: break;
                case SmallScreenStep::ASK:
                    asked = true;
                    showEnlargeRequest();
                    break;
                case SmallScreenStep::STOP_ASKING: showEnlargeRequest(); break;
                case SmallScreenStep::QUIT: endProgram(QUIT_STATUS);  // keeps what is unsaved
            }
        }
    }

    // Waits up to `timeout` (without one: until something comes) for input or a signal, and
    // keeps what arrived.
    void readInput(std::optional<Clock::duration> timeout) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminalSignalFd(), POLLIN, 0}};
        int ms = -1;
        if (timeout)
            ms = static_cast<int>(std::clamp<long>(
                std::chrono::ceil<std::chrono::milliseconds>(*timeout).count(), 0, INT_MAX));
        const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, ms);
        lastRead_ = Clock::now();
        if (ready <= 0) return;  // nothing came, or a signal cut the wait short
        const pollfd& input = fds[0];
        if (input.revents == 0) return;  // a signal: the next flush acts on it
        if (input.revents & POLLIN) {
            char buffer[4096];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0) {
                keys_.append(std::string_view(buffer, static_cast<size_t>(got)), lastRead_);
                return;
            }
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        }
        // End of input or a hang-up: nobody is left to type, and polling on would spin. What is
        // not saved is kept first, as for a crash.
        leaveTerminalMode();
        endProgram(INPUT_CLOSED_STATUS);
    }

    ScreenWriter writer_;
    PendingKeys keys_;
    TerminalSound sound_;
    int cols_ = SCREEN_COLS;
    int rows_ = SCREEN_ROWS;
    bool tooSmall_ = false;
    SmallScreenKeys smallScreenKeys_;
    ClickCounter clicks_;  // the terminal does not report double clicks
    bool finished_ = false;
    bool keyDue_ = false;  // idle() has run since the last key was given out
    Clock::time_point lastRead_{};
    Clock::time_point lastRelease_{};
};

}  // namespace

bool terminalAvailable() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

Result<std::unique_ptr<Machine>> openTerminalMachine(bool mouse) {
    if (Status entered = enterTerminalMode(mouse); !entered) return entered.error();
    return std::unique_ptr<Machine>(std::make_unique<TerminalMachine>());
}

}  // namespace platform
