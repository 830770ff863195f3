/*
 * Runs the editor binary as a child process, either headless with a key file and a dump path, or
 * on a pseudo-terminal whose master end the test holds. Both ways build the child's environment
 * before the fork, with store and state directories under the current directory, where stateFiles
 * looks. The caller must reap a headless child, for example with endProcess; TerminalEditor reaps
 * its own.
 */
#include "support/editor_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/program_run.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

void setEnvironment(const std::vector<std::string>& environment) {
    // putenv keeps the pointer it is given, so each entry is a copy that is never freed.
    for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
}

}  // namespace

std::vector<std::string> editorEnvironment() {
    const std::string here = fs::current_path().string();
    return {"TMPDIR=" + here + "/store", "XDG_STATE_HOME=" + here + "/state"};
}

pid_t startHeadlessEditor(const std::string& keys, const std::string& commandLine,
                          const std::string& dump) {
    const std::string keyFile = dump + ".keys";
    writeFile(keyFile, keys);
    fs::create_directories("store");
    const std::vector<std::string> environment = editorEnvironment();
    const pid_t pid = fork();
    if (pid == 0) {
        setEnvironment(environment);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(QUILLAN_BINARY, QUILLAN_BINARY, "--headless", "--keys", keyFile.c_str(), "--dump",
              dump.c_str(), commandLine.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit keeps the forked copy from running the test
        // program's exit handlers.
        _exit(127);
    }
    return pid;
}

int endProcess(pid_t pid, int signal) {
    // A child that has already exited is unaffected by the signal, and the wait status then tells
    // its own exit.
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so even a zero timeout checks it once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<fs::path> stateFiles(const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing directory sets ec and gives an empty list instead of an exception.
    for (fs::directory_iterator it("state/quillan", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name[0] != '.' && it->path().extension() == extension) files.push_back(it->path());
    }
    return files;
}

TerminalEditor::TerminalEditor(const std::string& commandLine, bool controlling) {
    // O_CLOEXEC closes the master in the editor at exec; a copy left open there would keep hangUp
    // from hanging up.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    fs::create_directories("store");
    const std::vector<std::string> environment = editorEnvironment();
    pid_ = fork();
    if (pid_ == 0) {
        setsid();  // no controlling terminal until the slave is opened without O_NOCTTY
        const int fd = open(slave.c_str(), O_RDWR | (controlling ? 0 : O_NOCTTY));
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        ioctl(fd, TIOCSWINSZ, &size);
        dup2(fd, STDIN_FILENO);
        dup2(fd, STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        setEnvironment(environment);
        setenv("TERM", "xterm", 1);
        execl(QUILLAN_BINARY, QUILLAN_BINARY, "--terminal", commandLine.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
}

TerminalEditor::~TerminalEditor() {
    if (master_ >= 0) close(master_);
    // After hangUp pid_ is 0, which kill would take as the test's whole process group.
    if (pid_ > 0) endProcess(pid_, SIGKILL);
}

void TerminalEditor::type(const std::string& bytes) {
    (void)!write(master_, bytes.data(), bytes.size());
}

void TerminalEditor::drain(std::chrono::milliseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    char buffer[4096];
    for (;;) {
        // The time left is worked out anew on each pass, so steady output cannot prolong the call.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) > 0 &&
            read(master_, buffer, sizeof buffer) <= 0)
            return;
    }
}

// Closing the master hangs up the terminal; the wait has no timeout, so the editor must end by
// itself.
int TerminalEditor::hangUp() {
    close(master_);
    master_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
}

}  // namespace testing_support
