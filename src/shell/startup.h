// The first steps of a run: the command line and the start-up gate.
#pragma once

#include <string>

#include "platform/machine.h"

namespace shell {

constexpr char LAUNCHER_MARKER = '&';

struct CommandLine {
    bool launcherMarker = false;  // the line began with "&": the launcher started the editor
    std::string worldArgument;    // the world file to open; empty for a new world
};

// Leading blanks removed, a..z upper-cased; the world argument follows the marker, or is the
// whole line when there is none.
CommandLine parseCommandLine(const std::string& line);

// Warns that the editor was not started through its launcher. Returns true when the user
// pressed Y (the run goes on in compatibility mode), false for any other key.
[[nodiscard]] bool passStartupGate(platform::Machine& m);

}  // namespace shell
