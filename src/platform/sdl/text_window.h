// The SDL window that shows the 640 x 350 text screen, scaled by nearest pixels into the
// window's own surface. Only the text rows that changed are scaled and sent to the display,
// so a blinking cursor costs one row's pixels.
#pragma once

#include <SDL.h>

#include <array>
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

    // Shows the given text rows of `frame` (640 x 350 colour numbers), or all of them when
    // the window needs it (first draw, resize, exposure, stretch changed).
    void present(const uint8_t* frame, RowSet rows);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void toggleFullScreen();
    void toggleStretch();
    // The time between two refreshes: the display's frame time, at most 60 a second.
    double refreshSeconds() const;

private:
    explicit TextWindow(SDL_Window* window) : window_(window) {}
    // Fits the picture to the surface; false when the surface has no supported pixel size.
    bool layOut(SDL_Surface* surface);
    template <class Pixel>
    void drawRows(SDL_Surface* surface, const uint8_t* frame, int firstRow, int endRow);
    void drawRowRuns(SDL_Surface* surface, const uint8_t* frame, RowSet rows,
                     std::vector<SDL_Rect>& changed);

    SDL_Window* window_;
    bool stretched_ = false;
    bool wholeWindow_ = true;  // the next present redraws everything
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    Rect picture_{};
    std::vector<int> sourceX_;          // by window column of the picture: the screen pixel column
    std::vector<int> sourceY_;          // by window row of the picture: the screen pixel row
    std::array<Uint32, 16> colours_{};  // the palette in the surface's pixel format
};

}  // namespace platform
