// Running the music tester on the headless machine: a machine with a key script and a sound
// log, the log read back as stretches of sound, and the stretches the speaker's rules give for
// notes, rests and drums.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "support/headless_fixture.h"

namespace music_testing {

// One line of the sound log.
struct Heard {
    int hz = 0;
    long micros = 0;
    bool operator==(const Heard&) const = default;
};
void PrintTo(const Heard& heard, std::ostream* out);
using Sound = std::vector<Heard>;

// Sound of the given stretches, one after another.
Sound operator+(Sound a, const Sound& b);

// A note of `hz` with length number n: 2/n seconds, sounding for 7/8 of it.
Sound note(int hz, int n);
// Silence for 2/n seconds.
Sound rest(int n);
// Drum d: its ten tones of a tenth of a timer tick (5493 µs), then a 32nd pause (1/16 s).
Sound drum(std::vector<int> tones);

// A headless machine in a fresh folder that logs its sound there.
class SoundMachine {
public:
    explicit SoundMachine(std::string_view keys = "");
    platform::HeadlessMachine& machine() { return *m_; }
    // Ends the machine and reads what its sound log holds.
    Sound heard();
    // Seconds on the virtual clock since the machine started.
    double elapsed() const { return m_->clock() - platform::HeadlessMachine::START_CLOCK; }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<platform::HeadlessMachine> m_;
};

}  // namespace music_testing
