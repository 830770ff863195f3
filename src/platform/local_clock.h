// The wall clock as the editor reads it, for every backend that runs in real time (the window
// and the terminal).
#pragma once

namespace platform {

// Seconds since local midnight, with fractions.
double secondsSinceLocalMidnight();

}  // namespace platform
