// IMA ADPCM in WAV files: blocks worked out by hand decode to their samples, the block
// layouts (mono, stereo, a short last block, the fact chunk's count) come out whole, a
// file encoded by sox decodes exactly as sox decodes it, and every damaged file is
// refused with a reason, read through the header alone as well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "runtime/audio/resample.hpp"
#include "runtime/audio/wav_reader.hpp"
#include "wav_fixture.hpp"

namespace {

using namespace audio_test;

// The format chunk of an IMA ADPCM file; per_block overrides the samples per block written.
bytes ima_fmt(unsigned channels, unsigned block, unsigned bits = 4, long per_block = -1) {
    bytes b;
    put16(b, 0x11);
    put16(b, channels);
    put32(b, 44100);
    put32(b, 44100 * block / 505);  // about right; readers never need it
    put16(b, block);
    put16(b, bits);
    put16(b, 2);  // extension size
    const long codes = static_cast<long>(block) - 4 * static_cast<long>(channels);
    put16(b, static_cast<unsigned>(per_block >= 0 ? per_block : 1 + codes * 2 / channels));
    return b;
}

bytes fact(std::uint32_t frames) {
    bytes b;
    put32(b, frames);
    return b;
}

// A block's header for one channel: its first sample and its step index.
bytes head(std::int16_t sample, std::uint8_t index) {
    bytes b;
    put16(b, static_cast<std::uint16_t>(sample));
    b.push_back(index);
    b.push_back(0);
    return b;
}

bytes join(const std::vector<bytes>& parts) {
    bytes b;
    for (const bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
}

bytes ima_file(unsigned channels, unsigned block, const bytes& data, long frames = -1) {
    std::vector<bytes> chunks = {chunk("fmt ", ima_fmt(channels, block))};
    if (frames >= 0) chunks.push_back(chunk("fact", fact(static_cast<std::uint32_t>(frames))));
    chunks.push_back(chunk("data", data));
    return riff(chunks);
}

// Codes 7 7 F 0 8 3 C 1 from 0 at step index 0, two to a byte, low nibble first. By hand:
// code 7 at step 7 adds 7/8 + 7/4 + 7/2 + 7 (each rounded down) = 11 and moves the index
// by 8 (to step 16), the next 7 adds 2 + 4 + 8 + 16 = 30, F takes 4 + 8 + 17 + 34 = 63 ...
const bytes hand_mono = join({head(0, 0), {0x77, 0x0F, 0x38, 0x1C}});
const std::vector<std::int16_t> hand_mono_samples = {0, 11, 41, -22, -13, -21, 31, -30, -6};

// Stereo: the left channel's 4 bytes of codes, then the right's. Left: 7 7 then zeros
// (each adds an eighth of a shrinking step); right: F then zeros.
const bytes hand_stereo = join({head(100, 0), head(-100, 0), {0x77, 0, 0, 0}, {0x0F, 0, 0, 0}});
const std::vector<std::int16_t> hand_stereo_samples = {100, -100, 111, -111, 141, -109,
                                                       145, -108, 148, -107, 151, -106,
                                                       154, -105, 156, -104, 158, -103};

// At the largest step, from full scale: 7 is clamped at the top, F falls by 61436, the
// next F is clamped at the bottom.
const bytes hand_clamped = join({head(32767, 88), {0xF7, 0x0F, 0, 0}});

// Three blocks of 12 bytes (17 frames each) and a short last one of 8 (9 frames); zero
// codes at step index 0 add nothing, so each block holds its header's sample.
const bytes four_blocks = join({head(1000, 0), bytes(8, 0), head(2000, 0), bytes(8, 0),
                                head(-3000, 0), bytes(8, 0), head(4000, 0), bytes(4, 0)});
std::vector<std::int16_t> four_blocks_samples() {
    std::vector<std::int16_t> s;
    for (const auto& [value, n] : {std::pair{1000, 17}, {2000, 17}, {-3000, 17}, {4000, 9}})
        s.insert(s.end(), static_cast<std::size_t>(n), static_cast<std::int16_t>(value));
    return s;
}

TEST(ima_adpcm, blocks_decode_to_the_samples_the_format_defines) {
    const std::vector<std::int16_t> four = four_blocks_samples();
    const decodes_to cases[] = {
        {"mono, worked by hand", ima_file(1, 8, hand_mono), 1, hand_mono_samples},
        {"the same with a fact chunk that counts it", ima_file(1, 8, hand_mono, 9), 1,
         hand_mono_samples},
        {"the fact chunk cuts the padding off",
         ima_file(1, 8, hand_mono, 5),
         1,
         {hand_mono_samples.begin(), hand_mono_samples.begin() + 5}},
        {"stereo, worked by hand", ima_file(2, 16, hand_stereo), 2, hand_stereo_samples},
        {"clamped at both ends",
         ima_file(1, 8, hand_clamped, 4),
         1,
         {32767, 32767, -28669, -32768}},
        {"12-byte blocks and a short last one", ima_file(1, 12, four_blocks), 1, four},
        {"the fact chunk ends inside the last block",
         ima_file(1, 12, four_blocks, 40),
         1,
         {four.begin(), four.begin() + 40}},
        {"a fact chunk of 0", ima_file(1, 8, hand_mono, 0), 1, {}},
        {"no blocks", ima_file(2, 16, {}), 2, {}},
    };
    for (const decodes_to& c : cases) expect_decodes(c);
}

TEST(ima_adpcm, refuses_damaged_files_with_a_reason) {
    struct case_t {
        const char* what;
        bytes file;
        const char* reason;  // part of the error text
    };
    const bytes data = chunk("data", hand_mono);
    const case_t cases[] = {
        {"3-bit codes", riff({chunk("fmt ", ima_fmt(1, 8, 3)), data}), "3-bit ADPCM"},
        {"a block too small for its header", riff({chunk("fmt ", ima_fmt(1, 2)), data}),
         "no ADPCM block is 2 bytes"},
        {"codes not in groups of 4 bytes", riff({chunk("fmt ", ima_fmt(1, 6)), data}),
         "no ADPCM block is 6 bytes"},
        {"stereo codes not in groups of 8 bytes", riff({chunk("fmt ", ima_fmt(2, 12)), data}),
         "no ADPCM block is 12 bytes"},
        {"a block size of 0", riff({chunk("fmt ", ima_fmt(1, 0)), data}),
         "no ADPCM block is 0 bytes"},
        {"samples per block that do not fit the block",
         riff({chunk("fmt ", ima_fmt(1, 8, 4, 10)), data}), "samples per block"},
        {"the last block cut inside its header", ima_file(1, 8, join({hand_mono, {1, 2}})),
         "last ADPCM block is cut"},
        {"the last block cut inside a group of codes",
         ima_file(1, 8, join({hand_mono, head(0, 0), {1, 2}})), "last ADPCM block is cut"},
        {"a fact chunk past the blocks", ima_file(1, 8, hand_mono, 10),
         "fact chunk says 10 sample frames, the blocks hold 9"},
        {"three channels", riff({chunk("fmt ", ima_fmt(3, 16)), data}), "3 channels"},
        {"a step index past the table", ima_file(1, 8, join({head(0, 89), {0, 0, 0, 0}})),
         "step index is 89"},
        {"a step index past the table in the second channel",
         ima_file(2, 16, join({head(0, 0), head(0, 200), bytes(8, 0)})), "step index is 200"},
        {"a step index past the table in the last block",
         ima_file(1, 8, join({hand_mono, head(0, 152), {0, 0, 0, 0}})), "step index is 152"},
    };
    // The header read (the sim's) refuses each file as decoding (the desktop's) does, step
    // indexes in the blocks included: both give one length for every file.
    for (const case_t& c : cases) {
        expect_decode_refused(c.what, c.file, c.reason);
        std::string error;
        EXPECT_EQ(header_length(c.file, error), -1) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": \"" << error << "\"";
    }
}

TEST(ima_adpcm, every_cut_and_random_damage_is_refused_or_read_within_the_file) {
    // Cut anywhere, the file is refused; damaged anywhere, it is refused or decodes to
    // whole frames, and the sanitizer build watches that nothing is read past its end.
    const bytes whole = ima_file(2, 16, join({hand_stereo, hand_stereo}), 17);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        rt::sound_data out;
        std::string error;
        EXPECT_FALSE(rt::decode_wav(whole.data(), n, out, error)) << "cut at " << n;
        EXPECT_EQ(out.length(), 0);
    }
    std::mt19937 rng(11);
    int refused = 0, decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        bytes b = whole;
        for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k)
            b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        rt::sound_data out;
        std::string error;
        if (rt::decode_wav(b.data(), b.size(), out, error)) {
            ++decoded;
            ASSERT_TRUE(out.channels == 1 || out.channels == 2);
            ASSERT_EQ(out.samples.size() % static_cast<std::size_t>(out.channels), 0u);
            ASSERT_EQ(header_length(b, error), out.length()) << "round " << round;
        } else {
            ++refused;
            ASSERT_EQ(out.length(), 0);
            ASSERT_EQ(header_length(b, error), -1) << "round " << round << ": " << error;
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(decoded, 0);
}

bytes read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(ima_adpcm, files_sox_encodes_decode_as_sox_decodes_them) {
    // Noise and a tone, mono and stereo, the last block part-filled or just full.
    const std::string dir = scratch_dir("ima_sox");
    struct case_t {
        const char* synth;
        int channels;
        long frames;
    };
    const case_t cases[] = {
        {"whitenoise vol 0.5", 1, 11111},
        {"sine 440 vol 0.7", 1, 505},
        {"whitenoise sine 1000 vol 0.5", 2, 7777},
    };
    for (const case_t& c : cases) {
        const std::string adpcm = dir + "/a.wav", pcm = dir + "/p.wav";
        const std::string synth = "sox -R -q -D -r 44100 -c " + std::to_string(c.channels) +
                                  " -n -t wav -e ima-adpcm '" + adpcm + "' synth " +
                                  std::to_string(c.frames) + "s " + c.synth;
        const std::string back = "sox -q '" + adpcm + "' -e signed -b 16 '" + pcm + "'";
        ASSERT_EQ(std::system(synth.c_str()), 0) << synth;
        ASSERT_EQ(std::system(back.c_str()), 0) << back;
        const bytes a = read_all(adpcm), p = read_all(pcm);
        rt::sound_data ours, theirs;
        std::string error;
        ASSERT_TRUE(rt::decode_wav(a.data(), a.size(), ours, error)) << c.synth << ": " << error;
        ASSERT_TRUE(rt::decode_wav(p.data(), p.size(), theirs, error)) << c.synth << ": " << error;
        EXPECT_EQ(ours.channels, c.channels) << c.synth;
        EXPECT_EQ(ours.length(), c.frames) << c.synth << ": the fact chunk's count, no padding";
        // sox plays the last block's padding too; up to there the two are the same.
        ASSERT_GE(theirs.length(), c.frames) << c.synth;
        theirs.samples.resize(ours.samples.size());
        EXPECT_EQ(ours.samples, theirs.samples) << c.synth;
        EXPECT_EQ(header_length(a, error), c.frames) << c.synth;
    }
}

}  // namespace
