/*
 * Turns the speaker's timing rules into expected lists of tone and silence, and runs a scripted
 * machine whose sound log is read back in the same form, so that a test can compare the two
 * directly.
 */
#include "music_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace music_testing {

namespace {
constexpr long TENTH_TICK = 5493;
constexpr const char* LOG_NAME = "sound.log";
}  // namespace

void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.hz << " Hz for " << heard.micros << " us";
}

Sound operator+(Sound a, const Sound& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Sound note(int hz, int n) {
    // The silence is what the sounding part leaves of the whole, so truncation loses no time
    // between them: n = 32 gives 62500, split into 54687 and 7813.
    const long whole = 2000000L / n;
    const long sounding = whole * 7 / 8;
    return {{hz, sounding}, {0, whole - sounding}};
}

Sound rest(int n) {
    return {{0, 2000000L / n}};
}

Sound drum(std::vector<int> tones) {
    Sound sound;
    for (int hz : tones) sound.push_back({hz, TENTH_TICK});
    sound.push_back({0, 62500});
    return sound;
}

SoundMachine::SoundMachine(std::string_view keys) {
    platform::HeadlessOptions options;
    options.script = platform::parseKeyScript(keys);
    if (!options.script.error.empty()) throw std::invalid_argument(options.script.error);
    options.soundLogPath = dir_.path() + "/" + LOG_NAME;
    m_ = std::make_unique<platform::HeadlessMachine>(std::move(options));
}

Sound SoundMachine::heard() {
    // The machine is ended first, so no later sound can be missing from the list.
    m_->finish();
    std::ifstream in(dir_.path() + "/" + LOG_NAME);
    Sound sound;
    Heard line;
    while (in >> line.hz >> line.micros) sound.push_back(line);
    return sound;
}

}  // namespace music_testing
