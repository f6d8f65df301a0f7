// The IMA ADPCM decoder: each code moves the sample by a step, which grows after a large
// code and shrinks after a small one.
#include "runtime/audio/ima_adpcm.hpp"

#include <algorithm>

namespace rt {
namespace {

constexpr int step_sizes[] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// ima_header_ok accepts no index above this and next() clamps to it, so step_sizes is never read
// past its end.
constexpr int max_step_index = static_cast<int>(sizeof step_sizes / sizeof step_sizes[0]) - 1;
static_assert(max_step_index == ima_max_step_index, "the format has 89 step sizes");

// How the step index moves after a code, by its magnitude (the low three bits).
constexpr int index_moves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// One channel's decoder between codes. Each code builds on the sample and index the one before it
// left, so codes must be fed in order; decode_ima_blocks starts a fresh state from every block
// header.
struct channel_state {
    int sample = 0;
    int index = 0;

    std::int16_t next(unsigned code) {
        const int step = step_sizes[index];
        // Each part is shifted, and so rounded down, by itself: step 7 with code 7 gives 0 + 1 + 3
        // + 7 = 11, where 7 * 15 / 8 in one go would give 13.
        int diff = step >> 3;
        if (code & 1) diff += step >> 2;
        if (code & 2) diff += step >> 1;
        if (code & 4) diff += step;
        // Bit 3 is the sign. The clamped value is what the next code starts from, not just what is
        // returned.
        sample = std::clamp(code & 8 ? sample - diff : sample + diff, -32768, 32767);
        index = std::clamp(index + index_moves[code & 7], 0, max_step_index);
        return static_cast<std::int16_t>(sample);
    }
};

std::size_t header_bytes(const ima_layout& l) {
    return 4 * static_cast<std::size_t>(l.channels);
}

// Codes come in groups of 4 bytes per channel.
std::size_t group_bytes(const ima_layout& l) {
    return 4 * static_cast<std::size_t>(l.channels);
}

// Frames in a block of n bytes, 0 when n is no block's size.
long frames_in_block(const ima_layout& l, std::size_t n) {
    // The size test comes before the subtraction below, which is unsigned and would wrap for a
    // block shorter than its header.
    if (l.channels < 1 || l.channels > 2 || n < header_bytes(l)) return 0;
    const std::size_t codes = n - header_bytes(l);
    if (codes % group_bytes(l) != 0) return 0;
    // The 1 is the header's own sample. A 256-byte block holds 1 + 252 * 2 = 505 frames in mono
    // and 1 + 248 * 2 / 2 = 249 in stereo.
    return 1 + static_cast<long>(codes * 2 / static_cast<std::size_t>(l.channels));
}

}  // namespace

bool ima_header_ok(const std::uint8_t* channel_header, std::string& error) {
    if (channel_header[2] <= max_step_index) return true;
    error = "a block's step index is " + std::to_string(channel_header[2]) + ", past 88";
    return false;
}

long ima_frames_per_block(const ima_layout& l) {
    return frames_in_block(l, l.block_bytes);
}

long ima_frames_in(const ima_layout& l, std::size_t data_size) {
    const long per_block = ima_frames_per_block(l);
    // Also keeps a block_bytes of 0 from reaching the modulo below, since no block is that small.
    if (per_block == 0) return -1;
    const std::size_t rest = data_size % l.block_bytes;
    const long last = rest == 0 ? 0 : frames_in_block(l, rest);
    if (rest != 0 && last == 0) return -1;
    // With mono blocks of 256 bytes, 600 bytes are two full blocks and 88 bytes over: 2 * 505 +
    // 169 = 1179 frames.
    return static_cast<long>(data_size / l.block_bytes) * per_block + last;
}

bool decode_ima_blocks(const std::uint8_t* data, std::size_t size, const ima_layout& l, long frames,
                       std::vector<std::int16_t>& out, std::string& error) {
    out.clear();
    const long available = ima_frames_in(l, size);
    // Once this passes, the loop below finds all its frames inside data.
    if (available < 0 || frames < 0 || frames > available) {
        error = "the blocks do not hold the sample frames the file says";
        return false;
    }
    const std::size_t ch = static_cast<std::size_t>(l.channels);
    out.resize(static_cast<std::size_t>(frames) * ch);
    std::size_t frame = 0;
    // Ends on the frame count, not on the data: blocks past the last wanted frame are not looked
    // at, not even their headers.
    for (std::size_t start = 0; frame < static_cast<std::size_t>(frames); start += l.block_bytes) {
        const std::uint8_t* block = data + start;
        const std::size_t in_block =
            static_cast<std::size_t>(frames_in_block(l, std::min(l.block_bytes, size - start)));
        const std::size_t n = std::min(in_block, static_cast<std::size_t>(frames) - frame);
        for (std::size_t c = 0; c < ch; ++c) {
            const std::uint8_t* head = block + 4 * c;
            if (!ima_header_ok(head, error)) {
                // Earlier blocks may already be decoded into out, and a failure must leave none of
                // them.
                out.clear();
                return false;
            }
            // The sample is stored low byte first; the cast to 16 bits brings back its sign, so FF
            // FF is -1 and not 65535.
            channel_state s{static_cast<std::int16_t>(head[0] | (head[1] << 8)), head[2]};
            out[frame * ch + c] = static_cast<std::int16_t>(s.sample);
            // Code k of this channel gives the block's frame k + 1.
            for (std::size_t k = 0; k + 1 < n; ++k) {
                // Skips the headers, then whole groups of 8 codes, then the channels before this
                // one. In stereo, code 9 of the right channel is in byte 8 + 8 + 4 + 0 = 20, and
                // being odd, in its high nibble.
                const std::uint8_t byte =
                    block[header_bytes(l) + (k / 8) * group_bytes(l) + 4 * c + (k % 8) / 2];
                out[(frame + k + 1) * ch + c] = s.next(k % 2 ? byte >> 4 : byte & 0x0f);
            }
        }
        frame += n;
    }
    return true;
}

}  // namespace rt
