// The editor's random numbers, for the fade tool's jitter and speckle. Seeded once from the
// clock when the editor starts, so a run under the headless driver's virtual clock repeats.
#pragma once

#include <cstdint>
#include <random>

namespace tools {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : engine_(seed) {}
    // Seeded from a clock reading in seconds since midnight, to the hundredth of a second.
    static RandomSource fromClock(double seconds);

    // A number in [0, 1).
    double unit();
    // An integer in 0..count − 1; count ≥ 1.
    int below(int count);

private:
    // The engine's output is fixed by the standard, unlike the standard distributions', so the
    // same seed gives the same fades with every standard library.
    std::mt19937_64 engine_;
};

}  // namespace tools
