#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view ENTER = "\x1b[?1049h";
constexpr std::string_view LEAVE = "\x1b[?1049l";
// Bracketed paste, on while the editor's screen is up.
constexpr std::string_view PASTE_ON = "\x1b[?2004h";
constexpr std::string_view PASTE_OFF = "\x1b[?2004l";
// Mouse reports of presses, releases and drags in the SGR form, on while the screen is up.
constexpr std::string_view MOUSE_ON = "\x1b[?1002h\x1b[?1006h";
constexpr std::string_view MOUSE_OFF = "\x1b[?1006l\x1b[?1002l";

struct PtyRun {
    std::string output;        // everything the child wrote to the terminal
    bool cookedAfter = false;  // the terminal's modes once the child is gone
};

void say(std::string_view text) {
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(2);
}

void sayModes() {
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    say((modes.c_lflag & (ICANON | ECHO | ISIG)) == 0 ? "[raw]" : "[cooked]");
}

// Enters with the mouse reported, as the editor does unless told otherwise.
void enterOrSay(bool mouse = true) {
    if (const platform::Status entered = platform::enterTerminalMode(mouse); !entered)
        say("[refused: " + entered.error().what + "]");
}

// Runs `body` in a child whose standard input, output and error are a new pseudo-terminal
// of 100 x 30 cells.
PtyRun runOnPseudoTerminal(void (*body)()) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {"[no pty]", false};
    const std::string slaveName = ptsname(master);
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    ioctl(master, TIOCSWINSZ, &size);
    // Held open here too, so that what the child wrote stays readable after it is gone.
    const int parentSlave = open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const rlimit noCore{0, 0};  // crash signals are expected: leave no core files
        setrlimit(RLIMIT_CORE, &noCore);
        const int slave = open(slaveName.c_str(), O_RDWR);  // the controlling terminal now
        for (int fd = 0; fd <= 2; ++fd) dup2(slave, fd);
        close(slave);
        close(master);
        close(parentSlave);
        body();
        _exit(0);
    }
    PtyRun run;
    pollfd readable{master, POLLIN, 0};
    char buffer[4096];
    for (;;) {
        const bool childGone = waitpid(pid, nullptr, WNOHANG) == pid;
        while (poll(&readable, 1, childGone ? 0 : 20) > 0) {
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got <= 0) break;
            run.output.append(buffer, static_cast<size_t>(got));
        }
        if (childGone) break;
    }
    termios modes{};
    tcgetattr(parentSlave, &modes);
    run.cookedAfter = (modes.c_lflag & ICANON) != 0;
    close(parentSlave);
    close(master);
    return run;
}

// Asserts that the pieces appear in the output in this order.
void expectInOrder(const std::string& output, std::initializer_list<std::string_view> pieces) {
    size_t from = 0;
    for (std::string_view piece : pieces) {
        const size_t at = output.find(piece, from);
        ASSERT_NE(at, std::string::npos)
            << "missing or out of order: " << piece << "\nin: " << output;
        from = at + piece.size();
    }
}

TEST(TerminalMode, RawWhileEnteredAndErrorsShownAfterLeaving) {
    const PtyRun run = runOnPseudoTerminal([] {
        enterOrSay();
        sayModes();
        const std::string_view message = "a message for standard error\n";
        if (write(STDERR_FILENO, message.data(), message.size()) < 0) _exit(2);
        platform::leaveTerminalMode();
        sayModes();
    });
    expectInOrder(run.output, {ENTER, PASTE_ON, MOUSE_ON, "[raw]", MOUSE_OFF, PASTE_OFF, LEAVE,
                               "a message for standard error", "[cooked]"});
    EXPECT_EQ(run.output.find("a message"), run.output.rfind("a message")) << "shown once";
}

TEST(TerminalMode, WithoutTheMouseNoReportsAreAskedFor) {
    const PtyRun run = runOnPseudoTerminal([] {
        enterOrSay(false);
        sayModes();
        platform::leaveTerminalMode();
    });
    expectInOrder(run.output, {ENTER, PASTE_ON, "[raw]", PASTE_OFF, LEAVE});
    EXPECT_EQ(run.output.find(MOUSE_ON), std::string::npos) << run.output;
}

TEST(TerminalMode, TheSizeIsThePseudoTerminals) {
    const PtyRun run = runOnPseudoTerminal([] {
        int cols = 0;
        int rows = 0;
        if (platform::terminalSize(cols, rows))
            say("[" + std::to_string(cols) + "x" + std::to_string(rows) + "]");
    });
    EXPECT_NE(run.output.find("[100x30]"), std::string::npos) << run.output;
}

class TerminalModeEndedBy : public ::testing::TestWithParam<int> {};

TEST_P(TerminalModeEndedBy, SignalRestoresBeforeTheProgramDies) {
    static int endingSignal;
    endingSignal = GetParam();
    const PtyRun run = runOnPseudoTerminal([] {
        enterOrSay();
        const std::string_view message = "said before the end\n";
        if (write(STDERR_FILENO, message.data(), message.size()) < 0) _exit(2);
        raise(endingSignal);
        say("[survived]");
    });
    expectInOrder(run.output,
                  {ENTER, PASTE_ON, MOUSE_ON, MOUSE_OFF, PASTE_OFF, LEAVE, "said before the end"});
    EXPECT_EQ(run.output.find("[survived]"), std::string::npos);
    EXPECT_TRUE(run.cookedAfter);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalModeEndedBy,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

TEST(TerminalMode, AStopPutsTheTerminalBackAndTheResumeEntersAgain) {
    // The child leads its own session, so its stop is discarded (an orphaned process group
    // does not stop): what is left to see is the terminal put back and entered again.
    const PtyRun run = runOnPseudoTerminal([] {
        enterOrSay();
        raise(SIGTSTP);
        say(platform::handleTerminalSignals() ? "[picture lost]" : "[picture kept]");
        sayModes();
        say(platform::handleTerminalSignals() ? "[picture lost]" : "[picture kept]");
        platform::leaveTerminalMode();
    });
    expectInOrder(run.output, {ENTER, PASTE_ON, MOUSE_ON, MOUSE_OFF, PASTE_OFF, LEAVE, ENTER,
                               PASTE_ON, MOUSE_ON, "[picture lost]", "[raw]", "[picture kept]",
                               MOUSE_OFF, PASTE_OFF, LEAVE});
}

TEST(TerminalMode, AResizeLosesThePicture) {
    const PtyRun run = runOnPseudoTerminal([] {
        enterOrSay();
        say(platform::handleTerminalSignals() ? "[lost]" : "[kept]");
        raise(SIGWINCH);
        say(platform::handleTerminalSignals() ? "[lost]" : "[kept]");
        platform::leaveTerminalMode();
    });
    expectInOrder(run.output, {"[kept]", "[lost]"});
}

}  // namespace
