// The wall clock as the editor reads it.
#pragma once

namespace platform {

// Seconds since local midnight, with fractions.
double secondsSinceLocalMidnight();

}  // namespace platform
