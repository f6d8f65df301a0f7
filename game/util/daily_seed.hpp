// The day's slope: its generator's seed, from the calendar date alone, so every player
// riding on the same day gets the same slope whatever the hour, the launch or the world's
// seed.
#pragma once

#include <cstdint>

#include "runtime/core/clock.hpp"

namespace snow {

// year * 10000 + month * 100 + day, with a tag in the high bits that keeps it clear of
// every small seed a tool passes for the world's generator (the generator spreads any
// seed through splitmix64, so neighbouring days still draw unrelated slopes).
std::uint64_t daily_seed(const rt::date_time& today);

}  // namespace snow
