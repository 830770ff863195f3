// A hang-up or SIGTERM noted for the program wakes the window's wait at once: the signal
// handler writes a byte to a pipe (async-signal-safe), and a thread blocked on that pipe pushes
// an event to SDL's queue (which any thread may do, but no signal handler). Without it the
// window system's wait would have to look for the signal on a timer, waking an idle editor.
#pragma once

#include <thread>

namespace platform {

class SignalWakeup {
public:
    // Starts the thread and makes it the ending signals' waker; does nothing when no pipe can be
    // had (the wait then cannot be cut short by a signal, and the caller must look on a timer).
    SignalWakeup();
    // Leaves no waker and stops the thread.
    ~SignalWakeup();
    SignalWakeup(const SignalWakeup&) = delete;
    SignalWakeup& operator=(const SignalWakeup&) = delete;

    bool running() const { return thread_.joinable(); }

private:
    std::thread thread_;
};

}  // namespace platform
