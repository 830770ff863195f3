#include "platform/sdl/sdl_init.h"

namespace platform {

bool startSdl(Uint32 flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An editor left open must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace platform

// Read by LeakSanitizer in sanitizer builds, unused otherwise. SDL's video opens a D-Bus
// connection and libdbus keeps a read buffer to the end of the process (SDL leaves
// dbus_shutdown to the application); without this every run in the window would end with a
// leak report and a failing exit status.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
