/*
 * Cuts a recording into runs of sound and silence in one pass, counting the sign changes from
 * which SoundRun works out a frequency.
 */
#include "support/sound_analysis.h"

namespace sdl_testing {

std::vector<SoundRun> soundRuns(const std::vector<int16_t>& samples) {
    std::vector<SoundRun> runs;
    int previousSign = 0;
    for (const int16_t sample : samples) {
        const bool sounding = sample != 0;
        if (runs.empty() || runs.back().sounding != sounding) {
            runs.push_back(SoundRun{sounding, 0, 0});
            // Each run counts its own crossings: 5, 5, -5, 0, -5 gives a sound with one crossing,
            // a silence, and a sound with none.
            previousSign = 0;
        }
        SoundRun& run = runs.back();
        ++run.samples;
        const int sign = sample > 0 ? 1 : sample < 0 ? -1 : 0;
        if (sounding && previousSign != 0 && sign != previousSign) ++run.crossings;
        if (sounding) previousSign = sign;
    }
    return runs;
}

std::vector<SoundRun> trimmedRuns(const std::vector<int16_t>& samples) {
    std::vector<SoundRun> runs = soundRuns(samples);
    if (!runs.empty() && !runs.front().sounding) runs.erase(runs.begin());
    // Checked again because an all-silent recording is one run, already erased above.
    if (!runs.empty() && !runs.back().sounding) runs.pop_back();
    return runs;
}

}  // namespace sdl_testing
