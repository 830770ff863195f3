#include "platform/sdl/text_window.h"

#include <SDL_syswm.h>  // after the program's headers: X11 defines CursorShape as a macro

#include <algorithm>

#include "platform/sdl/text_raster.h"

namespace platform {

namespace {

constexpr int MAX_REFRESH_RATE = 60;

// Which X11 window an SDL window is, when it is one.
bool x11Window(SDL_Window* window, Display*& display, Window& id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    id = info.info.x11.window;
    return true;
}

// Whether the display can render on a GPU. A bare X server (Xvfb, or one without a driver for
// its card) has no direct rendering: OpenGL there runs on the CPU, and a whole window drawn on
// every change costs far more than scaling the changed rows in software.
bool directRendering(SDL_Window* window) {
    Display* display = nullptr;
    Window id = 0;
    if (!x11Window(window, display, id)) return true;  // Wayland and others: the renderer decides
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
           XQueryExtension(display, "DRI2", &opcode, &event, &error);
}

// A whole factor: each screen pixel is a square of window pixels, and any band of text rows
// can be scaled alone.
bool wholeFactor(const Rect& picture) {
    return picture.w % SCREEN_PIXEL_WIDTH == 0 && picture.h % SCREEN_PIXEL_HEIGHT == 0 &&
           picture.w / SCREEN_PIXEL_WIDTH == picture.h / SCREEN_PIXEL_HEIGHT;
}

constexpr Uint32 opaque(uint32_t rgb) {
    return 0xFF000000u | rgb;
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
    textWindow->gpu_ = directRendering(window);
    if (!textWindow->makeRenderer(error)) return nullptr;
    SDL_StartTextInput();
    return textWindow;
}

TextWindow::~TextWindow() {
    dropRenderer();
    SDL_DestroyWindow(window_);
}

bool TextWindow::makeRenderer(std::string& error) {
    dropRenderer();
    if (gpu_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        gpu_ = renderer_ != nullptr;  // no usable GPU after all: draw in software
    }
    if (!gpu_) {
        surface_ = SDL_GetWindowSurface(window_);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    if (renderer_)
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              SCREEN_PIXEL_WIDTH, SCREEN_PIXEL_HEIGHT);
    if (!texture_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        dropRenderer();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    wholeWindow_ = true;  // a new texture holds nothing yet
    return true;
}

void TextWindow::dropRenderer() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    texture_ = nullptr;
    renderer_ = nullptr;
    surface_ = nullptr;
}

double TextWindow::refreshSeconds() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    int rate = MAX_REFRESH_RATE;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        rate = std::min(mode.refresh_rate, MAX_REFRESH_RATE);
    return 1.0 / rate;
}

void TextWindow::drawableSize(int& width, int& height) const {
    if (gpu_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else {
        width = surface_->w;
        height = surface_->h;
    }
    Display* display = nullptr;
    Window id = 0;
    XWindowAttributes attributes{};
    if (x11Window(window_, display, id) && XGetWindowAttributes(display, id, &attributes)) {
        width = std::min(width, attributes.width);
        height = std::min(height, attributes.height);
    }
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

void TextWindow::present(const uint8_t* frame, Damage damage) {
    // A resize replaces the window surface, and the software renderer draws on one surface.
    std::string error;
    if (!gpu_ && wholeWindow_ && !makeRenderer(error)) return;
    if (wholeWindow_) {
        int width = 0;
        int height = 0;
        drawableSize(width, height);
        picture_ = placePicture(width, height, stretched_);
        damage = wholeScreen();
    }
    if (!anyDamage(damage)) return;
    const bool whole = wholeWindow_ || gpu_ || !wholeFactor(picture_);
    const int scale = picture_.h / SCREEN_PIXEL_HEIGHT;
    changed_.clear();
    for (int row = 0; row < SCREEN_ROWS; ++row) {
        const ColumnSpan& span = damage[row];
        if (span.empty()) continue;
        const SDL_Rect cells{(span.first - 1) * CELL_PIXEL_WIDTH, row * GLYPH_HEIGHT,
                             (span.last - span.first + 1) * CELL_PIXEL_WIDTH, GLYPH_HEIGHT};
        writePixels(frame, cells);
        if (whole) continue;
        const SDL_Rect shown{picture_.x + cells.x * scale, picture_.y + cells.y * scale,
                             cells.w * scale, cells.h * scale};
        SDL_RenderCopy(renderer_, texture_, &cells, &shown);
        changed_.push_back(shown);
    }
    if (whole) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the border
        SDL_RenderClear(renderer_);
        const SDL_Rect shown{picture_.x, picture_.y, picture_.w, picture_.h};
        SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    }
    if (gpu_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
        if (whole)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, changed_.data(),
                                         static_cast<int>(changed_.size()));
    }
    wholeWindow_ = false;
}

// The pixels of `area` of the frame into the texture, in its pixel format.
void TextWindow::writePixels(const uint8_t* frame, const SDL_Rect& area) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) return;
    static constexpr auto COLOURS = [] {
        std::array<Uint32, 16> colours{};
        for (size_t i = 0; i < colours.size(); ++i) colours[i] = opaque(EGA_PALETTE[i]);
        return colours;
    }();
    for (int line = 0; line < area.h; ++line) {
        const uint8_t* in = frame + (area.y + line) * SCREEN_PIXEL_WIDTH + area.x;
        auto* out = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + line * pitch);
        for (int x = 0; x < area.w; ++x) out[x] = COLOURS[in[x] & 0x0F];
    }
    SDL_UnlockTexture(texture_);
}

}  // namespace platform
