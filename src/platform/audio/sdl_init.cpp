#include "platform/audio/sdl_init.h"

#include <dlfcn.h>

#include <cstdarg>

namespace platform {

namespace {

void sayNothingFromAlsa(const char*, int, const char*, int, const char*, ...) {}
void sayNothingFromWayland(const char*, va_list) {}
void sayNothingFromSdl(void*, int, SDL_LogPriority, const char*) {}

// Gives a library that SDL loads by itself a handler of ours, through the setter it exports.
// The library is loaded first here (SDL gets the same copy later) and kept loaded, since the
// handler is held inside it. A host without the library has nothing to silence.
template <typename Result, typename Handler>
void setLibraryHandler(const char* library, const char* setterName, Handler handler) {
    void* loaded = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    if (loaded == nullptr) return;
    using Setter = Result (*)(Handler);
    if (void* setter = dlsym(loaded, setterName)) reinterpret_cast<Setter>(setter)(handler);
}

void silenceHostLibraries() {
    static const bool silenced = [] {
        setLibraryHandler<int>("libasound.so.2", "snd_lib_error_set_handler", &sayNothingFromAlsa);
        setLibraryHandler<void>("libwayland-client.so.0", "wl_log_set_handler_client",
                                &sayNothingFromWayland);
        return true;
    }();
    (void)silenced;
}

}  // namespace

QuietStart::QuietStart() {
    silenceHostLibraries();
    SDL_LogGetOutputFunction(&previousOutput_, &previousData_);
    SDL_LogSetOutputFunction(&sayNothingFromSdl, nullptr);
}

QuietStart::~QuietStart() {
    SDL_LogSetOutputFunction(previousOutput_, previousData_);
}

bool startSdl(Uint32 flags) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An editor left open must not keep the screen saver away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    const QuietStart quiet;
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace platform

// Read by LeakSanitizer in sanitizer builds, unused otherwise. SDL's video opens a D-Bus
// connection and libdbus keeps a read buffer to the end of the process (SDL leaves
// dbus_shutdown to the application); without this every run in the window would end with a
// leak report and a failing exit status.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// And the suppression it used is not listed at the end of every run that ends by itself.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks for.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
