#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/exit_cleanup.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// Alternate screen, cursor hidden, autowrap off (the last cell of a row must not scroll),
// Alt sent as an Esc prefix (xterm would otherwise set the eighth bit: Alt+T as "ô"), and
// bracketed paste (pasted text comes marked, so that it is never taken for commands).
constexpr std::string_view ENTER_SEQUENCE = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[?1036h\x1b[?2004h";
// The mouse: presses, releases and moves with a button held (1002), reported in the SGR form
// (1006), which has no limit on the column and is told apart from keys.
constexpr std::string_view MOUSE_ON_SEQUENCE = "\x1b[?1002h\x1b[?1006h";
// Mouse reports off (whether or not they were on: it costs nothing), paste and Alt as before,
// colours reset, the terminal's own cursor shape, autowrap and cursor back, main screen.
constexpr std::string_view LEAVE_SEQUENCE =
    "\x1b[?1006l\x1b[?1002l\x1b[?2004l\x1b[?1036l\x1b[0m\x1b[0 q\x1b[?7h\x1b[?25h\x1b[?1049l";

termios savedModes{};
termios rawModes{};
bool entered = false;
bool reportsMouse = false;  // the mouse is reported while the editor's screen is up
bool atExitHookInstalled = false;
// Raw mode and the alternate screen are on the terminal now. Read by signal handlers.
std::atomic<bool> shown{false};
std::atomic<bool> stopRequested{false};
std::atomic<bool> continued{false};
std::atomic<bool> resized{false};
// A byte is written to this pipe whenever one of the three is noted, so that a wait for input
// wakes for it even when the signal came just before the wait began.
int signalPipe[2] = {-1, -1};

// While the editor's screen is up, standard error goes to a file and is shown after it:
// a message written over the picture would vanish with the alternate screen.
int heldErrors = -1;                  // that file, opened once
std::atomic<int> terminalErrors{-1};  // the terminal's standard error while it is held

struct sigaction previousStop {};
struct sigaction previousContinue {};
struct sigaction previousResize {};

// Signal-safe: write only. A terminal that is gone has nobody to show anything to.
void writeRaw(int fd, std::string_view bytes) {
    (void)writeAll(fd, bytes);
}

void holdErrors() {
    if (!isatty(STDERR_FILENO)) return;  // a log file or a pipe can take them at once
    if (heldErrors < 0) {
        std::FILE* file = std::tmpfile();
        if (!file) return;
        heldErrors = fileno(file);  // kept open for the life of the program
    }
    const int terminal = dup(STDERR_FILENO);
    if (terminal < 0) return;
    if (dup2(heldErrors, STDERR_FILENO) < 0) {
        close(terminal);
        return;
    }
    terminalErrors = terminal;
}

// Signal-safe: dup2, lseek, read, write, ftruncate, close.
void releaseErrors() {
    const int terminal = terminalErrors.exchange(-1);
    if (terminal < 0) return;
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    char buffer[512];
    lseek(heldErrors, 0, SEEK_SET);
    for (ssize_t got; (got = read(heldErrors, buffer, sizeof buffer)) > 0;)
        writeRaw(STDERR_FILENO, std::string_view(buffer, static_cast<size_t>(got)));
    if (ftruncate(heldErrors, 0) == 0) lseek(heldErrors, 0, SEEK_SET);
}

// Signal-safe: called from the exit clean-up's handler too.
void restoreTerminal() {
    if (!shown.exchange(false)) return;
    writeRaw(STDOUT_FILENO, LEAVE_SEQUENCE);
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    releaseErrors();
}

void showEditorScreen() {
    shown = true;
    holdErrors();
    tcsetattr(STDIN_FILENO, TCSANOW, &rawModes);
    writeRaw(STDOUT_FILENO, ENTER_SEQUENCE);
    if (reportsMouse) writeRaw(STDOUT_FILENO, MOUSE_ON_SEQUENCE);
}

// Signal-safe: write only, and the pipe never blocks (a full one has a byte to wake for).
void wakeTheWait() {
    const int saved = errno;
    if (signalPipe[1] >= 0) (void)!write(signalPipe[1], "s", 1);
    errno = saved;
}

void noteStop(int) {
    stopRequested = true;
    wakeTheWait();
}
void noteContinue(int) {
    continued = true;
    wakeTheWait();
}
void noteResize(int) {
    resized = true;
    wakeTheWait();
}

void openSignalPipe() {
    if (signalPipe[0] >= 0) return;
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
}

void drainSignalPipe() {
    char bytes[64];
    if (signalPipe[0] >= 0)
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
}

void installHandler(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, previous);
}

// Every key reaches the editor as a byte: no echo, no line editing, no signals from
// Ctrl+C, Ctrl+Z or Ctrl+\, no flow control on Ctrl+S and Ctrl+Q, no CR-LF translation.
termios rawModesFrom(const termios& modes) {
    termios raw = modes;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;  // a read waits for a byte, so 0 means the end of input
    raw.c_cc[VTIME] = 0;
    return raw;
}

}  // namespace

Status enterTerminalMode(bool mouse) {
    if (entered) return {};
    reportsMouse = mouse;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return Failure{"standard input and output are not a terminal"};
    if (tcgetattr(STDIN_FILENO, &savedModes) != 0)
        return Failure{std::string("cannot read the terminal's modes: ") + std::strerror(errno)};
    rawModes = rawModesFrom(savedModes);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &rawModes) != 0)
        return Failure{std::string("cannot switch the terminal to raw mode: ") +
                       std::strerror(errno)};
    if (!atExitHookInstalled)
        atExitHookInstalled = std::atexit(restoreTerminal) == 0;  // exit() paths
    addSignalCleanup(restoreTerminal);
    enableCrashCleanup();
    openSignalPipe();
    setEndingWaker(wakeTheWait);  // a hang-up noted for the program wakes the wait too
    installHandler(SIGTSTP, noteStop, &previousStop);
    installHandler(SIGCONT, noteContinue, &previousContinue);
    installHandler(SIGWINCH, noteResize, &previousResize);
    showEditorScreen();
    entered = true;
    return {};
}

void leaveTerminalMode() {
    if (!entered) return;
    restoreTerminal();
    sigaction(SIGTSTP, &previousStop, nullptr);
    sigaction(SIGCONT, &previousContinue, nullptr);
    sigaction(SIGWINCH, &previousResize, nullptr);
    removeSignalCleanup(restoreTerminal);
    setEndingWaker(nullptr);
    entered = false;
}

int terminalSignalFd() {
    return signalPipe[0];
}

bool handleTerminalSignals() {
    drainSignalPipe();
    bool pictureLost = false;
    if (stopRequested.exchange(false)) {
        restoreTerminal();
        struct sigaction stopForReal {};
        stopForReal.sa_handler = SIG_DFL;
        sigemptyset(&stopForReal.sa_mask);
        sigaction(SIGTSTP, &stopForReal, nullptr);
        raise(SIGTSTP);  // returns once the program is continued
        installHandler(SIGTSTP, noteStop, nullptr);
        continued = true;
    }
    if (continued.exchange(false)) {
        showEditorScreen();
        pictureLost = true;
    }
    if (resized.exchange(false)) pictureLost = true;
    return pictureLost;
}

bool terminalSize(int& cols, int& rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return false;
    cols = size.ws_col;
    rows = size.ws_row;
    return true;
}

void writeToTerminal(std::string_view bytes) {
    writeRaw(STDOUT_FILENO, bytes);
}

}  // namespace platform
