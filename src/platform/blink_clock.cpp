#include "platform/blink_clock.h"

#include <cmath>

namespace platform {

// Phases per second are powers of two, so the products below are exact and the quarters and
// eighths of one instant always agree.
bool inDarkBlinkPhase(double clockSeconds, int phasesPerSecond) {
    return std::fmod(std::floor(clockSeconds * phasesPerSecond), 2.0) != 0;
}

double nextBlinkPhase(double clockSeconds, int phasesPerSecond) {
    return (std::floor(clockSeconds * phasesPerSecond) + 1) / phasesPerSecond;
}

}  // namespace platform
