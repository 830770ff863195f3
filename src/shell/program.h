// The whole run of the editor: start-up, the main loop and the exit steps.
#pragma once

#include <string>

#include "platform/machine.h"

namespace shell {

// Runs the editor on the command line and returns the program's exit status. `launcherNote`,
// what the launcher said while the editor was away (a test run without a game), is shown in a
// message box once the board is on the screen.
int runProgram(platform::Machine& m, const std::string& commandLine,
               const std::string& launcherNote = {});

}  // namespace shell
