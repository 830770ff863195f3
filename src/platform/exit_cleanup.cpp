#include "platform/exit_cleanup.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>
#include <mutex>

namespace platform {

namespace {

constexpr int MAX_CLEANUPS = 8;
// The ending signals, which run the clean-ups: those that end the program at once, those that
// do so when the editor asks (endOnUserAndTimerSignals), and those that may be deferred.
constexpr std::initializer_list<int> ENDING_AT_ONCE = {SIGINT, SIGQUIT};
constexpr std::initializer_list<int> USER_AND_TIMER = {SIGUSR1, SIGUSR2, SIGALRM};
constexpr std::initializer_list<int> DEFERRABLE = {SIGTERM, SIGHUP};
// Taken by whatever changes the table or the handlers; never by the handler itself.
std::mutex tableChange;
volatile std::sig_atomic_t cleanupCount = 0;
SignalCleanup cleanups[MAX_CLEANUPS];
bool termHandlersInstalled = false;
bool crashHandlersInstalled = false;

// Set by deferEndingSignals: SIGHUP and SIGTERM are noted for the main thread.
volatile std::sig_atomic_t deferring = 0;
// The signal noted, until the main thread takes it; -1 once taken, so that another one ends
// the program at once.
volatile std::sig_atomic_t endingSignal = 0;
SignalCleanup volatile endingWaker = nullptr;

void runCleanupsAndDie(int signal) {
    for (int i = cleanupCount - 1; i >= 0; --i)
        if (cleanups[i]) cleanups[i]();
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one is delivered after the return,
    // and the parent process sees a death by that signal.
    std::raise(signal);
}

void onEndingSignal(int signal) {
    const bool deferrable = signal == SIGHUP || signal == SIGTERM;
    if (deferring && deferrable && endingSignal == 0) {
        endingSignal = signal;
        if (const SignalCleanup waker = endingWaker) waker();
        return;
    }
    runCleanupsAndDie(signal);
}

// The flags are the library's unsigned SA_ constants, which sa_flags holds as an int.
void install(std::initializer_list<int> signals, unsigned flags) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(flags);
    for (int signal : signals) sigaction(signal, &action, nullptr);
}

void installTermHandlers() {
    if (termHandlersInstalled) return;
    install(ENDING_AT_ONCE, SA_RESETHAND);
    // A deferred signal returns from the handler, which must then stay for the second one.
    install(DEFERRABLE, 0);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    termHandlersInstalled = true;
}

}  // namespace

void addSignalCleanup(SignalCleanup cleanup) {
    const std::lock_guard<std::mutex> lock(tableChange);
    installTermHandlers();
    if (cleanupCount < MAX_CLEANUPS) {
        cleanups[cleanupCount] = cleanup;
        cleanupCount = cleanupCount + 1;
    }
}

void removeSignalCleanup(SignalCleanup cleanup) {
    const std::lock_guard<std::mutex> lock(tableChange);
    for (int i = 0; i < cleanupCount; ++i)
        if (cleanups[i] == cleanup) cleanups[i] = nullptr;
}

void endOnUserAndTimerSignals() {
    const std::lock_guard<std::mutex> lock(tableChange);
    installTermHandlers();
    install(USER_AND_TIMER, SA_RESETHAND);
}

void enableCrashCleanup() {
    const std::lock_guard<std::mutex> lock(tableChange);
    if (crashHandlersInstalled) return;
    install({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}, SA_RESETHAND);
    crashHandlersInstalled = true;
}

void deferEndingSignals() {
    const std::lock_guard<std::mutex> lock(tableChange);
    installTermHandlers();
    deferring = 1;
}

void setEndingWaker(SignalCleanup waker) {
    endingWaker = waker;
}

int takeEndingSignal() {
    const int signal = endingSignal;
    if (signal <= 0) return 0;
    endingSignal = -1;
    return signal;
}

bool endingSignalPending() {
    return endingSignal > 0;
}

bool endingSignalsDeferred() {
    return deferring != 0;
}

void withEndingSignalsBlocked(const std::function<void()>& start) {
    sigset_t ending;
    sigemptyset(&ending);
    for (const auto signals : {ENDING_AT_ONCE, USER_AND_TIMER, DEFERRABLE})
        for (const int signal : signals) sigaddset(&ending, signal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    try {
        start();
    } catch (...) {
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        throw;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace platform
