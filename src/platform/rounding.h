// The one rounding rule for computed values that become screen positions or integers: to the
// nearest integer, exact halves to the even neighbour.
#pragma once

#include <cmath>

namespace platform {

inline int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace platform
