// The test run: Alt+T hands the world and the working font to the game through three files in
// the current folder and ends the editor; started again on the test world, the editor takes
// up editing where the user left off. The launcher (kelpo) runs the game in between.
#pragma once

#include "platform/machine.h"
#include "world/session/session.h"

namespace shell {

// The whole world, its starting board the one being edited and its name TEST_WORLD_NAME.
inline constexpr const char* TEST_WORLD_FILE = "~$TEST$~.ZZT";
// The working font as a font program.
inline constexpr const char* TEST_FONT_FILE = "~$TEST$~.COM";
// Three lines, each ended by 13 10: the starting board, the world name and the world file
// name as they were before the test run.
inline constexpr const char* TEST_STATE_FILE = "~$TEST$~.KLP";
inline constexpr const char* TEST_WORLD_NAME = "~$TEST$~";

// The editor's exit status once a test run was handed off: the launcher runs the game only
// then, so that a test world left over from another run is never taken for this one's.
constexpr int TEST_RUN_STATUS = 4;

// Alt+T: where no other program can run after the editor (Machine::runsOtherPrograms), says so
// and returns. Otherwise writes the font program, the open board into the store, the state file
// and, last, the test world, then ends the program with TEST_RUN_STATUS (by platform::ProgramEnd,
// after which the shell clears the screen and discards the store as a quit does). Every file is
// written whole or not at all. When one cannot be written the user is told, the files this
// call wrote are removed again, the world is as it was and the call returns: editing goes on.
void startTestRun(platform::Machine& m, world::Session& s);

// At start-up, once the test world is loaded: the working font from the font program, the
// starting board, the world name and the world file name from the state file; then the three
// files are deleted. A missing or unreadable font program leaves the font the test world
// brought (its own font program, or the standard font); a missing state file, or a line of it
// that is missing or unusable, leaves the test world's own value.
void resumeTestRun(platform::Machine& m, world::Session& s);

}  // namespace shell
