// Whole metres of a distance in pixels (100 pixels a metre), rounded down. No run
// reaches an int's worth of metres, but a distance set by hand may, and a cast beyond
// the range would be undefined: the result stays within +-10^18.
#pragma once

#include <cmath>

namespace snow {

inline long long whole_metres(double pixels) {
    const double m = std::floor(pixels / 100);
    return m >= 1e18    ? 1'000'000'000'000'000'000LL
           : m <= -1e18 ? -1'000'000'000'000'000'000LL
           : m != m     ? 0
                        : static_cast<long long>(m);
}

}  // namespace snow
