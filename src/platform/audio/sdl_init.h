// Starting SDL the way every backend of this program needs it.
#pragma once

#include <SDL.h>

namespace platform {

// Starts the SDL subsystems in `flags` (SDL_INIT_VIDEO, SDL_INIT_AUDIO); false on failure,
// with SDL_GetError() saying why. SDL is told to leave SIGINT and SIGTERM alone: the
// program's own handlers remove its temporary files and restore the terminal. Starting is
// quiet (QuietStart).
[[nodiscard]] bool startSdl(Uint32 flags);

// While it lives, what the host's libraries print on standard error as SDL starts a subsystem
// or opens a device is silenced: SDL's own log, and from the first one on, for the rest of the
// run, ALSA's complaints about a missing sound card and libwayland's about a missing runtime
// folder. Those lines would land on the user's terminal (or on the editor's screen there); the
// window opens, or the sound stays off, all the same. What the program writes itself to
// standard error is untouched.
class QuietStart {
public:
    QuietStart();
    ~QuietStart();
    QuietStart(const QuietStart&) = delete;
    QuietStart& operator=(const QuietStart&) = delete;

private:
    SDL_LogOutputFunction previousOutput_ = nullptr;
    void* previousData_ = nullptr;
};

}  // namespace platform
