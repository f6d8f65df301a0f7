// Renders one voice (oscillator or noise, filters, envelope) into a mix buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

constexpr double sample_rate = 44100.0;

// Small deterministic generator (splitmix64), so noise is the same on every machine.
class noise_source {
  public:
    explicit noise_source(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next_u64();
    double next_unit() { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }  // [0, 1)
    double next_signed() { return next_unit() * 2.0 - 1.0; }                          // [-1, 1)

  private:
    std::uint64_t state_;
};

// Time in seconds at which the voice falls silent.
double voice_end(const voice_params& v);

// Adds the voice into out (mono, sample_rate), growing out when the voice runs past it.
// The seed picks the noise; the voice's own seed key, when set, is mixed into it.
void render_voice(const voice_params& v, std::uint64_t seed, std::vector<double>& out);

}  // namespace sfx
