#include "platform/exit_cleanup.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

constexpr int MAX_CLEANUPS = 8;
volatile std::sig_atomic_t cleanupCount = 0;
SignalCleanup cleanups[MAX_CLEANUPS];
bool termHandlersInstalled = false;
bool crashHandlersInstalled = false;

void runCleanupsAndDie(int signal) {
    for (int i = cleanupCount - 1; i >= 0; --i)
        if (cleanups[i]) cleanups[i]();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void install(std::initializer_list<int> signals) {
    struct sigaction action {};
    action.sa_handler = runCleanupsAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : signals) sigaction(signal, &action, nullptr);
}

}  // namespace

void addSignalCleanup(SignalCleanup cleanup) {
    if (!termHandlersInstalled) {
        install({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM});
        std::signal(SIGPIPE, SIG_IGN);
        std::signal(SIGXFSZ, SIG_IGN);
        termHandlersInstalled = true;
    }
    if (cleanupCount < MAX_CLEANUPS) {
        cleanups[cleanupCount] = cleanup;
        cleanupCount = cleanupCount + 1;
    }
}

void removeSignalCleanup(SignalCleanup cleanup) {
    for (int i = 0; i < cleanupCount; ++i)
        if (cleanups[i] == cleanup) cleanups[i] = nullptr;
}

void enableCrashCleanup() {
    if (crashHandlersInstalled) return;
    install({SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT});
    crashHandlersInstalled = true;
}

}  // namespace platform
