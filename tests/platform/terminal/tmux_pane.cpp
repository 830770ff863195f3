/*
 * Runs a shell in a private tmux server and lets tests send keys to it and read its screen back as
 * cells. Each action is one tmux command addressed to the pane's own socket. Reading goes the
 * other way: capture asks tmux for the pane's text with its colour sequences, and parseCapture
 * turns that into a grid of the size last set by the constructor or resize. Since the program in
 * the pane runs on its own, waitFor captures repeatedly until a condition holds or time runs out.
 */
#include "tmux_pane.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"
#include "support/program_run.h"

namespace terminal_testing {

namespace {

// Runs a tmux command; never talks to a tmux the tests happen to run in.
testing_support::ProgramResult runTmux(const std::vector<std::string>& argv) {
    return testing_support::runCommand(argv, {"TMUX"}, false);
}

// Changes the pen in place, parameter by parameter, so attributes not mentioned keep their value:
// after 97;44, a later 93 leaves the background at 44. Codes without a branch here are ignored.
void applySgr(const std::vector<int>& parameters, PaneCell& pen) {
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int p = parameters[i];
        if (p == 0)
            pen = PaneCell{};
        else if (p == 1)
            pen.bold = true;
        else if (p == 22)
            pen.bold = false;
        else if (p == 5)
            pen.blink = true;
        else if (p == 25)
            pen.blink = false;
        else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39)
            pen.fg = p;
        else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107) || p == 49)
            pen.bg = p;
        else if ((p == 38 || p == 48) && i + 2 < parameters.size() && parameters[i + 1] == 5) {
            // 256-colour form of the 16 colours: 0..7 and 8..15
            const int n = parameters[i + 2];
            // For example n = 4 gives 34 and n = 12 gives 94; a background adds 10, making 44 and
            // 104. Colours from 16 up have no such code and become -1.
            const int code = n < 8 ? 30 + n : n < 16 ? 90 + n - 8 : -1;
            if (p == 38)
                pen.fg = code;
            else
                pen.bg = code < 0 ? -1 : code + 10;
            // Steps over the 5 and the colour number, or the 5 would be read as blink on the next
            // turn.
            i += 2;
        }
    }
}

std::string readFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

// Cells that the capture does not reach keep their PaneCell defaults, and characters beyond the
// last column or row are dropped. The pen lives outside the loop because a colour set in one row
// holds into the next until changed.
PaneScreen parseCapture(const std::string& capture, int cols, int rows) {
    PaneScreen screen(static_cast<size_t>(rows), std::vector<PaneCell>(static_cast<size_t>(cols)));
    PaneCell pen;
    int row = 0;
    int col = 0;
    for (size_t i = 0; i < capture.size() && row < rows;) {
        if (capture[i] == '\n') {
            ++row;
            col = 0;
            ++i;
        } else if (capture[i] == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
            size_t end = i + 2;
            while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
            if (end < capture.size() && capture[end] == 'm') {
                // Starting with one 0 makes a bare "\x1b[m" a reset, and each ';' opens another
                // number: "1;31" gives {1, 31}.
                std::vector<int> parameters{0};
                for (size_t k = i + 2; k < end; ++k) {
                    if (capture[k] == ';')
                        parameters.push_back(0);
                    else
                        parameters.back() = parameters.back() * 10 + (capture[k] - '0');
                }
                applySgr(parameters, pen);
            }
            // For a sequence cut off by the end of the text this lands past the end, and the loop
            // finishes.
            i = end + 1;
        } else {
            char32_t ch = 0;
            const size_t used = platform::decodeUtf8(capture, i, ch);
            if (col < cols) {
                PaneCell cell = pen;
                cell.ch = capture.substr(i, used);
                screen[static_cast<size_t>(row)][static_cast<size_t>(col)] = cell;
            }
            ++col;
            i += used;
        }
    }
    return screen;
}

// The row counts from 1, and a row outside the screen throws from at(). Trailing blanks are cut,
// so a blank row gives an empty string and a bare prompt "$ " compares as "$".
std::string paneRowText(const PaneScreen& screen, int row) {
    std::string text;
    for (const PaneCell& cell : screen.at(static_cast<size_t>(row - 1))) text += cell.ch;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool TmuxPane::tmuxAvailable() {
    return runTmux({"tmux", "-V"}).status == 0;
}

TmuxPane::TmuxPane(const std::string& folder, int cols, int rows) : cols_(cols), rows_(rows) {
    static std::atomic<int> count{0};
    // The process id separates test programs running at once, and the counter separates panes
    // within one program.
    socket_ = "quillan-test-" + std::to_string(getpid()) + "-" + std::to_string(count++);
    const char* path = std::getenv("PATH");
    tmux({"new-session",
          "-d",
          "-x",
          std::to_string(cols),
          "-y",
          std::to_string(rows),
          "-c",
          folder,
          "env",
          "-i",
          std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
          "HOME=" + folder,
          "LANG=C.UTF-8",
          "LC_ALL=C.UTF-8",
          "TERM=tmux-256color",
          "PS1=$ ",
          "HISTFILE=/dev/null",  // the shell keeps no history in the test folder
          "bash",
          "--norc",
          "--noprofile",
          "-i"});
    // Both are asked for while the server is up, since the destructor needs them after telling it
    // to quit.
    socketPath_ = format("#{socket_path}");
    serverPid_ = std::atoi(format("#{pid}").c_str());
}

// The process name is compared before SIGKILL because the id may have passed to another process by
// then. An id of 0, from a failed query, is left out: kill would take it as the caller's whole
// process group.
TmuxPane::~TmuxPane() {
    tmux({"kill-server"});
    // tmux leaves its socket file behind, and a server that missed the request would linger.
    if (serverPid_ > 0 &&
        readFirstLine("/proc/" + std::to_string(serverPid_) + "/comm") == "tmux: server")
        kill(serverPid_, SIGKILL);
    if (!socketPath_.empty()) unlink(socketPath_.c_str());
}

std::string TmuxPane::tmux(std::vector<std::string> arguments) {
    // The socket and the empty configuration are options of tmux itself, so they go before the
    // command name.
    arguments.insert(arguments.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return runTmux(arguments).output;
}

void TmuxPane::type(const std::string& text) {
    // With -l the text is sent literally: "Enter" here types five letters, whereas press sends the
    // key of that name.
    tmux({"send-keys", "-l", text});
}

void TmuxPane::press(const std::vector<std::string>& keyNames) {
    std::vector<std::string> arguments{"send-keys"};
    arguments.insert(arguments.end(), keyNames.begin(), keyNames.end());
    tmux(arguments);
}

void TmuxPane::paste(const std::string& text) {
    tmux({"set-buffer", "--", text});
    // With -p tmux puts paste markers around the text if the program in the pane has turned
    // bracketed paste on.
    tmux({"paste-buffer", "-p"});
}

void TmuxPane::sendBytes(const std::vector<std::string>& hexBytes) {
    std::vector<std::string> arguments{"send-keys", "-H"};
    arguments.insert(arguments.end(), hexBytes.begin(), hexBytes.end());
    tmux(arguments);
}

void TmuxPane::resize(int cols, int rows) {
    // The stored size must follow the window, because capture uses it to shape the grid.
    cols_ = cols;
    rows_ = rows;
    tmux({"resize-window", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

PaneScreen TmuxPane::capture() {
    return parseCapture(tmux({"capture-pane", "-e", "-p"}), cols_, rows_);
}

std::string TmuxPane::format(const std::string& text) {
    std::string value = tmux({"display-message", "-p", text});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

bool TmuxPane::waitFor(const std::function<bool(const PaneScreen&)>& done,
                       std::chrono::milliseconds timeout) {
    // The condition is tried at least once, even with a zero timeout, and each try gets a fresh
    // capture.
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        if (done(capture())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

}  // namespace terminal_testing
