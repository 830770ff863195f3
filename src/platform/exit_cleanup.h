// Clean-up that must happen even when the program is ended by a signal: the terminal
// is restored, the board store's files are removed. One handler serves every user.
#pragma once

#include <functional>

namespace platform {

// Called from a signal handler: may use only async-signal-safe calls (write, unlink, ...).
using SignalCleanup = void (*)();

// Runs `cleanup` (newest first) when an ending signal arrives (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT); the signal then takes its default action. Installing the handler happens on first
// use; SIGPIPE and SIGXFSZ are then ignored, so that a write to a closed pipe or past the
// file-size limit (ulimit -f) fails as a write, as on a full disk, rather than ending the
// program without its clean-ups.
void addSignalCleanup(SignalCleanup cleanup);
void removeSignalCleanup(SignalCleanup cleanup);
// Clean-ups may be added and removed from any thread.
// Also runs the clean-ups on crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).
void enableCrashCleanup();
// Also runs them on SIGUSR1, SIGUSR2 and SIGALRM, which end a program by default: the editor,
// which uses none of them, asks for this; a program that only uses the libraries (a fuzzer
// timing its runs with SIGALRM) keeps those signals for itself.
void endOnUserAndTimerSignals();

// From now on a hang-up (SIGHUP) or SIGTERM asks the program to end rather than ending it: the
// handler notes the signal and wakes the waiting loop, and the program ends at its next idle
// (Machine), once it has kept what it must. A second such signal, before the program has ended,
// ends it at once with the clean-ups, as any ending signal does.
void deferEndingSignals();
// Called by the handler after it noted a deferred signal, so that a loop asleep waiting for
// input wakes for it (async-signal-safe, like a clean-up). One waker; null for none.
void setEndingWaker(SignalCleanup waker);
// The deferred signal noted and not yet taken, or 0; taking it leaves a second signal to end
// the program at once.
int takeEndingSignal();
// Whether a deferred signal waits to be taken, for a wait that no waker can cut short.
bool endingSignalPending();
// Whether ending signals are deferred at all.
bool endingSignalsDeferred();

// Runs `start` with the ending signals blocked in the calling thread, then unblocks them: a
// thread started inside inherits the mask and never takes one, so that they all reach the main
// thread, whose loops wait for them (and no write of the other thread is cut short by one).
void withEndingSignalsBlocked(const std::function<void()>& start);

}  // namespace platform
