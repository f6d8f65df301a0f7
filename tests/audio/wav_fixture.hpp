// Helpers for the audio tests: WAV files built byte by byte (so that each fault can be
// made on purpose), synthesized tones, and a scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/audio/resample.hpp"
#include "runtime/audio/sound_data.hpp"
#include "runtime/audio/wav_reader.hpp"

namespace audio_test {

using bytes = std::vector<std::uint8_t>;

inline void put16(bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xff));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
inline void put32(bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
inline void put_id(bytes& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}

// A chunk with its header; size_field overrides the size written (to lie about it).
inline bytes chunk(const char* id, const bytes& body, long long size_field = -1) {
    bytes b;
    put_id(b, id);
    put32(b, static_cast<std::uint32_t>(size_field >= 0 ? size_field : body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);  // pad byte
    return b;
}

inline bytes fmt_body(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    bytes b;
    const unsigned block = channels * bits / 8;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * block);
    put16(b, block);
    put16(b, bits);
    return b;
}

// WAVE_FORMAT_EXTENSIBLE with the given sub-format.
inline bytes fmt_extensible(unsigned sub, unsigned channels, std::uint32_t rate) {
    bytes b = fmt_body(0xFFFE, channels, rate, 16);
    put16(b, 22);                     // extension size
    put16(b, 16);                     // valid bits
    put32(b, channels == 2 ? 3 : 4);  // channel mask
    put16(b, sub);                    // GUID's first two bytes; the rest as in the standard GUID
    const std::uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), rest, rest + 14);
    return b;
}

inline bytes pcm_body(const std::vector<std::int16_t>& s) {
    bytes b;
    for (std::int16_t v : s) put16(b, static_cast<std::uint16_t>(v));
    return b;
}

inline bytes riff(const std::vector<bytes>& chunks, const char* form = "WAVE") {
    bytes body;
    put_id(body, form);
    for (const bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    bytes b;
    put_id(b, "RIFF");
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A plain 16-bit PCM file.
inline bytes wav(const std::vector<std::int16_t>& samples, unsigned channels = 1,
                 std::uint32_t rate = 44100) {
    return riff({chunk("fmt ", fmt_body(1, channels, rate, 16)), chunk("data", pcm_body(samples))});
}

// n sample frames of a sine; every channel the same.
inline std::vector<std::int16_t> sine(long n, double freq, double amplitude, int channels = 1) {
    std::vector<std::int16_t> s;
    for (long i = 0; i < n; ++i) {
        const double v =
            amplitude * 32767.0 * std::sin(2 * 3.14159265358979323846 * freq * i / rt::audio_rate);
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<std::int16_t>(std::lround(v)));
    }
    return s;
}

// A constant level: the easiest signal to read a gain from.
inline rt::sound_data dc(long n, std::int16_t level, int channels = 1) {
    rt::sound_data d;
    d.channels = channels;
    d.samples.assign(static_cast<std::size_t>(n * channels), level);
    return d;
}

// A folder of its own for each process, so that test runs side by side (CTest's, or two
// build trees' on one machine) never write into each other's files.
inline std::string scratch_dir(const std::string& name) {
    const std::string dir =
        testing::TempDir() + "audio_tests_" + std::to_string(::getpid()) + "_" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    EXPECT_FALSE(ec) << dir;
    return dir;
}

inline void write_file(const std::string& path, const bytes& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// The file's header read from disk, as the headless sim reads it: the length in our rate's
// frames, or -1 when refused (error says why).
inline long header_length(const bytes& file, std::string& error) {
    static const std::string path = scratch_dir("header") + "/file.wav";
    write_file(path, file);
    rt::sound_header h;
    if (!rt::read_wav_header(path, h, error)) return -1;
    return rt::resampled_length(h.frames, h.rate);
}

// A file that must decode to these samples, and whose header alone gives the same length.
struct decodes_to {
    const char* what;
    bytes file;
    int channels;
    std::vector<std::int16_t> samples;
};

inline void expect_decodes(const decodes_to& c) {
    rt::sound_data out;
    std::string error;
    EXPECT_TRUE(rt::decode_wav(c.file.data(), c.file.size(), out, error))
        << c.what << ": " << error;
    EXPECT_EQ(out.channels, c.channels) << c.what;
    EXPECT_EQ(out.samples, c.samples) << c.what;
    EXPECT_EQ(header_length(c.file, error), out.length()) << c.what << ": " << error;
}

// A file the decoder must refuse, saying why, and leave no sound behind.
inline void expect_decode_refused(const char* what, const bytes& file, const char* reason) {
    rt::sound_data out = dc(10, 5);
    std::string error;
    EXPECT_FALSE(rt::decode_wav(file.data(), file.size(), out, error)) << what;
    EXPECT_NE(error.find(reason), std::string::npos) << what << ": got \"" << error << "\"";
    EXPECT_EQ(out.length(), 0) << what;
}

}  // namespace audio_test
