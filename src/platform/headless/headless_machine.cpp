/*
 * Plays a key script against a simulated clock, with no real waiting. Time moves in idle by a
 * fixed step, and in the sound waits by a jump to the moment waited for. Script keys pass one at a
 * time through a single slot, filled by releaseDueKey and emptied by readKey. Tones are logged
 * with their start times, so that stopSound can cut the log to what would have been heard. The
 * dumps are written once, by finish or when the script runs out.
 */
#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/cp437.h"

namespace platform {

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    // An empty path means that this dump was not asked for.
    if (path.empty()) return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

HeadlessMachine::HeadlessMachine(HeadlessOptions options) : options_(std::move(options)) {}

void HeadlessMachine::pushKeys(const std::vector<Key>& keys) {
    for (const Key& key : keys) options_.script.steps.push_back(ScriptStep{key});
}

Key HeadlessMachine::readKey() {
    if (!available_) return Key{};
    available_ = false;
    return availableKey_;
}

void HeadlessMachine::idle() {
    // Tested before the clock moves, and a Wait still running (waitUntil_ of 0 or more) holds off
    // the end.
    if (scriptUsedUp() && waitUntil_ < 0) {
        writeDumps();
        throw ProgramEnd{SCRIPT_USED_UP_STATUS, true};
    }
    beginIdle();
    clock_ += IDLE_STEP;
    if (available_) return;  // the key released earlier has not been read yet
    releaseDueKey();
}

void HeadlessMachine::releaseDueKey() {
    const auto& steps = options_.script.steps;
    while (scriptWaits()) {
        // A Wait starts when it is first reached: at clock 2.0, 500 ms runs until 2.5. Later calls
        // keep that end rather than starting it again.
        if (waitUntil_ < 0) waitUntil_ = clock_ + static_cast<double>(steps[next_].waitMs) / 1000.0;
        // The small tolerance absorbs rounding from the repeated addition of steps, which could
        // otherwise delay a key by one idle.
        if (clock_ + 1e-9 < waitUntil_) return;
        waitUntil_ = -1;
        ++next_;
    }
    if (next_ < steps.size()) {
        availableKey_ = steps[next_++].key;
        available_ = true;
    }
}

void HeadlessMachine::playTones(const std::vector<Tone>& tones) {
    // New tones queue behind those still sounding; after a silence they start now, not at the old
    // end.
    soundEnd_ = std::max(soundEnd_, clock_);
    for (const Tone& tone : tones) {
        soundLog_.push_back({tone, soundEnd_});
        soundEnd_ += static_cast<double>(tone.micros) / 1e6;
    }
}

void HeadlessMachine::waitForSound() {
    clock_ = std::max(clock_, soundEnd_);
}

void HeadlessMachine::stopSound() {
    while (!soundLog_.empty() && soundLog_.back().start + 1e-9 >= clock_) soundLog_.pop_back();
    if (!soundLog_.empty()) {
        Tone& last = soundLog_.back().tone;
        // A tone begun at 1.0 for 500000 micros and stopped at 1.2 is logged as 200000. The
        // minimum leaves a tone that had already ended at its full length.
        last.micros = std::min(last.micros, std::lround((clock_ - soundLog_.back().start) * 1e6));
    }
    soundEnd_ = std::min(soundEnd_, clock_);
}

bool HeadlessMachine::waitForSoundFor(std::chrono::milliseconds timeout) {
    if (clock_ + 1e-9 >= soundEnd_) return true;
    double until = std::min(soundEnd_, clock_ + static_cast<double>(timeout.count()) / 1000.0);
    if (!available_ && scriptWaits()) {
        releaseDueKey();  // starts the Wait, or lets its key come when it has run out
        if (waitUntil_ >= 0) until = std::min(until, waitUntil_);
    }
    // A waiting key cuts the wait short: the clock stays put, so the caller can read the key
    // first.
    if (!available_) {
        clock_ = std::max(clock_, until);
        // The jump may have reached the end of the Wait, so its key is released now rather than at
        // the next idle.
        if (scriptWaits()) releaseDueKey();
    }
    return clock_ + 1e-9 >= soundEnd_;
}

void HeadlessMachine::finish() {
    writeDumps();
}

void HeadlessMachine::writeDumps() {
    // Keeps a later finish from overwriting the dumps idle wrote when the script ran out.
    if (dumped_) return;
    dumped_ = true;
    const Page& shown = page(displayedPage());
    std::string raw;
    std::string text;
    for (int i = 0; i < PAGE_CELLS; ++i) {
        raw += static_cast<char>(shown[i].ch);
        raw += static_cast<char>(shown[i].attr);
        appendUtf8(text, cp437ToUnicode(shown[i].ch));
        // Ends each text row after its last column; the raw dump has no separators, just character
        // and attribute pairs.
        if ((i + 1) % SCREEN_COLS == 0) text += '\n';
    }
    writeFile(options_.dumpPath, raw);
    writeFile(options_.dumpTextPath, text);
    std::string soundLog;
    for (const LoggedTone& logged : soundLog_)
        soundLog +=
            std::to_string(logged.tone.hz) + " " + std::to_string(logged.tone.micros) + "\n";
    writeFile(options_.soundLogPath, soundLog);
    const FontBytes& glyphs = displayGlyphs();
    writeFile(options_.dumpFontPath, std::string(glyphs.begin(), glyphs.end()));
}

}  // namespace platform
