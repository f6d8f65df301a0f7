// Two doubles equal bit for bit: -0 and 0 (which may print differently) and NaNs never
// pass for one another, as they would with ==. For caches keyed on what they were worked
// out from.
#pragma once

#include <cstdint>
#include <cstring>

namespace rt {

inline bool same_bits(double a, double b) {
    std::uint64_t u, v;
    std::memcpy(&u, &a, sizeof u);
    std::memcpy(&v, &b, sizeof v);
    return u == v;
}

}  // namespace rt
