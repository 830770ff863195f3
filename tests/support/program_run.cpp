/*
 * Runs a program through fork and exec, gathers its output through a pipe, and reads cells out of
 * the screen dump a headless run leaves. Each way of running ends in runLimited: runHeadless goes
 * there through runQuillan and runCommand. The current folder is never changed, so the child finds
 * the relative names keys.txt and screen.bin where the caller works.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace testing_support {

namespace {

// A program that cannot be executed gives status 127 and one ended by a signal gives -1; a failing
// pipe or fork throws.
ProgramResult runLimited(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, bool withStandardError,
                         std::optional<uint64_t> fileSizeLimit) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        if (withStandardError) dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        if (fileSizeLimit) {
            // An ignored signal stays ignored across exec, so the default action is set here in
            // case the caller ignores SIGXFSZ. The limit below changes the soft value and keeps
            // the hard one.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(*fileSizeLimit);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Done in the child, so the caller's environment stays as it was, and before execvp, so
        // that a changed PATH counts in its search. putenv keeps the pointer it gets, hence the
        // copy.
        for (const std::string& entry : environment) {
            if (entry.find('=') == std::string::npos)
                unsetenv(entry.c_str());
            else
                putenv(strdup(entry.c_str()));
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when execvp fails; _exit leaves the exit handlers and stream buffers copied from
        // the parent alone.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end of the output. The output
    // is read before waitpid because a child that fills the pipe blocks until someone reads.
    close(pipeEnds[1]);
    ProgramResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace

ProgramResult runCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment, bool withStandardError) {
    return runLimited(argv, environment, withStandardError, std::nullopt);
}

ProgramResult runCommandWithFileSizeLimit(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& environment,
                                          uint64_t bytes) {
    return runLimited(argv, environment, true, bytes);
}

ProgramResult runQuillan(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> argv{QUILLAN_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runCommand(argv, environment);
}

ProgramResult runHeadless(const std::string& keys, const std::vector<std::string>& commandLine,
                          const std::vector<std::string>& extraOptions) {
    writeFile("keys.txt", keys);
    std::filesystem::create_directories("store");
    std::vector<std::string> arguments{"--headless", "--keys", "keys.txt", "--dump", "screen.bin"};
    arguments.insert(arguments.end(), extraOptions.begin(), extraOptions.end());
    arguments.insert(arguments.end(), commandLine.begin(), commandLine.end());
    const std::filesystem::path here = std::filesystem::current_path();
    return runQuillan(arguments, {"TMPDIR=" + (here / "store").string(),
                                  "XDG_STATE_HOME=" + (here / "state").string()});
}

// Row 2, column 3 is cell 82, so its character is byte 164 and its attribute byte 165. An offset
// past the dump throws std::out_of_range.
DumpCell dumpCell(const std::string& dump, int row, int col) {
    const size_t at = static_cast<size_t>(((row - 1) * 80 + col - 1) * 2);
    return {static_cast<uint8_t>(dump.at(at)), static_cast<uint8_t>(dump.at(at + 1))};
}

std::string dumpRow(const std::string& dump, int row, int col, int length) {
    std::string text;
    for (int c = col; c < col + length; ++c) text += static_cast<char>(dumpCell(dump, row, c).ch);
    return text;
}

std::string dumpText(const std::string& dump) {
    if (dump.size() != 4000) return "(no screen dump)";
    std::string text;
    for (int row = 1; row <= 25; ++row) text += dumpRow(dump, row, 1, 80) + "\n";
    return text;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
