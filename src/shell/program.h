// The whole run of the editor: start-up, the main loop and the exit steps.
#pragma once

#include <string>

#include "platform/machine.h"

namespace shell {

// Runs the editor on the command line and returns the program's exit status.
int runProgram(platform::Machine& m, const std::string& commandLine);

}  // namespace shell
