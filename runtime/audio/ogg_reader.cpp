// The Ogg Vorbis reader: the header from the Ogg pages themselves, the sound decoded by
// stb_vorbis; we check what each found.
#include "runtime/audio/ogg_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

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

// Ogg pages, read for their place in the stream only: the header's length comes from
// the last page's sample position, with no decoder opened (that costs as much as the rest
// of the sim's start-up).
constexpr std::size_t page_header_size = 27;
constexpr long max_page_size = page_header_size + 255 + 255 * 255;
constexpr std::uint64_t no_granule = ~std::uint64_t{0};  // no packet ends on the page

std::uint32_t le32(const unsigned char* p) {
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint64_t le64(const unsigned char* p) {
    return le32(p) | std::uint64_t{le32(p + 4)} << 32;
}

// The checksum of a page (polynomial 0x04c11db7, not reflected), its own field as zero.
std::uint32_t page_crc(const unsigned char* page, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = r & 0x80000000u ? r << 1 ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = i >= 22 && i < 26 ? 0 : page[i];
        crc = crc << 8 ^ table[(crc >> 24 ^ b) & 0xff];
    }
    return crc;
}

struct ogg_page {
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    bool begins_stream = false;
    std::size_t body = 0, body_size = 0;  // where the body lies in the bytes given
};

// The page starting at `at` if it is whole and its checksum holds.
std::optional<ogg_page> page_at(const std::vector<unsigned char>& b, std::size_t at) {
    if (b.size() - at < page_header_size) return std::nullopt;
    const unsigned char* p = b.data() + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    const std::size_t segments = p[26];
    if (b.size() - at < page_header_size + segments) return std::nullopt;
    std::size_t body_size = 0;
    for (std::size_t i = 0; i < segments; ++i) body_size += p[page_header_size + i];
    const std::size_t size = page_header_size + segments + body_size;
    if (b.size() - at < size || page_crc(p, size) != le32(p + 22)) return std::nullopt;
    return ogg_page{le64(p + 6), le32(p + 14), (p[5] & 0x02) != 0, at + page_header_size + segments,
                    body_size};
}

using file_ptr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Up to count bytes from offset from; fewer where the file ends or cannot be read.
std::vector<unsigned char> read_at(std::FILE* in, long from, long count) {
    std::vector<unsigned char> b(static_cast<std::size_t>(count));
    if (std::fseek(in, from, SEEK_SET) != 0) return {};
    b.resize(std::fread(b.data(), 1, b.size(), in));
    return b;
}

}  // namespace

bool read_ogg_header(const std::string& path, sound_header& h, std::string& error) {
    h = sound_header{};
    const file_ptr file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::FILE* in = file.get();
    if (!in || std::fseek(in, 0, SEEK_END) != 0)
        return fail(error, describe(VORBIS_file_open_failure));
    const long size = std::ftell(in);
    if (size < 0) return fail(error, describe(VORBIS_file_open_failure));
    // The first page holds the identification header alone.
    const std::vector<unsigned char> head = read_at(in, 0, std::min<long>(size, 4096));
    const std::optional<ogg_page> first = page_at(head, 0);
    if (!first || !first->begins_stream)
        return fail(error, describe(VORBIS_missing_capture_pattern));
    const unsigned char* id = head.data() + first->body;
    if (first->body_size < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 ||
        le32(id + 7) != 0)
        return fail(error, describe(VORBIS_invalid_first_page));
    const int channels = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (!check(channels, rate, error)) return false;
    // The length is the sample position of the stream's last whole page. A cut page may
    // lie before it, so the tail read holds two pages of the largest size.
    const long tail = std::min<long>(size, 2 * max_page_size);
    const std::vector<unsigned char> end = read_at(in, size - tail, tail);
    std::uint64_t length = 0;
    for (std::size_t at = end.size(); at-- > 0 && length == 0;) {
        const std::optional<ogg_page> p = page_at(end, at);
        if (p && p->serial == first->serial && p->granule != no_granule) length = p->granule;
    }
    // 0 when no page of audio can be found: the file was cut short (or holds no sound).
    if (length == 0) return fail(error, "truncated: no page of audio");
    if (length > max_decoded_bytes / 2 / static_cast<unsigned>(channels))
        return fail(error, "longer than 256 MB of samples");
    h.channels = channels;
    h.rate = rate;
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
