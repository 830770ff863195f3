// Reading back a recorded square wave: its runs of sound and silence, their lengths and
// frequencies.
#pragma once

#include <cstdint>
#include <vector>

namespace sdl_testing {

struct SoundRun {
    bool sounding = false;
    long samples = 0;
    long crossings = 0;  // sign changes inside the run
    double hz(int sampleRate) const { return crossings * sampleRate / (2.0 * samples); }
    double seconds(int sampleRate) const { return static_cast<double>(samples) / sampleRate; }
};

// Splits the samples into alternating runs of sound (non-zero) and silence (zero).
std::vector<SoundRun> soundRuns(const std::vector<int16_t>& samples);

// The runs between the first and the last sound, leading and trailing silence dropped.
std::vector<SoundRun> trimmedRuns(const std::vector<int16_t>& samples);

}  // namespace sdl_testing
