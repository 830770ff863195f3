// The one rounding rule for computed screen positions: to the nearest integer, exact
// halves to the even neighbour.
#pragma once

#include <cmath>

namespace dialogs {

inline int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace dialogs
