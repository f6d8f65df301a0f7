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

    // Inline: particles draw seven of these each, by the hundred a frame.
    std::uint64_t next_u64() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform real in [0, 1): 53 random bits give every representable multiple of 2^-53.
    double next_unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }
    // Uniform real in [0, n).
    double random(double n) { return next_unit() * n; }
    double random_range(double lo, double hi) { return lo + next_unit() * (hi - lo); }
    // Uniform integer in [0, n], both ends included; n < 0 gives values in [n, 0].
    std::int64_t irandom(std::int64_t n);
    // Uniform integer in [lo, hi], both ends included.
    std::int64_t irandom_range(std::int64_t lo, std::int64_t hi);

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t seed_ = 0;
    std::uint64_t s_[4] = {};
};

}  // namespace rt
