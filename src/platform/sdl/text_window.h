// The SDL window that shows the 640 x 350 text screen. Only the cells that changed are drawn
// again, and the picture is laid out for the window's real size.
//
// With direct rendering (a GPU), the screen is kept once at 1x in a streaming texture and the
// SDL renderer scales it to the window (nearest pixel), so a change costs the same at any
// window size. Without it (a bare X server such as Xvfb, where OpenGL would be rasterised on
// the CPU, slower to start and far slower per picture) the changed cells are scaled on the CPU
// into the window's own surface and only they are sent to the display.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/display_state.h"
#include "platform/result.h"
#include "platform/sdl/viewport.h"

namespace platform {

class TextWindow {
public:
    // Opens the window "Quillan" at the default scale (or the largest that fits the screen).
    // Needs SDL's video subsystem started. Why, when it cannot.
    static Result<std::unique_ptr<TextWindow>> open();
    ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    // Shows the damaged cells of `frame` (640 x 350 colour numbers), or all of them when the
    // window needs it (first draw, resize, exposure, stretch changed).
    void present(const uint8_t* frame, Damage damage);
    // True when the window must be drawn whole whatever changed (resized, exposed).
    bool needsWholeRedraw() const { return wholeWindow_; }
    void handleWindowEvent(const SDL_WindowEvent& event);
    void toggleFullScreen();
    void toggleStretch();
    // The time between two refreshes: the display's frame time, at most 60 a second.
    double refreshSeconds() const;
    // True when the SDL renderer scales the picture on a GPU; false when the CPU does.
    bool drawnByGpu() const { return renderer_ != nullptr; }
    // Where the mouse's coordinates fall on the picture as it was last laid out.
    const CellMapping& cellMapping() const { return mapping_; }

private:
    explicit TextWindow(SDL_Window* window) : window_(window) {}
    // The GPU's renderer and 1x texture; false when there is none to be had.
    [[nodiscard]] bool makeRenderer();
    // Fits the picture to the window's real size, and the palette to the surface drawn on;
    // false when the surface has no supported pixel size.
    [[nodiscard]] bool layOut();
    // The window's size as the display has it. (Without a window manager, SDL takes a full
    // screen request as done and reports the screen's size for a window that kept its own.)
    void drawableSize(int& width, int& height) const;
    void presentOnGpu(const uint8_t* frame, const Damage& damage);
    void presentInSoftware(const uint8_t* frame, const Damage& damage);
    template <class Pixel>
    void writeTexture(const uint8_t* frame, const SDL_Rect& area);
    template <class Pixel>
    void scaleIntoSurface(const uint8_t* frame, int row, const ColumnSpan& span);

    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;  // the GPU route only
    SDL_Texture* texture_ = nullptr;    // the 640 x 350 screen at 1x, on the GPU
    SDL_Surface* surface_ = nullptr;    // the window surface, in software
    bool stretched_ = false;
    bool wholeWindow_ = true;  // the next present redraws everything
    Rect picture_{};
    CellMapping mapping_{};
    std::vector<int> sourceX_;       // software: by window column of the picture, the screen column
    std::vector<int> sourceY_;       // software: by window row of the picture, the screen row
    std::vector<SDL_Rect> changed_;  // the window rectangles of the present under way
    std::array<Uint32, 16> colours_{};  // the palette in the pixel format drawn in
};

}  // namespace platform
