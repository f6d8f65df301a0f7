#include "runtime/platform/sdl/step_pacer.hpp"

#include <algorithm>

namespace rt::platform {

step_pacer::step_pacer(std::uint64_t ticks_per_second)
    : per_second_(std::max<std::uint64_t>(ticks_per_second, 1)), owed_(per_second_) {}

int step_pacer::advance(std::uint64_t elapsed) {
    // Anything past a second is dropped anyway; capping it keeps the product in range.
    owed_ += std::min(elapsed, per_second_) * steps_per_second;
    const std::uint64_t due = owed_ / per_second_;
    if (due > static_cast<std::uint64_t>(max_steps)) {
        owed_ %= per_second_;  // keeps the phase within a step
        return max_steps;
    }
    owed_ -= due * per_second_;
    return static_cast<int>(due);
}

std::uint64_t step_pacer::ticks_to_next() const {
    const std::uint64_t missing = per_second_ - owed_;
    return (missing + steps_per_second - 1) / steps_per_second;
}

}  // namespace rt::platform
