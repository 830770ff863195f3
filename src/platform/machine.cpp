/*
 * Holds the screen, font, key and idle behaviour that the backends share. Text is printed through
 * one cursor into the drawing page. Input runs from the backend's readKey through pollKey, which
 * drops, adjusts and numbers events and notes that one was given out; beginIdle reads and clears
 * that note, so a loop polls first and idles after. The program ends by an exception thrown from
 * inside whatever loop is running.
 */
#include "platform/machine.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/exit_cleanup.h"

namespace platform {

Machine::Machine() : speaker_(*this) {}

void Machine::gotoRC(ScreenPos at) {
    row_ = std::clamp(at.row, 1, SCREEN_ROWS);
    col_ = std::clamp(at.col, 1, SCREEN_COLS);
}

void Machine::print(std::string_view bytes) {
    Page& target = pages_[drawPage_];
    for (char c : bytes) {
        if (row_ > SCREEN_ROWS) break;  // past the last cell: the screen does not scroll
        target[(row_ - 1) * SCREEN_COLS + (col_ - 1)] = Cell{static_cast<uint8_t>(c), colour_};
        if (++col_ > SCREEN_COLS) {
            col_ = 1;
            ++row_;
        }
    }
    // Filling the last cell leaves row_ one past the screen; the cursor returns to that cell, so
    // the next print overwrites it.
    if (row_ > SCREEN_ROWS) {
        row_ = SCREEN_ROWS;
        col_ = SCREEN_COLS;
    }
}

void Machine::clearScreen() {
    pages_[drawPage_].fill(Cell{' ', colour_});
    row_ = 1;
    col_ = 1;
}

void Machine::loadGlyphs(int first, int count, const uint8_t* glyphs) {
    first = std::clamp(first, 0, GLYPH_COUNT);
    // Bounded by the clamped `first`, so the copy stays inside glyphs_; `first` at GLYPH_COUNT
    // copies nothing.
    count = std::clamp(count, 0, GLYPH_COUNT - first);
    std::memcpy(glyphs_.data() + first * GLYPH_HEIGHT, glyphs,
                static_cast<size_t>(count) * GLYPH_HEIGHT);
    ++glyphGeneration_;
}

void Machine::setAdapterFont(const FontBytes& font) {
    adapterFont_ = font;
    glyphs_ = font;
    ++glyphGeneration_;
}

void Machine::setTextMode350() {
    clearScreen();
    glyphs_ = adapterFont_;
    ++glyphGeneration_;
}

Key Machine::pollKey() {
    for (;;) {
        Key key = readKey();
        if (key.isMouse()) {
            const std::optional<Mouse> shown = onScreen(key.mouse);
            if (!shown || !passes(key)) continue;
            key.mouse = *shown;
            // Counted only after both filters, so a dropped press uses up no number; OwnGestures
            // relies on a double click's presses being numbered consecutively.
            if (key.mouse.action == MouseAction::PRESS) ++pressesGiven_;
            key.mouse.press = pressesGiven_;
        }
        if (!passes(key)) continue;
        if (!key.none() || key.isMouse()) keyGiven_ = true;
        return key;
    }
}

void Machine::beginIdle() {
    // SIGTERM (15), for example, ends with status 143.
    if (const int signal = takeEndingSignal()) endProgram(SIGNAL_STATUS_BASE + signal);
    const bool keyTaken = keyGiven_;
    keyGiven_ = false;
    if (idleWork_) idleWork_->passEnded(*this, keyTaken);
}

void Machine::endProgram(int status) {
    // Must come before the throw, whose unwinding closes the open loops and dialogs.
    if (idleWork_) idleWork_->programEnding(*this);
    throw ProgramEnd{status};
}

std::optional<double> Machine::takeWakeDelay() {
    const double wanted = wakeBy_;
    wakeBy_ = std::numeric_limits<double>::infinity();
    if (wanted == std::numeric_limits<double>::infinity()) return std::nullopt;
    // If clock() falls to 0 at midnight while 86399.9 was wanted, the wait is 1 second, not a day.
    return std::clamp(wanted - clock(), 0.0, LONGEST_WAKE_WAIT);
}

Key Machine::waitForSoundOrKey() {
    // Short enough that a key is answered within a display refresh.
    constexpr std::chrono::milliseconds KEY_CHECK{10};
    for (;;) {
        const Key key = pollKey();
        if (!key.none() || key.isMouse()) return key;
        if (waitForSoundFor(KEY_CHECK)) return Key{};
    }
}

long Machine::freeMemoryKb() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        long kb = 0;
        if (fields >> name >> kb && name == "MemAvailable:") return kb;
    }
    // Also reached when the file cannot be opened, since the first getline then fails.
    return 0;
}

}  // namespace platform
