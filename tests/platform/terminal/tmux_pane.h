// A shell in a detached tmux pane on a private tmux server, for driving a program the way
// a person at a terminal would: type, press keys, read characters and colours back.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace terminal_testing {

// One cell of the pane as capture-pane shows it. Colours are SGR numbers: 30..37 and
// 90..97 for the foreground, 40..47 and 100..107 for the background, 39 / 49 the default.
struct PaneCell {
    std::string ch = " ";  // UTF-8
    int fg = 39;
    int bg = 49;
    bool blink = false;
    bool bold = false;
};

using PaneScreen = std::vector<std::vector<PaneCell>>;  // [row - 1][col - 1]

// Parses the output of `capture-pane -e -p` into cells.
PaneScreen parseCapture(const std::string& capture, int cols, int rows);
// The characters of a row of the pane, trailing blanks dropped.
std::string paneRowText(const PaneScreen& screen, int row);

class TmuxPane {
public:
    static bool tmuxAvailable();

    // Starts bash (no profile, prompt "$ ") in `folder`, in a pane of cols x rows.
    TmuxPane(const std::string& folder, int cols, int rows);
    ~TmuxPane();  // ends the private server and everything in it
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Types the text literally.
    void type(const std::string& text);
    // Presses keys by tmux's names ("Right", "S-Right", "M-Up", "Space", "Enter").
    void press(const std::vector<std::string>& keyNames);
    // Pastes the text as the terminal pastes a selection: bracketed when the program asked.
    void paste(const std::string& text);
    // Sends raw bytes, given as hex pairs ("1b", "5b").
    void sendBytes(const std::vector<std::string>& hexBytes);
    void resize(int cols, int rows);

    PaneScreen capture();
    // A tmux format of the pane, e.g. "#{alternate_on}".
    std::string format(const std::string& text);
    // Captures until `done` holds for the screen; false after `timeout`.
    bool waitFor(const std::function<bool(const PaneScreen&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(15));

private:
    std::string tmux(std::vector<std::string> arguments);

    std::string socket_;      // the -L name of the private server
    std::string socketPath_;  // and its socket file
    int serverPid_ = 0;
    int cols_;
    int rows_;
};

}  // namespace terminal_testing
