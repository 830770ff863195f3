// The SDL window that shows the 640 x 350 text screen. The screen is kept once at 1x in a
// streaming texture, and only its changed cells are written there; the SDL renderer
// scales it to the window (nearest pixel, whole factors or the 4:3 stretch).
//
// With direct rendering (a GPU) the renderer draws the whole window each time, which costs
// the same at any size. Without it (a bare X server such as Xvfb, where OpenGL would be
// rasterised on the CPU) SDL's software renderer scales into the window's own surface and
// only the changed cells are sent to the display, so a blinking cursor costs one cell.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/display_state.h"
#include "platform/sdl/viewport.h"

namespace platform {

class TextWindow {
public:
    // Opens the window "Quillan" at the default scale (or the largest that fits the screen).
    // Needs SDL's video subsystem started. Nothing when it cannot; `error` says why.
    static std::unique_ptr<TextWindow> open(std::string& error);
    ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    // Shows the damaged cells of `frame` (640 x 350 colour numbers), or all of them when the
    // window needs it (first draw, resize, exposure, stretch changed).
    void present(const uint8_t* frame, Damage damage);
    // True when the window must be drawn again whatever the text rows say (resized, exposed).
    bool needsWholeRedraw() const { return wholeWindow_; }
    void handleWindowEvent(const SDL_WindowEvent& event);
    void toggleFullScreen();
    void toggleStretch();
    // The time between two refreshes: the display's frame time, at most 60 a second.
    double refreshSeconds() const;
    // True when a GPU scales the picture; false when the CPU does (SDL's software renderer).
    bool drawnByGpu() const { return gpu_; }

private:
    explicit TextWindow(SDL_Window* window) : window_(window) {}
    // The renderer and the 1x texture: on the GPU, or in software on the window's surface
    // (again after every resize, which replaces the surface). False when neither works.
    bool makeRenderer(std::string& error);
    void dropRenderer();
    // The window's size as the display has it. (Without a window manager, SDL takes a full
    // screen request as done and reports the screen's size for a window that kept its own.)
    void drawableSize(int& width, int& height) const;
    void writePixels(const uint8_t* frame, const SDL_Rect& area);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // the 640 x 350 screen at 1x
    SDL_Surface* surface_ = nullptr;  // the window surface the software renderer draws on
    bool gpu_ = false;
    bool stretched_ = false;
    bool wholeWindow_ = true;  // the next present redraws everything
    Rect picture_{};
    std::vector<SDL_Rect> changed_;  // the window rectangles of the present under way
};

}  // namespace platform
