// Clean-up that must happen even when the program is ended by a signal: the terminal
// is restored, the board store's files are removed. One handler serves every user.
#pragma once

namespace platform {

// Called from a signal handler: may use only async-signal-safe calls (write, unlink, ...).
using SignalCleanup = void (*)();

// Runs `cleanup` (newest first) when an ending signal arrives (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM); the signal then takes its default action. Installing
// the handler happens on first use; SIGPIPE and SIGXFSZ are then ignored, so that a write to a
// closed pipe or past the file-size limit (ulimit -f) fails as a write, as on a full disk,
// rather than ending the program without its clean-ups.
void addSignalCleanup(SignalCleanup cleanup);
void removeSignalCleanup(SignalCleanup cleanup);
// Also runs the clean-ups on crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).
void enableCrashCleanup();

}  // namespace platform
