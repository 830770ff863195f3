#include "platform/web/web_machine.h"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/display_state.h"
#include "platform/pasted_text.h"
#include "platform/text_raster.h"
#include "platform/web/events/folder_watch.h"
#include "platform/web/events/page_events.h"
#include "platform/web/page_bridge.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int FRAME_WIDTH = SCREEN_COLS * CELL_PIXEL_WIDTH;
constexpr int FRAME_HEIGHT = SCREEN_ROWS * GLYPH_HEIGHT;
// One display refresh: the pace of keys for loops that poll without idling, and of the
// pictures of a long operation's progress.
constexpr double REFRESH_SECONDS = 1.0 / 60;
constexpr double DAY_SECONDS = 24 * 60 * 60;
constexpr double NEVER = std::numeric_limits<double>::infinity();

// The EGA colours as the canvas's RGBA bytes.
constexpr std::array<uint32_t, 16> canvasPalette() {
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const uint32_t rgb = EGA_PALETTE[i];
        colours[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return colours;
}
constexpr std::array<uint32_t, 16> CANVAS_PALETTE = canvasPalette();

double secondsNow() {
    return emscripten_get_now() / 1000;
}

class WebMachine final : public Machine {
public:
    explicit WebMachine(std::set<std::string> keptFiles)
        : watch_(WEB_FOLDER, std::move(keptFiles)),
          midnightOffset_(page::midnightOffset()),
          soundEnd_(secondsNow()) {}

    // Draws what changed, then sleeps until input comes, the time the program asked for or a
    // blink phase that changes the picture. With none of them it sleeps without a timer.
    void idle() override {
        beginIdle();
        keyDue_ = true;
        const std::optional<double> wake = takeWakeDelay();
        const double wakeAt = wake ? secondsNow() + *wake : NEVER;
        takeRecords();
        noteFiles();
        // Input already waiting is for the caller, unless it does not read it.
        const bool inputWaiting = !keys_.empty() && polledSinceIdle_;
        polledSinceIdle_ = false;
        for (;;) {
            const double now = secondsNow();
            const double until = std::min(refresh(now), wakeAt);
            if (inputWaiting || now >= wakeAt) return;
            const size_t keysBefore = keys_.size();
            page::waitForInput(until == NEVER ? -1 : until - now, !keys_.empty());
            takeRecords();
            noteFiles();
            if (keys_.size() > keysBefore) return;
        }
    }

    void showProgress() override {
        const double now = secondsNow();
        if (now < lastProgress_ + REFRESH_SECONDS) return;  // steps come faster than frames
        lastProgress_ = now;
        refresh(now);
        page::breathe();  // the browser shows the picture; keys wait for the loop after
        takeRecords();
    }

    double clock() override { return std::fmod(midnightOffset_ + secondsNow(), DAY_SECONDS); }

    void playTones(const std::vector<Tone>& tones) override {
        const double now = secondsNow();
        soundEnd_ = std::max(soundEnd_, now);
        for (const Tone& tone : tones) {
            const double length = std::max(tone.micros, 0L) / 1e6;
            page::playTone(tone.hz, soundEnd_ - now, length);
            soundEnd_ += length;
        }
    }

    void waitForSound() override {
        while (!waitForSoundFor(std::chrono::seconds(1))) {
        }
    }

    // Keeps the screen drawn while it waits; a key cuts the wait short.
    [[nodiscard]] bool waitForSoundFor(std::chrono::milliseconds timeout) override {
        const double now = secondsNow();
        if (now >= soundEnd_) return true;
        const double until = std::min(
            {refresh(now), soundEnd_, now + static_cast<double>(timeout.count()) / 1000.0});
        page::waitForInput(until - now, !keys_.empty());
        takeRecords();
        return secondsNow() >= soundEnd_;
    }

    void stopSound() override {
        page::silence();
        soundEnd_ = secondsNow();
    }

    // The room left for the program's memory to grow into.
    long freeMemoryKb() override {
        const size_t used = static_cast<size_t>(mallinfo().uordblks);
        const size_t most = emscripten_get_heap_max();
        return static_cast<long>((most > used ? most - used : 0) / 1024);
    }

    bool runsOtherPrograms() const override { return false; }

    void finish() override {
        refresh(secondsNow());
        noteFiles();
    }

protected:
    // At most one key per idle() (or per refresh for a loop that does not idle), so that keys
    // typed ahead are acted on key by key instead of the main loop keeping only the last.
    // A pasted key that pollKey would drop is dropped here at once: a long paste outside a
    // text field must not hold back the keys typed after it.
    Key readKey() override {
        polledSinceIdle_ = true;
        const double now = secondsNow();
        if (!keyDue_ && now - lastRelease_ < REFRESH_SECONDS) return Key{};
        while (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            if (!passes(key)) continue;
            keyDue_ = false;
            lastRelease_ = now;
            return key;
        }
        return Key{};
    }

private:
    void takeRecords() {
        while (const std::optional<std::string> record = page::takeRecord()) {
            const std::optional<PageEvent> event = parsePageEvent(*record);
            if (!event) continue;
            switch (event->kind) {
                case PageEvent::Kind::KEY:
                    if (const Key key = domKeyPress(event->key); !key.none()) keys_.push_back(key);
                    break;
                case PageEvent::Kind::PASTE: paste(event->text); break;
                case PageEvent::Kind::MOUSE: keys_.push_back(mouseKey(event->mouse)); break;
                // The user's own file: nothing to offer back.
                case PageEvent::Kind::FILE_ADDED: watch_.markSeen(event->name); break;
            }
        }
    }

    void paste(const std::string& utf8) {
        PasteTyping typing;
        for (size_t pos = 0; pos < utf8.size();) {
            char32_t ch = 0;
            pos += decodeUtf8(utf8, pos, ch);
            if (const std::optional<Key> key = typing.type(ch)) keys_.push_back(*key);
        }
    }

    // Offers what the editor wrote in its folder, and saves every change to the browser.
    void noteFiles() {
        const FolderWatch::Changes changes = watch_.look();
        for (const std::string& name : changes.written)
            page::offerDownload((fs::path(WEB_FOLDER) / name).string(), name);
        if (changes.any) page::saveFolder();
    }

    // Puts the cells whose characters, cursor, blink or glyphs changed on the canvas. Returns
    // when the picture must next be drawn: the next blink phase, or never.
    // Blinks keep clock(), as the editor's own cursor does.
    double refresh(double now) {
        const double clockSeconds = clock();
        const DisplayState wanted =
            displayAt(page(displayedPage()), textCursor(), glyphGeneration(), clockSeconds);
        const Damage damage = drawnOnce_ ? changedCells(shown_, wanted) : wholeScreen();
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            const ColumnSpan& span = damage[row - 1];
            if (span.empty()) continue;
            rasteriseRow(wanted.page, row, displayGlyphs(), wanted.blinkHidden, wanted.cursor,
                         rowPixels_.data(), span);
            const int left = (span.first - 1) * CELL_PIXEL_WIDTH;
            const int width = (span.last - span.first + 1) * CELL_PIXEL_WIDTH;
            const int top = (row - 1) * GLYPH_HEIGHT;
            for (int line = 0; line < GLYPH_HEIGHT; ++line) {
                const uint8_t* colours = rowPixels_.data() + line * FRAME_WIDTH + left;
                uint32_t* pixels = frame_.data() + (top + line) * FRAME_WIDTH + left;
                for (int x = 0; x < width; ++x) pixels[x] = CANVAS_PALETTE[colours[x] & 15];
            }
            page::draw(frame_.data(), left, top, width, GLYPH_HEIGHT);
        }
        shown_ = wanted;
        drawnOnce_ = true;
        return now + secondsToNextBlink(wanted.page, textCursor(), clockSeconds);
    }

    FolderWatch watch_;
    std::deque<Key> keys_;
    bool polledSinceIdle_ = false;
    bool keyDue_ = false;  // idle() has run since the last key was handed out
    double lastRelease_ = 0;
    double lastProgress_ = 0;

    const double midnightOffset_;
    double soundEnd_;

    DisplayState shown_;
    bool drawnOnce_ = false;
    std::array<uint8_t, ROW_PIXELS> rowPixels_{};
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(FRAME_WIDTH * FRAME_HEIGHT);
};

}  // namespace

void prepareWebFiles() {
    // Emscripten starts with a umask of 0777: every file made would have no permissions at all,
    // and could not be read once the browser's storage gives it back.
    umask(022);
    page::loadFolder(WEB_FOLDER);
    std::error_code ec;
    // The board store and the recovery copies live inside the folder, so that they are kept.
    const fs::path cache = fs::path(WEB_FOLDER) / ".cache";
    fs::create_directories(cache, ec);
    setenv("HOME", WEB_FOLDER, 1);
    setenv("TMPDIR", cache.c_str(), 1);
    // The data files come with the page in /usr/share/quillan and are found beside the program,
    // as when it is installed.
    fs::create_directories("/usr/bin", ec);
    fs::create_directories("/proc/self", ec);
    fs::create_symlink("/usr/bin/quillan", "/proc/self/exe", ec);
    fs::current_path(WEB_FOLDER, ec);
}

std::unique_ptr<Machine> openWebMachine(std::set<std::string> keptFiles) {
    return std::make_unique<WebMachine>(std::move(keptFiles));
}

void endWebPage() {
    page::ended();
}

}  // namespace platform
