// The form a sound is compressed in when it need not keep the WAV's: fewer samples a
// second (a wind with nothing above 8 kHz) or one channel. A windowed-sinc low-pass keeps
// what lies below the new rate's limit; a loop is filtered around its join, so it still
// joins without a click.
#pragma once

#include <vector>

namespace sfx {

// Interleaved samples at `from` Hz with `channels` channels, at `to` Hz (to <= from) and
// in one channel if `mono`: floor(frames * to / from) frames, interleaved.
std::vector<double> downsample(const std::vector<double>& samples, int channels, bool mono,
                               int from, int to, bool loop);

}  // namespace sfx
