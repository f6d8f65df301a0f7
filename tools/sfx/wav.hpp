// Writes 16-bit PCM WAV files, and reads back what an outside renderer wrote.
#pragma once

#include <string>
#include <vector>

namespace sfx {

// Samples in [-1, 1] are rounded to 16 bits (clamped, never wrapped). Returns false with
// a message when the file cannot be written.
// Stereo samples are interleaved (left, right).
bool write_wav(const std::string& path, const std::vector<double>& samples, int rate,
               std::string& error, int channels = 1);

// Reads a 16-bit PCM or 32-bit float WAV into interleaved samples.
bool read_wav(const std::string& path, std::vector<double>& samples, int& rate, int& channels,
              std::string& error);

}  // namespace sfx
