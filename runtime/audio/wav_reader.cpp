// The WAV reader: walks the RIFF chunks, checks the format chunk, copies the samples.
#include "runtime/audio/wav_reader.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

namespace rt {
namespace {

std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool is_id(const std::uint8_t* p, const char* id) {
    return p[0] == id[0] && p[1] == id[1] && p[2] == id[2] && p[3] == id[3];
}

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

constexpr std::uint16_t format_pcm = 1;
constexpr std::uint16_t format_extensible = 0xFFFE;
constexpr std::uint32_t min_rate = 8000, max_rate = 192000;
constexpr std::size_t max_file_bytes = std::size_t{256} << 20;

// Linear interpolation from rate to audio_rate. Good enough for effects that were
// meant to be made at our rate anyway; it keeps a stray file from playing at the wrong
// pitch and length.
void resample(sound_data& s, std::uint32_t rate) {
    const long n = s.length();
    if (n == 0 || rate == static_cast<std::uint32_t>(audio_rate)) return;
    const long m = static_cast<long>((static_cast<long long>(n) * audio_rate) / rate);
    std::vector<std::int16_t> out(static_cast<std::size_t>(m) * s.channels);
    const double step = static_cast<double>(rate) / audio_rate;
    for (long i = 0; i < m; ++i) {
        const double x = i * step;
        long a = static_cast<long>(x);
        if (a >= n) a = n - 1;
        const long b = a + 1 < n ? a + 1 : a;
        const double t = x - static_cast<double>(a);
        for (int c = 0; c < s.channels; ++c) {
            const double va = s.samples[static_cast<std::size_t>(a * s.channels + c)];
            const double vb = s.samples[static_cast<std::size_t>(b * s.channels + c)];
            out[static_cast<std::size_t>(i * s.channels + c)] =
                static_cast<std::int16_t>(std::lround(va + (vb - va) * t));
        }
    }
    s.samples = std::move(out);
}

}  // namespace

bool decode_wav(const std::uint8_t* bytes, std::size_t size, sound_data& out, std::string& error) {
    out = sound_data{};
    if (bytes == nullptr || size < 12) return fail(error, "too short for a RIFF header");
    if (!is_id(bytes, "RIFF") || !is_id(bytes + 8, "WAVE"))
        return fail(error, "not a RIFF WAVE file");

    // The RIFF size field is often wrong in files from streaming writers, so the walk
    // trusts the chunk sizes and the real length of the file instead.
    const std::uint8_t* fmt = nullptr;
    std::size_t fmt_size = 0;
    const std::uint8_t* data = nullptr;
    std::size_t data_size = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* id = bytes + pos;
        const std::size_t chunk = u32(bytes + pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t left = size - body;
        if (chunk > left) {
            if (is_id(id, "data"))
                return fail(error, "truncated: the data chunk says " + std::to_string(chunk) +
                                       " bytes, the file holds " + std::to_string(left));
            return fail(error, "truncated: a chunk runs past the end of the file");
        }
        if (is_id(id, "fmt ") && fmt == nullptr) {
            fmt = bytes + body;
            fmt_size = chunk;
        } else if (is_id(id, "data") && data == nullptr) {
            data = bytes + body;
            data_size = chunk;
        }
        pos = body + chunk + (chunk & 1);  // chunks are padded to an even size
    }
    if (fmt == nullptr) return fail(error, "no format chunk");
    if (data == nullptr) return fail(error, "no data chunk");
    if (fmt_size < 16) return fail(error, "format chunk too short");

    std::uint16_t tag = u16(fmt);
    const std::uint16_t channels = u16(fmt + 2);
    const std::uint32_t rate = u32(fmt + 4);
    const std::uint16_t block = u16(fmt + 12);
    const std::uint16_t bits = u16(fmt + 14);
    if (tag == format_extensible) {
        if (fmt_size < 40) return fail(error, "extensible format chunk too short");
        tag = u16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    if (tag != format_pcm)
        return fail(error, "not integer PCM (format " + std::to_string(tag) + ")");
    if (bits != 16) return fail(error, std::to_string(bits) + "-bit samples, not 16-bit");
    if (channels != 1 && channels != 2)
        return fail(error, std::to_string(channels) + " channels, not mono or stereo");
    if (block != channels * 2) return fail(error, "block size does not match the channels");
    if (rate < min_rate || rate > max_rate)
        return fail(error, "sample rate " + std::to_string(rate) + " out of range");
    if (data_size % block != 0) return fail(error, "data is not a whole number of sample frames");

    out.channels = channels;
    out.samples.resize(data_size / 2);
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(u16(data + 2 * i));
    resample(out, rate);
    return true;
}

sound_data load_wav(const std::string& path, debug_log& log) {
    sound_data s;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        log.write("audio: cannot open " + path + "; it plays as silence");
        return s;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[1 << 16];
    std::size_t got;
    bool too_big = false;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + got > max_file_bytes) {
            too_big = true;
            break;
        }
        bytes.insert(bytes.end(), buf, buf + got);
    }
    const bool read_error = std::ferror(f) != 0;
    std::fclose(f);
    std::string error;
    if (too_big)
        error = "larger than 256 MB";
    else if (read_error)
        error = "read error";
    else if (decode_wav(bytes.data(), bytes.size(), s, error))
        return s;
    log.write("audio: cannot load " + path + " (" + error + "); it plays as silence");
    return sound_data{};
}

}  // namespace rt
