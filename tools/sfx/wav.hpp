// Writes 16-bit PCM mono WAV files.
#pragma once

#include <string>
#include <vector>

namespace sfx {

// Samples in [-1, 1] are rounded to 16 bits (clamped, never wrapped). Returns false with
// a message when the file cannot be written.
bool write_wav(const std::string& path, const std::vector<double>& samples, int rate,
               std::string& error);

}  // namespace sfx
