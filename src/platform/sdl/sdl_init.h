// Starting SDL the way every backend of this program needs it.
#pragma once

#include <SDL.h>

namespace platform {

// Starts the SDL subsystems in `flags` (SDL_INIT_VIDEO, SDL_INIT_AUDIO); false on failure,
// with SDL_GetError() saying why. SDL is told to leave SIGINT and SIGTERM alone: the
// program's own handlers remove its temporary files and restore the terminal.
bool startSdl(Uint32 flags);

}  // namespace platform
