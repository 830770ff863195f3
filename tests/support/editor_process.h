// The built editor as a process a test starts and ends as a user's system would: headless on a
// key script, or in a terminal of its own (a pseudo-terminal), in the current folder, with its
// board store in ./store and its state folder in ./state/quillan.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The environment of every run: the board store and the state folder inside the current folder.
std::vector<std::string> editorEnvironment();

// Starts `quillan --headless --keys <file> --dump <dump>` on the keys and the command line,
// without waiting for it. The keys go to a file named after the dump.
pid_t startHeadlessEditor(const std::string& keys, const std::string& commandLine,
                          const std::string& dump = "screen.bin");

// Sends the signal and waits for the process to end; its wait status.
int endProcess(pid_t pid, int signal);

// Looks until `done` holds, at most `timeout`; whether it came to hold.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The files of the state folder with this extension (".ZZT" for recovery copies, ".lock"),
// without the temporary files of writes under way.
std::vector<std::filesystem::path> stateFiles(const std::string& extension);

// The editor in a pseudo-terminal of 80 x 25: what it writes is read and dropped, so that it
// never blocks.
class TerminalEditor {
public:
    // `controlling`: the terminal is the editor's controlling terminal, so that closing it
    // sends the hang-up signal as well as ending its input.
    TerminalEditor(const std::string& commandLine, bool controlling);
    ~TerminalEditor();
    TerminalEditor(const TerminalEditor&) = delete;
    TerminalEditor& operator=(const TerminalEditor&) = delete;

    // Types the bytes, as a terminal sends them.
    void type(const std::string& bytes);
    // Reads what the editor wrote for a while.
    void drain(std::chrono::milliseconds time);
    // Closes the terminal, as a dropped connection does, and waits for the editor to end; its
    // wait status.
    int hangUp();
    pid_t pid() const { return pid_; }

private:
    int master_ = -1;
    pid_t pid_ = 0;
};

}  // namespace testing_support
