#include "platform/headless/headless_machine.h"

#include <algorithm>
#include <fstream>

#include "platform/cp437.h"

namespace platform {

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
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
    if (scriptUsedUp() && waitUntil_ < 0) {
        writeDumps();
        throw ProgramEnd{SCRIPT_USED_UP_STATUS, true};
    }
    clock_ += IDLE_STEP;
    if (available_) return;  // the key released earlier has not been read yet
    const auto& steps = options_.script.steps;
    while (next_ < steps.size() && steps[next_].isWait()) {
        if (waitUntil_ < 0) waitUntil_ = clock_ + steps[next_].waitMs / 1000.0;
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
    soundEnd_ = std::max(soundEnd_, clock_);
    for (const Tone& tone : tones) {
        soundLog_ += std::to_string(tone.hz) + " " + std::to_string(tone.micros) + "\n";
        soundEnd_ += tone.micros / 1e6;
    }
}

void HeadlessMachine::waitForSound() {
    clock_ = std::max(clock_, soundEnd_);
}

void HeadlessMachine::finish() {
    writeDumps();
}

void HeadlessMachine::writeDumps() {
    if (dumped_) return;
    dumped_ = true;
    const Page& shown = page(displayedPage());
    std::string raw;
    std::string text;
    for (int i = 0; i < PAGE_CELLS; ++i) {
        raw += static_cast<char>(shown[i].ch);
        raw += static_cast<char>(shown[i].attr);
        appendUtf8(text, cp437ToUnicode(shown[i].ch));
        if ((i + 1) % SCREEN_COLS == 0) text += '\n';
    }
    writeFile(options_.dumpPath, raw);
    writeFile(options_.dumpTextPath, text);
    writeFile(options_.soundLogPath, soundLog_);
    const FontBytes& glyphs = displayGlyphs();
    writeFile(options_.dumpFontPath, std::string(glyphs.begin(), glyphs.end()));
}

}  // namespace platform
