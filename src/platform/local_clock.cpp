/*
 * Derives the time of day from the system clock and the local time zone.
 */
#include "platform/local_clock.h"

#include <chrono>
#include <ctime>

namespace platform {

double secondsSinceLocalMidnight() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // std::tm holds whole seconds only, so the fraction is split off here and added back:
    // 10:30:15.25 gives 37815.25.
    const auto whole = floor<seconds>(now);
    const std::time_t stamp = system_clock::to_time_t(whole);
    std::tm local{};
    localtime_r(&stamp, &local);
    const double fraction = duration<double>(now - whole).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace platform
