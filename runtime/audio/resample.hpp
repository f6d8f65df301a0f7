// Every sound plays at audio_rate; a file made at another rate is converted once, at load.
#pragma once

#include <cstdint>

#include "runtime/audio/sound_data.hpp"

namespace rt {

// The length in sample frames that `frames` at `rate` have once converted: what a file's
// header alone says about a sound, equal to what decoding it gives.
long resampled_length(long frames, std::uint32_t rate);

// Converts s from rate to audio_rate by linear interpolation. Good enough for sounds that
// were meant to be made at our rate anyway; it keeps a stray file from playing at the
// wrong pitch and length.
void resample(sound_data& s, std::uint32_t rate);

}  // namespace rt
