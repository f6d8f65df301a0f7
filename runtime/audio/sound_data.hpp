// Decoded sound samples as the mixer reads them, and the audio clock's fixed rates.
// Every sound is held at one sample rate so that a game frame is a whole number of
// samples: 44100 / 60 = 735. That is what lets the game count sounds in frames.
#pragma once

#include <cstdint>
#include <vector>

namespace rt {

constexpr int audio_rate = 44100;     // samples per second, every sound
constexpr int audio_frame_rate = 60;  // game frames per second
constexpr long samples_per_frame = audio_rate / audio_frame_rate;  // 735
static_assert(audio_rate % audio_frame_rate == 0, "a frame must be whole samples");

// 16-bit samples, interleaved when stereo. A sound that failed to load is empty.
struct sound_data {
    int channels = 1;  // 1 or 2
    std::vector<std::int16_t> samples;

    // Length in sample frames (one sample per channel).
    long length() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

}  // namespace rt
