// Rounding to the nearest whole number with halves away from zero, exactly as std::lround,
// without its library call in the common case: colour channels and opacities are rounded
// for every particle and every vertex.
#pragma once

#include <cmath>

namespace rt::gfx {

inline long round_half_away(double x) {
    if (x >= 0 && x < 2147483648.0) {
        const long whole = static_cast<long>(x);
        // Exact: the fraction of a double is itself a double.
        return x - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
    }
    return std::lround(x);
}

}  // namespace rt::gfx
