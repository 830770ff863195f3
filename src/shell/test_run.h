// The test run: Alt+T hands the world and the working font to the game through three files in
// the current folder and ends the editor; started again on the test world, the editor takes
// up editing where the user left off. The launcher (kelpo) runs the game in between.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shell/command_table.h"
#include "shell/hand_off/test_run_record.h"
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
// and returns. Otherwise writes the font program, the open board into the store, the state
// file, the editor's record in its state folder (shell/test_run_record.h: what was written, and
// the loop's undo history, clipboard and the editor's place) and, last, the test world; then
// ends the program with TEST_RUN_STATUS (by platform::ProgramEnd, after which the shell clears
// the screen and discards the store as a quit does). Every file is written whole or not at all.
// When one cannot be written the user is told, the files this call wrote are removed again,
// the world is as it was and the call returns: editing goes on.
void startTestRun(platform::Machine& m, world::Session& s, LoopState& loop);

// What the resume at start-up came to.
struct TestRunResume {
    // The editor's own record of the test run, when the state file is the one it wrote: the
    // names, the editor's place, the undo history and the clipboard were taken from it.
    std::optional<TestRunRecord> record;
    std::vector<std::string> message;  // to be shown once the board is on the screen
};

// At start-up, once the test world is loaded. Without a state file nothing is resumed: the test
// world keeps its own name and every hand-off file stays, and the message says so. Otherwise the
// working font comes from the font program (a missing or unreadable one leaves the font the test
// world brought). When the state file is the one the editor's record in its state folder says
// it wrote here, the starting board, the world name and the world file name are taken from it,
// the editor's place is put back, the three files and the record are deleted; when it is not,
// no name is taken from it (so that none can send a save elsewhere), the files stay and the
// message says so.
TestRunResume resumeTestRun(platform::Machine& m, world::Session& s);

}  // namespace shell
