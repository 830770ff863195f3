/*
 * Shows the editor's frame, one colour index per screen pixel, in a resizable SDL window. open()
 * tries a GPU renderer with a streaming texture and otherwise draws into the window's surface;
 * from then on a null renderer_ means software. Window events and toggles mostly just set
 * wholeWindow_, and the next present() lays the picture out again before drawing everything.
 * Otherwise present() converts only the damaged cells. layOut() must have succeeded before
 * anything uses picture_, the surface or the source tables.
 */
#include "platform/sdl/text_window.h"

#include <SDL_syswm.h>  // after the program's headers: X11 defines CursorShape as a macro

#include <algorithm>
#include <cstring>

#include "platform/text_raster.h"

namespace platform {

namespace {

// Both the cap on the display's rate and the rate assumed when the display reports none.
constexpr int MAX_REFRESH_RATE = 60;

// Which X11 window an SDL window is, when it is one.
bool x11Window(SDL_Window* window, Display*& display, Window& id) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    id = info.info.x11.window;
    return true;
}

// Whether the display renders on a GPU. A bare X server (Xvfb, or one without a driver for its
// card) has no direct rendering: OpenGL there runs on the CPU.
bool directRendering(SDL_Window* window) {
    Display* display = nullptr;
    Window id = 0;
    if (!x11Window(window, display, id)) return true;  // Wayland and others: try the renderer
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
           XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

// The first window pixel of the picture, along one axis, that shows screen pixel `source` or
// a later one.
int firstWindowPixel(const std::vector<int>& sources, int source) {
    // The binary search needs `sources` in ascending order. With sources 0, 0, 1, 1, source 1
    // gives 2, and source 2 gives 4, the end, which serves as an exclusive limit.
    return static_cast<int>(std::lower_bound(sources.begin(), sources.end(), source) -
                            sources.begin());
}

void mapPalette(std::array<Uint32, 16>& colours, const SDL_PixelFormat* format) {
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t rgb = EGA_PALETTE[i];
        // The palette holds 0xRRGGBB and each cast keeps the low 8 bits: 0xAA5500 splits into AA,
        // 55 and 00.
        colours[i] = SDL_MapRGB(format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                static_cast<Uint8>(rgb));
    }
}

}  // namespace

Result<std::unique_ptr<TextWindow>> TextWindow::open() {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const Rect size = initialWindowSize(usable.w, usable.h, false);
    SDL_Window* window = SDL_CreateWindow("Quillan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.w, size.h, SDL_WINDOW_RESIZABLE);
    if (!window) return Failure{std::string("cannot open a window: ") + SDL_GetError()};
    // From here the object owns the window, so the failure return below destroys it too.
    std::unique_ptr<TextWindow> textWindow(new TextWindow(window));
    // The renderer is tried only with direct rendering. If it cannot be made, layOut() tests
    // whether the window's surface can be drawn on instead.
    if (!(directRendering(window) && textWindow->makeRenderer()) && !textWindow->layOut())
        return Failure{SDL_GetWindowSurface(window)
                           ? "cannot draw in the window: its pixels are neither 16 nor 32 bits"
                           : std::string("cannot draw in the window: ") + SDL_GetError()};
    SDL_StartTextInput();
    return textWindow;
}

TextWindow::~TextWindow() {
    // The texture belongs to the renderer and the renderer to the window, so they go in that
    // order.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool TextWindow::makeRenderer() {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_)
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              SCREEN_PIXEL_WIDTH, SCREEN_PIXEL_HEIGHT);
    // A renderer without its texture is of no use, so either failure ends with renderer_ null,
    // which is what the other methods test to choose software drawing.
    if (!texture_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;  // the window draws in software
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    // The texture's format never changes, so the colours are mapped once here; in software
    // layOut() maps them again for each surface it fetches.
    mapPalette(colours_, format);
    SDL_FreeFormat(format);
    return true;
}

bool TextWindow::layOut() {
    int width = 0;
    int height = 0;
    if (!renderer_) {
        surface_ = SDL_GetWindowSurface(window_);  // a new one after every resize
        if (!surface_) return false;
        const int bytes = surface_->format->BytesPerPixel;
        // presentInSoftware() writes pixels as Uint16 or Uint32 and has no form for other sizes.
        if (bytes != 2 && bytes != 4) return false;
        mapPalette(colours_, surface_->format);
    }
    // The mouse counts in the window's points, which SDL's drawing size may outnumber.
    int drawnWidth = surface_ ? surface_->w : 0;
    int drawnHeight = surface_ ? surface_->h : 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &drawnWidth, &drawnHeight);
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    // Reads surface_ when there is no renderer, so the surface must have been fetched above.
    drawableSize(width, height);
    picture_ = placePicture(width, height, stretched_);
    // Drawing pixels per window point: 1600 pixels over 800 points gives 2.0. A size of zero
    // points gives 1.0 rather than a division by zero.
    mapping_ = {picture_, pointsWide > 0 ? double(drawnWidth) / pointsWide : 1.0,
                pointsHigh > 0 ? double(drawnHeight) / pointsHigh : 1.0};
    if (!renderer_) {
        // For each window pixel of the picture, the screen pixel it shows. Only scaleIntoSurface()
        // reads these tables; with a renderer the GPU does the scaling.
        sourceX_ = nearestSourcePixels(picture_.w, SCREEN_PIXEL_WIDTH);
        sourceY_ = nearestSourcePixels(picture_.h, SCREEN_PIXEL_HEIGHT);
    }
    return true;
}

// Seconds per frame at no more than 60 Hz: a 144 Hz display gives 1/60, a 50 Hz one 1/50, and an
// unknown rate 1/60.
double TextWindow::refreshSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int rate = MAX_REFRESH_RATE;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = std::min(mode.refresh_rate, MAX_REFRESH_RATE);
    return 1.0 / rate;
}

void TextWindow::drawableSize(int& width, int& height) const {
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else {
        width = surface_->w;
        height = surface_->h;
    }
    Display* display = nullptr;
    Window id = 0;
    XWindowAttributes attributes{};
    if (x11Window(window_, display, id) && XGetWindowAttributes(display, id, &attributes)) {
        // On X11 the smaller of SDL's size and the server's wins, so the picture is not laid out
        // past the window the server has now.
        width = std::min(width, attributes.width);
        height = std::min(height, attributes.height);
    }
}

void TextWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Only noted here: a burst of resize events costs one layout, at the next present().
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
    // A full-screen or maximized window keeps its size; only the picture inside it changes shape.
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
    // SDL's position flags are unsigned; the position they travel in is an int.
    const int centred =
        static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
    // Moved only if the new size would run past the right or bottom of the usable area: at x 900,
    // a width of 1280 reaches 2180, beyond a 1920 edge, so the window is centred on its display.
    if (x + size.w > usable.x + usable.w || y + size.h > usable.y + usable.h)
        SDL_SetWindowPosition(window_, centred, centred);
}

void TextWindow::present(const uint8_t* frame, Damage damage) {
    if (wholeWindow_) {
        // On failure wholeWindow_ stays set, so the next call tries the layout again.
        if (!layOut()) return;
        damage = wholeScreen();
    }
    if (!anyDamage(damage)) return;
    if (renderer_)
        presentOnGpu(frame, damage);
    else
        presentInSoftware(frame, damage);
    // Cleared last, because presentInSoftware() still reads it to fill the border and update the
    // whole window.
    wholeWindow_ = false;
}

void TextWindow::presentOnGpu(const uint8_t* frame, const Damage& damage) {
    // The texture keeps its contents between frames, so only damaged cells are uploaded. Columns
    // count from 1 and `last` is included, while rows count from 0: columns 3 to 5 of row 2 give x
    // 16, y 28, width 24 and height 14.
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        const ColumnSpan& span = damage[row];
        if (!span.empty())
            writeTexture<Uint32>(frame,
                                 {(span.first - 1) * CELL_PIXEL_WIDTH, row * GLYPH_HEIGHT,
                                  (span.last - span.first + 1) * CELL_PIXEL_WIDTH, GLYPH_HEIGHT});
    }
    // The renderer's back buffer holds nothing of the last picture: it is drawn whole.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the border
    SDL_RenderClear(renderer_);
    const SDL_Rect shown{picture_.x, picture_.y, picture_.w, picture_.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    SDL_RenderPresent(renderer_);
}

void TextWindow::presentInSoftware(const uint8_t* frame, const Damage& damage) {
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
    if (wholeWindow_) SDL_FillRect(surface_, nullptr, colours_[0]);  // the border
    // scaleIntoSurface() adds one rectangle per damaged row that covers any window pixels.
    changed_.clear();
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        if (damage[row].empty()) continue;
        if (surface_->format->BytesPerPixel == 4)
            scaleIntoSurface<Uint32>(frame, row, damage[row]);
        else
            scaleIntoSurface<Uint16>(frame, row, damage[row]);
    }
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    // The border is in none of the changed rectangles, so after a new layout the whole surface is
    // sent.
    if (wholeWindow_)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, changed_.data(), static_cast<int>(changed_.size()));
}

// Converts one area of the frame into the texture. The locked pointer refers to the area's top
// left corner, so only the reading side adds area.x and area.y. Locked memory need not hold the
// old pixels, so every pixel of the area is written.
template <class Pixel>
void TextWindow::writeTexture(const uint8_t* frame, const SDL_Rect& area) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) return;
    for (int line = 0; line < area.h; ++line) {
        const uint8_t* in = frame + (area.y + line) * SCREEN_PIXEL_WIDTH + area.x;
        // The pitch is in bytes, so the line is found before the cast to Pixel.
        auto* out = reinterpret_cast<Pixel*>(static_cast<uint8_t*>(pixels) + line * pitch);
        // The mask keeps the index within the 16 colours.
        for (int x = 0; x < area.w; ++x) out[x] = static_cast<Pixel>(colours_[in[x] & 0x0F]);
    }
    SDL_UnlockTexture(texture_);
}

// The window pixels that show the span's cells of text row `row` (0-based), each the nearest
// screen pixel; a window line that repeats the one above is copied.
template <class Pixel>
void TextWindow::scaleIntoSurface(const uint8_t* frame, int row, const ColumnSpan& span) {
    const int left = firstWindowPixel(sourceX_, (span.first - 1) * CELL_PIXEL_WIDTH);
    // An exclusive limit, found the same way as the next cell's left edge, so neighbouring spans
    // neither overlap nor leave a gap. Where each screen pixel fills two window pixels, columns 3
    // to 5 cover window pixels 32 to 79 and `right` is 80.
    const int right = firstWindowPixel(sourceX_, span.last * CELL_PIXEL_WIDTH);
    const int top = firstWindowPixel(sourceY_, row * GLYPH_HEIGHT);
    const int bottom = firstWindowPixel(sourceY_, (row + 1) * GLYPH_HEIGHT);
    if (right <= left || bottom <= top) return;  // a picture smaller than the screen
    auto* pixels = static_cast<uint8_t*>(surface_->pixels);
    const auto windowLine = [&](int y) {
        return reinterpret_cast<Pixel*>(pixels + (picture_.y + y) * surface_->pitch) + picture_.x;
    };
    const auto sourceRow = [&](int y) { return sourceY_[static_cast<size_t>(y)]; };
    for (int y = top; y < bottom; ++y) {
        Pixel* out = windowLine(y);
        // Without the test on `top`, y 0 would look up line -1. It also means the line copied from
        // was written by this same call.
        if (y > top && sourceRow(y) == sourceRow(y - 1)) {
            std::memcpy(out + left, windowLine(y - 1) + left,
                        sizeof(Pixel) * static_cast<size_t>(right - left));
            continue;
        }
        const uint8_t* line = frame + sourceRow(y) * SCREEN_PIXEL_WIDTH;
        for (int x = left; x < right; ++x)
            out[x] = static_cast<Pixel>(colours_[line[sourceX_[static_cast<size_t>(x)]]]);
    }
    // In window coordinates, hence the picture's offset, as SDL_UpdateWindowSurfaceRects()
    // expects.
    changed_.push_back({picture_.x + left, picture_.y + top, right - left, bottom - top});
}

}  // namespace platform
