#include "tools/board_edits/random_source.h"

#include <cassert>
#include <cmath>

namespace tools {

RandomSource RandomSource::fromClock(double seconds) {
    return RandomSource(static_cast<uint64_t>(std::llround(std::fabs(seconds) * 100.0)));
}

double RandomSource::unit() {
    // The top 53 bits of one draw, as a fraction: every double in [0, 1) that step apart.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

int RandomSource::below(int count) {
    assert(count >= 1 && "below() needs a count of at least 1");
    return static_cast<int>(unit() * count);
}

}  // namespace tools
