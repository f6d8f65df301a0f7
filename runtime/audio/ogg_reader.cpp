// The Ogg Vorbis reader: stb_vorbis opens and decodes, we check what it found.
#include "runtime/audio/ogg_reader.hpp"

#include <cstdlib>
#include <memory>

#include "runtime/audio/resample.hpp"

// The implementation is compiled once, elsewhere (runtime/stb); its macros L, C and R
// must not reach this file.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace rt {
namespace {

constexpr std::uint32_t min_rate = 8000, max_rate = 192000;
// As for WAV files: no sound of ours comes near it, and a damaged last page must not make
// us allocate gigabytes.
constexpr unsigned long long max_decoded_bytes = 256ull << 20;

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

std::string describe(int code) {
    switch (code) {
        case VORBIS_file_open_failure:
            return "cannot open";
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_unexpected_eof:
            return "truncated";
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_first_page:
            return "not an Ogg Vorbis file";
        case VORBIS_feature_not_supported:
            return "an Ogg Vorbis feature we do not read (floor 0)";
        case VORBIS_too_many_channels:
            return "too many channels";
        default:
            return "damaged Ogg Vorbis stream (error " + std::to_string(code) + ")";
    }
}

bool check(int channels, std::uint32_t rate, std::string& error) {
    if (channels != 1 && channels != 2)
        return fail(error, std::to_string(channels) + " channels, not mono or stereo");
    if (rate < min_rate || rate > max_rate)
        return fail(error, "sample rate " + std::to_string(rate) + " out of range");
    return true;
}

struct closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool read_ogg_header(const std::string& path, sound_header& h, std::string& error) {
    h = sound_header{};
    int code = 0;
    const std::unique_ptr<stb_vorbis, closer> v(
        stb_vorbis_open_filename(path.c_str(), &code, nullptr));
    if (!v) return fail(error, describe(code));
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (!check(info.channels, info.sample_rate, error)) return false;
    // 0 when no page of audio can be found: the file was cut short (or holds no sound).
    const unsigned length = stb_vorbis_stream_length_in_samples(v.get());
    if (length == 0) return fail(error, "truncated: no page of audio");
    if (2ull * length * static_cast<unsigned>(info.channels) > max_decoded_bytes)
        return fail(error, "longer than 256 MB of samples");
    h.channels = info.channels;
    h.rate = info.sample_rate;
    h.frames = static_cast<long>(length);
    return true;
}

bool decode_ogg(const std::string& path, sound_data& out, std::string& error) {
    out = sound_data{};
    sound_header h;
    if (!read_ogg_header(path, h, error)) return false;
    int channels = 0, rate = 0;
    short* samples = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
    const std::unique_ptr<short, decltype(&std::free)> owned(samples, &std::free);
    if (frames < 0 || samples == nullptr) return fail(error, "damaged Ogg Vorbis stream");
    if (!check(channels, static_cast<std::uint32_t>(rate), error)) return false;
    out.channels = channels;
    out.samples.assign(samples, samples + static_cast<std::size_t>(frames) * channels);
    resample(out, static_cast<std::uint32_t>(rate));
    return true;
}

}  // namespace rt
