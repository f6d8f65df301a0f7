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

// The largest step index a block's header may hold (the format has 89 steps).
constexpr int ima_max_step_index = 88;
// Whether one channel's 4-byte block header can start decoding; error says why not.
bool ima_header_ok(const std::uint8_t* channel_header, std::string& error);

// Checks every block header that decoding the first `frames` sample frames would use,
// reading each block's headers through read(offset in the data, bytes, out) and never
// the codes: the header reader asks this before it gives a length, so that it refuses
// exactly the files the decoder refuses.
template <class Read>
bool check_ima_headers(const ima_layout& l, long frames, Read read, std::string& error) {
    const long per_block = ima_frames_per_block(l);
    if (per_block <= 0) return false;
    const std::size_t header = 4 * static_cast<std::size_t>(l.channels);
    for (long first = 0, block = 0; first < frames; first += per_block, ++block) {
        std::uint8_t bytes[8];
        if (!read(static_cast<std::size_t>(block) * l.block_bytes, header, bytes)) {
            error = "read error";
            return false;
        }
        for (std::size_t c = 0; c < header; c += 4)
            if (!ima_header_ok(bytes + c, error)) return false;
    }
    return true;
}

// Decodes the first `frames` sample frames (at most ima_frames_in) of the blocks in data
// into out, interleaved. On failure (a step index out of range) returns false, leaves out
// empty and says why in error.
bool decode_ima_blocks(const std::uint8_t* data, std::size_t size, const ima_layout& l, long frames,
                       std::vector<std::int16_t>& out, std::string& error);

}  // namespace rt
