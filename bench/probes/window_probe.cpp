// Measures the editor's window from outside, as a person sees it, on the X display in $DISPLAY:
//
//   window_probe startup EDITOR [RUNS]
//       exec to the first picture, in milliseconds
//   window_probe latency EDITOR [KEYS [FROM TO]]
//       key press to the changed picture, in milliseconds, for KEYS keys (100) pressed FROM to
//       TO milliseconds apart (60 to 140)
//
// Each run starts `EDITOR --window &` in a fresh empty folder, which is also its state folder
// (recovery copies of the runs it ends stay out of the user's). The first picture is the
// moment the sidebar's blue shows in the window. For latency the probe presses "p" (next
// pattern, which moves the sidebar's pattern marker) through the XTEST extension, as a
// keyboard would, and polls the marker's row of the window until its pixels change. Keys are
// spaced by uneven times from one press to the next, so that they fall at every phase of the
// editor's own timing (its blinks among them); a key whose picture comes later than the next
// press is due is followed at once.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;  // a window that is not mapped yet cannot be read: asked again later
}

struct Editor {
    pid_t pid = -1;
    fs::path folder;
};

Editor startEditor(const char* editor) {
    Editor started;
    std::string pattern = (fs::temp_directory_path() / "quillan-probe-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::exit(2);
    started.folder = pattern;
    started.pid = fork();
    if (started.pid == 0) {
        if (chdir(pattern.c_str()) != 0) _exit(127);
        setenv("XDG_STATE_HOME", pattern.c_str(), 1);
        execl(editor, editor, "--window", "&", static_cast<char*>(nullptr));
        _exit(127);
    }
    return started;
}

void stopEditor(Editor& editor) {
    if (editor.pid > 0) {
        kill(editor.pid, SIGTERM);
        waitpid(editor.pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(editor.folder, ec);
}

std::optional<Window> findWindow(Display* display, const char* title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::optional<Window> found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

struct Region {
    int x = 0, y = 0, w = 1, h = 1;
};

// The region's pixels as 0xRRGGBB; empty when the window cannot be read.
std::vector<uint32_t> grab(Display* display, Window window, const Region& r) {
    XImage* image = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    std::vector<uint32_t> pixels;
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(r.w) * r.h);
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

// The first picture: the sidebar's top right corner shows its blue.
bool showsSidebar(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Region corner{attributes.width - 4, 2, 1, 1};
    const std::vector<uint32_t> pixel = grab(display, window, corner);
    return !pixel.empty() && pixel[0] == 0x0000AA;
}

// True, after saying so, when the editor has ended (it could not start, or failed).
bool ended(Editor& editor) {
    int status = 0;
    if (waitpid(editor.pid, &status, WNOHANG) != editor.pid) return false;
    if (WIFEXITED(status))
        std::fprintf(stderr, "the editor ended with status %d before its first picture\n",
                     WEXITSTATUS(status));
    else
        std::fprintf(stderr, "the editor was ended by a signal before its first picture\n");
    editor.pid = -1;
    return true;
}

// Starts the editor and waits for its first picture; the window and the milliseconds taken.
std::optional<std::pair<Window, double>> firstPicture(Display* display, const char* editor,
                                                      Editor& started) {
    const auto start = Clock::now();
    started = startEditor(editor);
    std::optional<Window> window;
    while (millisecondsSince(start) < 10000 && !ended(started)) {
        if (!window) window = findWindow(display, "Quillan");
        if (window && showsSidebar(display, *window))
            return std::make_pair(*window, millisecondsSince(start));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

// The median, the 99th percentile (nearest rank) and the extremes; with `slowMs`, how many
// took longer.
void printSummary(const char* what, std::vector<double> values,
                  std::optional<double> slowMs = std::nullopt) {
    if (values.empty()) {
        std::printf("%s: no measurement\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    std::printf("%s over %zu: median %.2f ms, 99th percentile %.2f ms, min %.2f ms, max %.2f ms",
                what, n, values[n / 2], values[(n * 99 + 99) / 100 - 1], values.front(),
                values.back());
    if (slowMs)
        std::printf(", over %.0f ms: %ld", *slowMs,
                    static_cast<long>(std::count_if(values.begin(), values.end(),
                                                    [&](double v) { return v > *slowMs; })));
    std::printf("\n");
}

int startup(Display* display, const char* editor, int runs) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        Editor started;
        const auto shown = firstPicture(display, editor, started);
        if (shown) times.push_back(shown->second);
        stopEditor(started);
    }
    printSummary("exec to first picture", times);
    return times.empty() ? 1 : 0;
}

void press(Display* display, KeyCode code) {
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

// Polls the region until it differs from `before`; milliseconds from `start`, or nothing
// after a second.
std::optional<double> waitForChange(Display* display, Window window, const Region& region,
                                    const std::vector<uint32_t>& before, Clock::time_point start) {
    while (millisecondsSince(start) < 1000) {
        if (grab(display, window, region) != before) return millisecondsSince(start);
    }
    return std::nullopt;
}

int latency(Display* display, const char* editor, int keys, int fromMs, int toMs) {
    Editor started;
    const auto shown = firstPicture(display, editor, started);
    if (!shown) {
        std::printf("the editor showed no picture\n");
        stopEditor(started);
        return 1;
    }
    const Window window = shown->first;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const KeyCode p = XKeysymToKeycode(display, XK_p);

    // The text row that the pattern marker moves along: where the first press changes pixels.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    const Region sidebar{attributes.width * 60 / 80, 0, attributes.width / 4, attributes.height};
    const std::vector<uint32_t> before = grab(display, window, sidebar);
    press(display, p);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<uint32_t> after = grab(display, window, sidebar);
    int top = sidebar.h;
    int bottom = -1;
    for (int y = 0; y < sidebar.h; ++y)
        for (int x = 0; x < sidebar.w; ++x)
            if (before[static_cast<size_t>(y * sidebar.w + x)] !=
                after[static_cast<size_t>(y * sidebar.w + x)]) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0) {
        std::printf("the key changed nothing in the sidebar\n");
        stopEditor(started);
        return 1;
    }
    const Region marker{sidebar.x, top, sidebar.w, bottom - top + 1};

    std::mt19937 random(21);
    std::uniform_int_distribution<int> gap(fromMs, toMs);
    std::vector<double> times;
    int missed = 0;
    auto pressAt = Clock::now() + std::chrono::milliseconds(gap(random));
    for (int key = 0; key < keys; ++key) {
        const std::vector<uint32_t> shownBefore = grab(display, window, marker);
        std::this_thread::sleep_until(pressAt);
        const auto start = Clock::now();
        press(display, p);
        pressAt = start + std::chrono::milliseconds(gap(random));
        if (const auto taken = waitForChange(display, window, marker, shownBefore, start))
            times.push_back(*taken);
        else
            ++missed;
    }
    printSummary("key to picture", times, 5.0);
    if (missed) std::printf("  %d keys showed no change within a second\n", missed);
    stopEditor(started);
    return times.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if ((mode != "startup" && mode != "latency") || (mode == "startup" && argc > 4) ||
        (mode == "latency" && argc != 3 && argc != 4 && argc != 6)) {
        std::fprintf(stderr,
                     "usage: %s startup EDITOR [RUNS]\n       %s latency EDITOR [KEYS [FROM TO]]\n",
                     argv[0], argv[0]);
        return 2;
    }
    // The editor runs in a folder of its own: a relative path would name nothing there.
    std::error_code ec;
    const std::string editor = fs::absolute(argv[2], ec).string();
    if (ec || access(editor.c_str(), X_OK) != 0 || !fs::is_regular_file(editor, ec)) {
        std::fprintf(stderr, "%s: %s is not an executable file\n", argv[0], argv[2]);
        return 2;
    }
    const int count = argc > 3 ? std::atoi(argv[3]) : (mode == "startup" ? 10 : 100);
    const int fromMs = argc > 5 ? std::atoi(argv[4]) : 60;
    const int toMs = argc > 5 ? std::atoi(argv[5]) : 140;
    if (count < 1 || fromMs < 0 || toMs < fromMs) {
        std::fprintf(stderr, "%s: counts are positive, and FROM is no more than TO\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    const int status = mode == "startup" ? startup(display, editor.c_str(), count)
                                         : latency(display, editor.c_str(), count, fromMs, toMs);
    XCloseDisplay(display);
    return status;
}
