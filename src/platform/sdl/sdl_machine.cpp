#include "platform/sdl/sdl_machine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <vector>

#include "platform/audio/sdl_audio.h"
#include "platform/audio/sdl_init.h"
#include "platform/display_state.h"
#include "platform/dos_files.h"
#include "platform/exit_cleanup.h"
#include "platform/local_clock.h"
#include "platform/sdl/key_translator.h"
#include "platform/sdl/mouse_translator.h"
#include "platform/sdl/signal_wakeup.h"
#include "platform/sdl/text_window.h"
#include "platform/sdl/window_picture.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// How often a wait looks whether a hang-up or SIGTERM asked the program to end, should no
// signal wake-up be running.
constexpr std::chrono::seconds SIGNAL_CHECK{1};

// Video shuts down with the machine; audio keeps its own count.
struct VideoSubsystem {
    VideoSubsystem() = default;
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

Clock::duration after(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
}

// The standard font from the data folders.
[[nodiscard]] bool readStandardGlyphs(FontBytes& glyphs) {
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
    SdlMachine(std::unique_ptr<VideoSubsystem> video, std::unique_ptr<TextWindow> window)
        : video_(std::move(video)),
          window_(std::move(window)),
          refreshPeriod_(after(window_->refreshSeconds())),
          lastPresent_(Clock::now() - refreshPeriod_),
          lastProgress_(lastPresent_),
          silentUntil_(lastPresent_) {
        // The adapter's own font on this host is the standard font; the program installs
        // its working font over it.
        FontBytes standard{};
        if (readStandardGlyphs(standard)) setAdapterFont(standard);
    }

    // Draws what changed, then sleeps until input comes, the time the program asked for, a
    // blink phase that changes the picture, a held-back picture is due, or the audio device
    // must be looked at (the end of sound, the closing of a silent device). With none of them
    // it sleeps without a timer. Woken by input or by the program's own time, it returns
    // without drawing: the picture the loop draws next carries the blink phase as well.
    void idle() override {
        beginIdle();
        closeKeyGiven_ = false;
        const std::optional<double> wake = takeWakeDelay();
        Clock::time_point now = Clock::now();
        const Clock::time_point wakeAt = wake ? now + after(*wake) : Clock::time_point::max();
        // Input already waiting is for the caller, unless it does not read it.
        const bool inputWaiting = (!keys_.empty() || closeRequested_) && polledSinceIdle_;
        polledSinceIdle_ = false;
        inputArrived_ = false;
        Clock::time_point redrawAt = refresh(now, keyRead_);
        keyRead_ = false;
        if (inputWaiting) return;
        for (;;) {
            if (inputArrived_ || now >= wakeAt || endingSignalPending()) return;
            Clock::time_point until = std::min(redrawAt, wakeAt);
            if (audio_)
                if (const auto rest = audio_->rest(now)) until = std::min(until, *rest);
            // A hang-up or SIGTERM noted for the program wakes the wait through the signal
            // wake-up; without one it is looked for this often.
            if (endingSignalsDeferred() && !signalWakeup_.running())
                until = std::min(until, now + SIGNAL_CHECK);
            waitForEvents(until);
            now = Clock::now();
            if (inputArrived_ || now >= wakeAt || endingSignalPending()) return;
            redrawAt = refresh(now, false);
        }
    }

    void showProgress() override {
        const Clock::time_point now = Clock::now();
        if (now < lastProgress_ + refreshPeriod_) return;  // steps come faster than frames
        lastProgress_ = now;
        pumpEvents();  // keys and a close request wait for the loop after the operation
        refresh(now, false);
    }

    double clock() override { return secondsSinceLocalMidnight(); }

    void playTones(const std::vector<Tone>& tones) override {
        // The device is opened at the first tone, not before the first picture.
        if (!audioTried_) {
            audioTried_ = true;
            audio_ = SdlAudio::open();
        }
        if (audio_ && audio_->playTones(tones)) return;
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

    [[nodiscard]] bool waitForSoundFor(std::chrono::milliseconds timeout) override {
        pumpEvents();
        const Clock::time_point now = Clock::now();
        const Clock::time_point until =
            std::min({refresh(now, false), now + refreshPeriod_, now + timeout});
        if (audio_) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            if (!audio_->waitForSoundFor(std::max(left, std::chrono::milliseconds(1))))
                return false;
        }
        // Silence keeps the time of tones that no device played.
        if (Clock::now() >= silentUntil_) return true;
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
            keyRead_ = true;
            return key;
        }
        if (closeRequested_ && !closeKeyGiven_) {
            // One key per pass: Esc closes the dialog in front, and so on down to the main
            // loop, where Q asks whether to quit.
            closeKeyGiven_ = true;
            keyRead_ = true;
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

    // Sleeps until an event arrives or the moment comes (never, for the latest time point),
    // then takes every queued event.
    void waitForEvents(Clock::time_point until) {
        int timeout = -1;
        if (until != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
            timeout = static_cast<int>(std::clamp<long>(left.count(), 0, INT_MAX));
        }
        const size_t keysBefore = keys_.size();
        const bool closeBefore = closeRequested_;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
        takeQueuedEvents();
        if (keys_.size() > keysBefore || closeRequested_ != closeBefore) inputArrived_ = true;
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
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                mouse_.feed(event, SDL_GetModState(), window_->cellMapping(), keys_);
                break;
            default: break;
        }
    }

    // Draws the cells whose characters, cursor, blink or glyphs changed since the last picture.
    // The picture that answers a key is drawn at once: presenting never waits for the
    // display's refresh here, and a key must not wait behind a blink drawn just before it.
    // Any other picture (a blink phase, progress, the sound's pacing) is drawn at most once per
    // display refresh, and a burst of keys is drawn at that pace until its last key. Returns
    // when the picture must next be drawn: the refresh that a held-back change waits for, the
    // next blink phase, or never.
    Clock::time_point refresh(Clock::time_point now, bool answersKey) {
        const double clockSeconds = clock();
        const DisplayState wanted =
            displayAt(page(displayedPage()), textCursor(), glyphGeneration(), clockSeconds);
        const Damage damage = picture_.damage(wanted);
        if (anyDamage(damage)) {
            const bool atOnce = answersKey && keys_.empty();
            if (!atOnce && now < lastPresent_ + refreshPeriod_)
                return lastPresent_ + refreshPeriod_;
            picture_.draw(wanted, damage, displayGlyphs());
            lastPresent_ = now;
        }
        const double blink = secondsToNextBlink(wanted.page, textCursor(), clockSeconds);
        return std::isinf(blink) ? Clock::time_point::max() : now + after(blink);
    }

    std::unique_ptr<VideoSubsystem> video_;  // first in, last out: outlives the window
    SignalWakeup signalWakeup_;              // pushes its events to the queue video opened
    std::unique_ptr<TextWindow> window_;
    WindowPicture picture_{*window_};
    std::unique_ptr<SdlAudio> audio_;  // none: no tone yet, or no audio device
    bool audioTried_ = false;
    KeyTranslator translator_;
    MouseTranslator mouse_;
    std::deque<Key> keys_;
    bool polledSinceIdle_ = false;
    bool keyRead_ = false;       // since the last idle(): the next picture answers a key
    bool inputArrived_ = false;  // keys or a close request came during this idle()
    bool closeRequested_ = false;
    bool closeKeyGiven_ = false;

    const Clock::duration refreshPeriod_;
    Clock::time_point lastPresent_;
    Clock::time_point lastProgress_;
    Clock::time_point silentUntil_;
};

}  // namespace

bool displayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

Result<std::unique_ptr<Machine>> openWindowMachine() {
    // Asked first, so that SDL's own probing prints nothing of its own in the error's place.
    if (!displayAvailable()) return Failure{"cannot open a window: no X11 or Wayland display"};
    if (!startSdl(SDL_INIT_VIDEO))
        return Failure{std::string("cannot open a window: ") + SDL_GetError()};
    auto video = std::make_unique<VideoSubsystem>();
    // When no display answers, SDL falls back to drivers that show nothing: the editor would
    // run on unseen.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        const char* x11 = std::getenv("DISPLAY");
        const char* display = x11 && *x11 ? x11 : std::getenv("WAYLAND_DISPLAY");
        return Failure{"cannot open a window: the display " + std::string(display) +
                       " does not answer"};
    }
    // X11's shared-memory images redraw only the changed rows; SDL would otherwise put the
    // window's pixels through an OpenGL texture and redraw all of them every time.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Result<std::unique_ptr<TextWindow>> window = TextWindow::open();
    if (!window) return window.error();
    return std::unique_ptr<Machine>(
        std::make_unique<SdlMachine>(std::move(video), std::move(*window)));
}

}  // namespace platform
