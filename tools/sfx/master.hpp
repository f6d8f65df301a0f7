// Mastering: loudness and true peak read as an EBU R128 meter reads them (ITU-R BS.1770:
// K-weighting, 400 ms blocks, the -70 LUFS and -10 LU gates; peaks between samples found
// at four times the rate), and a true-peak limiter, so that a sound can be made as loud
// as a phone's speaker needs without its peaks passing a ceiling.
#pragma once

#include <string>
#include <vector>

#include "tools/sfx/recipe.hpp"

namespace sfx {

// Integrated loudness of x (interleaved when channels is 2), in LUFS; every channel counts
// with weight 1, as for left and right. -70 or less when nothing passes the gate.
double integrated_loudness(const std::vector<double>& x, int channels);

// The highest level reached between or on the samples, linear (1 = 0 dBTP). A loop's
// last sample leads into its first.
double true_peak(const std::vector<double>& x, int channels, bool loop);

// Brings every true peak of x down to ceiling (linear) with a look-ahead of 1.5 ms and
// the given release (seconds), the same gain on both channels; what stays under it is
// left alone but for the release after a peak. A loop is limited round its join. A short
// release lets a click keep its body while its spikes are taken off.
void limit_true_peak(std::vector<double>& x, int channels, bool loop, double ceiling,
                     double release_s = 0.08);

// After the level is set: for `lufs`, sets the integrated loudness, limited to `limit`
// when the recipe has one; otherwise limits to `limit` if given. False when the sound is
// silent.
bool master_level(const sound_recipe& s, bool loop, int channels, std::vector<double>& x,
                  std::string& error);

}  // namespace sfx
