#include "platform/sdl/text_window.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int MAX_REFRESH_RATE = 60;

// The first window row of the picture that shows screen pixel row `sourceRow` or later.
int firstWindowRow(const std::vector<int>& sourceY, int sourceRow) {
    return static_cast<int>(std::lower_bound(sourceY.begin(), sourceY.end(), sourceRow) -
                            sourceY.begin());
}

}  // namespace

std::unique_ptr<TextWindow> TextWindow::open(std::string& error) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const Rect size = initialWindowSize(usable.w, usable.h, false);
    SDL_Window* window = SDL_CreateWindow("Quillan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.w, size.h, SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<TextWindow> textWindow(new TextWindow(window));
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!textWindow->layOut(surface)) {
        error = "cannot draw in the window: its pixels are neither 16 nor 32 bits";
        return nullptr;
    }
    SDL_StartTextInput();
    return textWindow;
}

TextWindow::~TextWindow() {
    SDL_DestroyWindow(window_);
}

double TextWindow::refreshSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int rate = MAX_REFRESH_RATE;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = std::min(mode.refresh_rate, MAX_REFRESH_RATE);
    return 1.0 / rate;
}

bool TextWindow::layOut(SDL_Surface* surface) {
    const int bytes = surface->format->BytesPerPixel;
    if (bytes != 2 && bytes != 4) return false;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    picture_ = placePicture(surface->w, surface->h, stretched_);
    sourceX_ = nearestSourcePixels(picture_.w, SCREEN_PIXEL_WIDTH);
    sourceY_ = nearestSourcePixels(picture_.h, SCREEN_PIXEL_HEIGHT);
    for (size_t i = 0; i < colours_.size(); ++i) {
        const uint32_t rgb = EGA_PALETTE[i];
        colours_[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                                 static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
    }
    return true;
}

void TextWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED: wholeWindow_ = true; break;
        default: break;
    }
}

void TextWindow::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    wholeWindow_ = true;
}

void TextWindow::toggleStretch() {
    stretched_ = !stretched_;
    wholeWindow_ = true;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))
        return;
    // A window of the old shape would frame the new picture with wide borders.
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    const Rect size = initialWindowSize(usable.w, usable.h, stretched_);
    SDL_SetWindowSize(window_, size.w, size.h);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    if (x + size.w > usable.x + usable.w || y + size.h > usable.y + usable.h)
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void TextWindow::present(const uint8_t* frame, RowSet rows) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after every resize
    if (!surface) return;
    if (wholeWindow_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
        if (!layOut(surface)) return;
        wholeWindow_ = true;
        rows.set();
    }
    if (rows.none()) return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (wholeWindow_) SDL_FillRect(surface, nullptr, colours_[0]);  // the border
    std::vector<SDL_Rect> changed;
    drawRowRuns(surface, frame, rows, changed);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (wholeWindow_) {
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
    wholeWindow_ = false;
}

void TextWindow::drawRowRuns(SDL_Surface* surface, const uint8_t* frame, RowSet rows,
                             std::vector<SDL_Rect>& changed) {
    for (int row = 0; row < SCREEN_ROWS;) {
        if (!rows[row]) {
            ++row;
            continue;
        }
        int end = row;
        while (end < SCREEN_ROWS && rows[end]) ++end;
        const int top = firstWindowRow(sourceY_, row * GLYPH_HEIGHT);
        const int bottom = firstWindowRow(sourceY_, end * GLYPH_HEIGHT);
        if (surface->format->BytesPerPixel == 4) {
            drawRows<Uint32>(surface, frame, top, bottom);
        } else {
            drawRows<Uint16>(surface, frame, top, bottom);
        }
        if (bottom > top)
            changed.push_back({picture_.x, picture_.y + top, picture_.w, bottom - top});
        row = end;
    }
}

// Window rows firstRow..endRow - 1 of the picture, each the nearest screen pixel row.
template <class Pixel>
void TextWindow::drawRows(SDL_Surface* surface, const uint8_t* frame, int firstRow, int endRow) {
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const auto windowLine = [&](int row) {
        return reinterpret_cast<Pixel*>(pixels + (picture_.y + row) * surface->pitch) + picture_.x;
    };
    for (int row = firstRow; row < endRow; ++row) {
        Pixel* out = windowLine(row);
        if (row > firstRow && sourceY_[row] == sourceY_[row - 1]) {  // a repeated line
            std::memcpy(out, windowLine(row - 1), sizeof(Pixel) * picture_.w);
            continue;
        }
        const uint8_t* line = frame + sourceY_[row] * SCREEN_PIXEL_WIDTH;
        for (int x = 0; x < picture_.w; ++x)
            out[x] = static_cast<Pixel>(colours_[line[sourceX_[x]]]);
    }
}

}  // namespace platform
