// 4-bit IMA ADPCM, the blocks of a WAV file of format 0x11: the short effects ship so, a
// quarter of their 16-bit size, with their noise and their attacks kept as waveforms
// (docs/SOUNDS.md, "Download size"). The WAV reader finds the blocks; this decodes them.
// Each block starts, per channel, with a 4-byte header (the first sample as 16 bits, the
// step index, a reserved byte), then 4-bit codes: mono, two to a byte, low nibble first;
// stereo, 4 bytes (8 codes) of the left channel, then 4 of the right, and so on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

constexpr std::uint16_t format_ima_adpcm = 0x11;

struct ima_layout {
    int channels = 1;  // 1 or 2
    std::size_t block_bytes = 0;
};

// The sample frames a block of block_bytes holds (the header's sample and two codes a
// byte per channel), or 0 when no block can be that size for these channels.
long ima_frames_per_block(const ima_layout& l);

// The sample frames data_size bytes of blocks hold, the last block possibly shorter than
// the others; -1 when the last block is cut inside its header or inside a group of codes.
long ima_frames_in(const ima_layout& l, std::size_t data_size);

// Decodes the first `frames` sample frames (at most ima_frames_in) of the blocks in data
// into out, interleaved. On failure (a step index out of range) returns false, leaves out
// empty and says why in error.
bool decode_ima_blocks(const std::uint8_t* data, std::size_t size, const ima_layout& l, long frames,
                       std::vector<std::int16_t>& out, std::string& error);

}  // namespace rt
