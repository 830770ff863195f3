// The window's cost of showing changes at every scale: all 25 text rows changed, and the
// repaint after a resize, in windows of 2 to 6 times the text screen. Needs the X display in
// $DISPLAY (Xvfb will do); otherwise SDL's offscreen driver, which scales into memory alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sdl_init.h"
#include "platform/display_state.h"
#include "platform/sdl/text_window.h"

namespace {

using platform::SCREEN_PIXEL_HEIGHT;
using platform::SCREEN_PIXEL_WIDTH;

// The window, resized to `scale` times the screen, and a frame of every colour.
struct ScaledWindow {
    std::unique_ptr<platform::TextWindow> window;
    std::vector<uint8_t> frame =
        std::vector<uint8_t>(static_cast<size_t>(SCREEN_PIXEL_WIDTH) * SCREEN_PIXEL_HEIGHT);

    bool open(int scale, std::string& error) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the editor's window
        if (!platform::startSdl(SDL_INIT_VIDEO)) {
            error = SDL_GetError();
            return false;
        }
        auto opened = platform::TextWindow::open();
        if (!opened) return false;
        window = std::move(*opened);
        for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 7 / 640 % 16);
        SDL_Window* sdl = SDL_GetWindowFromID(1);
        SDL_SetWindowSize(sdl, SCREEN_PIXEL_WIDTH * scale, SCREEN_PIXEL_HEIGHT * scale);
        // The new size holds once the window system has answered.
        for (int wait = 0; wait < 200; ++wait) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_WINDOWEVENT) window->handleWindowEvent(event.window);
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(sdl, &w, &h);
            if (w == SCREEN_PIXEL_WIDTH * scale) break;
            SDL_Delay(5);
        }
        window->present(frame.data(), platform::wholeScreen());
        return true;
    }
    ~ScaledWindow() {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void BM_AllRowsChanged(benchmark::State& state) {
    ScaledWindow w;
    std::string error;
    if (!w.open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel(w.window->drawnByGpu() ? "scaled on a GPU" : "scaled on the CPU");
    for (auto _ : state) w.window->present(w.frame.data(), platform::wholeScreen());
}
BENCHMARK(BM_AllRowsChanged)->DenseRange(2, 6, 2)->Unit(benchmark::kMillisecond);

void BM_ResizeRepaint(benchmark::State& state) {
    ScaledWindow w;
    std::string error;
    if (!w.open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_WindowEvent resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    for (auto _ : state) {
        w.window->handleWindowEvent(resized);
        w.window->present(w.frame.data(), platform::Damage{});
    }
}
BENCHMARK(BM_ResizeRepaint)->DenseRange(2, 6, 2)->Unit(benchmark::kMillisecond);

}  // namespace
