#include "platform/sdl/sdl_init.h"

namespace platform {

bool startSdl(Uint32 flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An editor left open must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace platform
