// Turns a parsed recipe into samples: expands the score into voices, mixes them, runs the
// effects, makes loops seamless and one-shots end cleanly, and normalises the peak.
#pragma once

#include <string>
#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

// The factor that sets a rendered sound's level: its peak to the recipe's peak, or its
// RMS to the recipe's rms (an error when that would clip). x may be interleaved stereo.
bool level_scale(const sound_recipe& s, const std::vector<double>& x, double& scale,
                 std::string& error);

// Every voice of the sound, layers first, then the score's notes in play order.
std::vector<voice_params> expand_voices(const sound_recipe& s);

// Renders the sound at sample_rate, mono, peak at the recipe's level. A loop comes back
// exactly one loop long, its last sample leading into its first as any two neighbours do.
// With scale_used given, it receives the factor that set the peak.
bool render_sound(const sound_recipe& s, bool loop, std::vector<double>& out, std::string& error,
                  double* scale_used = nullptr);

}  // namespace sfx
