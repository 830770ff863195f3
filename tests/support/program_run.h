// Runs the built editor as a separate program, in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs a program (looked up on PATH when the name has no slash) with the arguments, each
// passed as one argument (no shell), standard input from /dev/null, and the environment
// changes: "NAME=value" sets a variable, a bare "NAME" removes it. Waits for it to end.
// Standard error joins the output unless `withStandardError` is false.
ProgramResult runCommand(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {},
                         bool withStandardError = true);

// runCommand with the files the program writes limited to `bytes` (as `ulimit -f` does) and
// the signal of a write past the limit at its default action, as a shell leaves it: a program
// that does not ignore it is ended by it.
ProgramResult runCommandWithFileSizeLimit(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& environment,
                                          uint64_t bytes);

// Runs the built quillan with the arguments and environment changes, as runCommand does.
ProgramResult runQuillan(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// Runs `quillan --headless --keys <file> --dump screen.bin` with the keys, the extra options
// and the command line, keeping its board store in ./store (made here) and its state folder
// (recovery copies, the test run's record) in ./state/quillan, so that a test can see what is
// left behind and nothing reaches the user's own.
ProgramResult runHeadless(const std::string& keys, const std::vector<std::string>& commandLine = {},
                          const std::vector<std::string>& extraOptions = {});

// A cell of a 4000-byte screen dump (row by row, character then attribute); 1-based.
struct DumpCell {
    uint8_t ch;
    uint8_t attr;
};
DumpCell dumpCell(const std::string& dump, int row, int col);
// The characters of `length` cells of a dump row from `col` on, as raw bytes.
std::string dumpRow(const std::string& dump, int row, int col, int length);
// A dump's 25 rows, each followed by a line break, for a failure's message.
std::string dumpText(const std::string& dump);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace testing_support
