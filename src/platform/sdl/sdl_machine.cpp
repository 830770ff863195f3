#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <vector>

#include "platform/dos_files.h"
#include "platform/sdl/display_state.h"
#include "platform/sdl/key_translator.h"
#include "platform/sdl/local_clock.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_init.h"
#include "platform/sdl/text_raster.h"
#include "platform/sdl/text_window.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr double TEXT_BLINK_SECONDS = 0.5;     // blinking characters hide in the second half
constexpr double CURSOR_BLINK_SECONDS = 0.25;  // the cursor blinks twice as fast, as on EGA

// Video shuts down with the machine; audio keeps its own count.
struct VideoSubsystem {
    VideoSubsystem() = default;
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

bool inSecondHalf(double seconds, double period) {
    return std::fmod(seconds, period) >= period / 2;
}

// The standard font from the data folders.
bool readStandardGlyphs(FontBytes& glyphs) {
    const auto path = findDataFile("STANDARD.CHR");
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    glyphs.fill(26);  // what a short file reads as beyond its end
    in.read(reinterpret_cast<char*>(glyphs.data()), FONT_BYTES);
    return in.gcount() > 0;
}

class SdlMachine final : public Machine {
public:
    SdlMachine(std::unique_ptr<VideoSubsystem> video, std::unique_ptr<TextWindow> window,
               std::unique_ptr<SdlAudio> audio)
        : video_(std::move(video)),
          window_(std::move(window)),
          audio_(std::move(audio)),
          refreshPeriod_(
              std::chrono::duration_cast<Clock::duration>(Seconds(window_->refreshSeconds()))),
          started_(Clock::now()),
          nextRefresh_(started_),
          silentUntil_(started_),
          frame_(static_cast<size_t>(SCREEN_PIXEL_WIDTH) * SCREEN_PIXEL_HEIGHT) {
        // The adapter's own font on this host is the standard font; the program installs
        // its working font over it.
        FontBytes standard{};
        if (readStandardGlyphs(standard)) setAdapterFont(standard);
    }

    void idle() override {
        closeKeyGiven_ = false;
        refreshIfDue();
        // Keys already waiting are for the caller, unless it does not read them.
        if (!keys_.empty() && polledSinceIdle_) {
            polledSinceIdle_ = false;
            return;
        }
        polledSinceIdle_ = false;
        waitForEvents(nextRefresh_);
    }

    double clock() override { return secondsSinceLocalMidnight(); }

    void playTones(const std::vector<Tone>& tones) override {
        if (audio_) {
            audio_->playTones(tones);
            return;
        }
        // Without a device the sound is silent but keeps its time, so waiting mode paces
        // the music tester as it would with sound.
        long micros = 0;
        for (const Tone& tone : tones) micros += std::max(tone.micros, 0L);
        silentUntil_ = std::max(silentUntil_, Clock::now()) + std::chrono::microseconds(micros);
    }

    void waitForSound() override {
        // Each wait ends at the next refresh at the latest, so the window stays drawn.
        while (!waitForSoundFor(std::chrono::seconds(1))) {
        }
    }

    bool waitForSoundFor(std::chrono::milliseconds timeout) override {
        pumpEvents();
        refreshIfDue();
        const auto until = std::min(Clock::now() + timeout, nextRefresh_);
        if (audio_) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            return audio_->waitForSoundFor(std::max(left, std::chrono::milliseconds(1)));
        }
        waitForEvents(std::min(until, silentUntil_));
        return Clock::now() >= silentUntil_;
    }

    void stopSound() override {
        if (audio_) audio_->stop();
        silentUntil_ = Clock::now();
    }

protected:
    Key readKey() override {
        polledSinceIdle_ = true;
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (closeRequested_ && !closeKeyGiven_) {
            // One key per pass: Esc closes the dialog in front, and so on down to the main
            // loop, where Q asks whether to quit.
            closeKeyGiven_ = true;
            if (!inMainLoop()) return charKey(KEY_ESC);
            closeRequested_ = false;
            return charKey('Q');
        }
        return Key{};
    }

private:
    // Reads the window system's events once. (Every SDL_PollEvent would read it again: a
    // system call each time, the bulk of the idle cost.)
    void pumpEvents() {
        SDL_PumpEvents();
        takeQueuedEvents();
    }

    void takeQueuedEvents() {
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
            handle(event);
        translator_.flush(keys_);
    }

    // Sleeps until an event arrives or the moment comes, then takes every queued event.
    void waitForEvents(Clock::time_point until) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<long>(left.count(), 0))))
            handle(event);
        takeQueuedEvents();
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: closeRequested_ = true; break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
                window_->handleWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
            case SDL_TEXTINPUT:
                switch (translator_.feed(event, keys_)) {
                    case WindowCommand::TOGGLE_FULL_SCREEN: window_->toggleFullScreen(); break;
                    case WindowCommand::TOGGLE_STRETCH: window_->toggleStretch(); break;
                    case WindowCommand::NONE: break;
                }
                break;
            // Text dragged onto the window is pasted; a dropped file is nothing to the editor.
            // SDL hands over both strings to be freed.
            case SDL_DROPTEXT:
                translator_.feed(event, keys_);
                SDL_free(event.drop.file);
                break;
            case SDL_DROPFILE: SDL_free(event.drop.file); break;
            default: break;
        }
    }

    void refreshIfDue() {
        const auto now = Clock::now();
        if (now < nextRefresh_) return;
        nextRefresh_ += refreshPeriod_;
        if (nextRefresh_ <= now)
            nextRefresh_ = now + refreshPeriod_;  // fell behind: no catching up
        refresh(now);
    }

    // Draws the text rows whose cells, cursor, blink or glyphs changed since the last refresh.
    void refresh(Clock::time_point now) {
        const double since = Seconds(now - started_).count();
        DisplayState wanted;
        wanted.page = page(displayedPage());
        wanted.cursor = textCursor();
        wanted.cursor.visible = wanted.cursor.visible && !inSecondHalf(since, CURSOR_BLINK_SECONDS);
        wanted.blinkHidden = inSecondHalf(since, TEXT_BLINK_SECONDS);
        wanted.glyphGeneration = glyphGeneration();
        RowSet rows = shownOnce_ ? changedRows(shown_, wanted) : RowSet().set();
        for (int row = 0; row < SCREEN_ROWS; ++row) {
            if (rows[row])
                rasteriseRow(wanted.page, row + 1, displayGlyphs(), wanted.blinkHidden,
                             wanted.cursor, frame_.data() + row * ROW_PIXELS);
        }
        window_->present(frame_.data(), rows);  // may redraw every row after a resize
        shown_ = wanted;
        shownOnce_ = true;
    }

    std::unique_ptr<VideoSubsystem> video_;  // first in, last out: outlives the window
    std::unique_ptr<TextWindow> window_;
    std::unique_ptr<SdlAudio> audio_;  // none: no audio device
    KeyTranslator translator_;
    std::deque<Key> keys_;
    bool polledSinceIdle_ = false;
    bool closeRequested_ = false;
    bool closeKeyGiven_ = false;

    const Clock::duration refreshPeriod_;
    const Clock::time_point started_;  // the blink phases count from here
    Clock::time_point nextRefresh_;
    Clock::time_point silentUntil_;
    DisplayState shown_;
    bool shownOnce_ = false;
    std::vector<uint8_t> frame_;  // 640 x 350 colour numbers, as last drawn
};

}  // namespace

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<Machine> openWindowMachine(std::string& error) {
    // Asked first, so that SDL's own probing prints nothing of its own in the error's place.
    if (!displayAvailable()) {
        error = "cannot open a window: no X11 or Wayland display";
        return nullptr;
    }
    if (!startSdl(SDL_INIT_VIDEO)) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    auto video = std::make_unique<VideoSubsystem>();
    // When no display answers, SDL falls back to drivers that show nothing: the editor would
    // run on unseen.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        const char* x11 = std::getenv("DISPLAY");
        const char* display = x11 && *x11 ? x11 : std::getenv("WAYLAND_DISPLAY");
        error = "cannot open a window: the display " + std::string(display) + " does not answer";
        return nullptr;
    }
    // X11's shared-memory images redraw only the changed rows; SDL would otherwise put the
    // window's pixels through an OpenGL texture and redraw all of them every time.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto window = TextWindow::open(error);
    if (!window) return nullptr;
    return std::make_unique<SdlMachine>(std::move(video), std::move(window), SdlAudio::open());
}

}  // namespace platform
