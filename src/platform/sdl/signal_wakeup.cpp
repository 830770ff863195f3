#include "platform/sdl/signal_wakeup.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exit_cleanup.h"

namespace platform {

namespace {

// One window per program, so one pipe: the waker is a plain function for the signal handler.
int wakePipe[2] = {-1, -1};
constexpr char WAKE = 1;
constexpr char STOP = 0;

void writeWake() {
    (void)!write(wakePipe[1], &WAKE, 1);  // a full pipe has a wake-up in it already
}

void pushWakeups() {
    for (;;) {
        char byte = STOP;
        const ssize_t got = read(wakePipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == STOP) return;
        SDL_Event event{};
        event.type = SDL_USEREVENT;  // the wait returns, and the machine looks for the signal
        SDL_PushEvent(&event);
    }
}

}  // namespace

SignalWakeup::SignalWakeup() {
    if (wakePipe[0] >= 0 || pipe2(wakePipe, O_CLOEXEC) != 0) return;
    fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);  // the handler never blocks
    thread_ = std::thread(pushWakeups);
    setEndingWaker(writeWake);
}

SignalWakeup::~SignalWakeup() {
    if (!running()) return;
    setEndingWaker(nullptr);
    (void)!write(wakePipe[1], &STOP, 1);
    thread_.join();
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

}  // namespace platform
