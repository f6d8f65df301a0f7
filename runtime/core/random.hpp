// The game's one random generator. xoshiro256** seeded through splitmix64: the same
// seed gives the same sequence on every compiler and standard library, which the
// standard distributions do not promise.
#pragma once

#include <cstdint>

namespace rt {

class random_generator {
  public:
    explicit random_generator(std::uint64_t seed = 1) { set_seed(seed); }

    void set_seed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next_u64();
    // Uniform real in [0, 1).
    double next_unit();
    // Uniform real in [0, n).
    double random(double n) { return next_unit() * n; }
    double random_range(double lo, double hi) { return lo + next_unit() * (hi - lo); }
    // Uniform integer in [0, n], both ends included; n < 0 gives values in [n, 0].
    std::int64_t irandom(std::int64_t n);
    // Uniform integer in [lo, hi], both ends included.
    std::int64_t irandom_range(std::int64_t lo, std::int64_t hi);

  private:
    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

}  // namespace rt
