// libX11 is loaded at run time, so that the tests need no link options of their own.
#include "close_request.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace sdl_testing {

bool requestClose(const std::string& windowId) {
    // libX11 is there wherever SDL's X11 video works.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return false;
    const auto openDisplay =
        reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    const auto internAtom =
        reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    const auto sendEvent = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(
        dlsym(x11, "XSendEvent"));
    const auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    bool sent = false;
    if (openDisplay && internAtom && sendEvent && closeDisplay) {
        if (Display* display = openDisplay(nullptr)) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = std::stoul(windowId);
            event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            sent = sendEvent(display, event.xclient.window, False, NoEventMask, &event) != 0;
            closeDisplay(display);  // flushes the request
        }
    }
    dlclose(x11);
    return sent;
}

}  // namespace sdl_testing
