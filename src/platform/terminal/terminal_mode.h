// The terminal's state while the editor runs on it: raw mode, the alternate screen, the
// cursor, autowrap off. Whatever way the program ends, the terminal is put back as it was;
// the signal handlers for that (and for suspending, resuming and resizing) live here.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// Saves the terminal's modes, then switches standard input to raw mode and standard
// output to the alternate screen, with mouse reports when `mouse` (the terminal's own
// selection then takes Shift and a drag in most terminals). From now on SIGINT, SIGTERM,
// SIGHUP, SIGQUIT and the crash signals restore the terminal, mouse reports off, before the
// program dies; SIGTSTP, SIGCONT and SIGWINCH are noted for handleTerminalSignals. Fails with
// a one-line reason when standard input or output is no terminal or cannot be switched.
Status enterTerminalMode(bool mouse);
// Puts back the saved modes, the cursor, the colours and the main screen, and the signal
// handlers that were there before. Does nothing when the terminal is not entered.
void leaveTerminalMode();
// Acts on the job-control signals noted since the last call: after SIGTSTP it puts the
// terminal back and stops the program; once continued (after that or any other stop) it
// switches to raw mode and the alternate screen again. Returns true when the picture is
// lost (resumed or resized): the caller checks the size and redraws everything.
bool handleTerminalSignals();
// Readable while a job-control or resize signal waits for handleTerminalSignals: a wait for
// input polls it too. -1 when there is none.
int terminalSignalFd();

// The terminal's size in cells; false when the terminal does not say.
[[nodiscard]] bool terminalSize(int& cols, int& rows);
// Writes all the bytes to standard output.
void writeToTerminal(std::string_view bytes);

}  // namespace platform
