// WAV parsing by chunks (any order, unknown chunks skipped) and the signal measures.
#include "tests/sounds/wav_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace sound_check {
namespace {

// Assembles four little-endian bytes: 44 AC 00 00 gives 0xAC44, or 44100. Each char passes through
// unsigned char first, or a byte of 0x80 and up would sign-extend over the higher ones. The caller
// makes sure that at + 4 bytes exist.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t u16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

// Walks the chunks once, noting where the samples lie, and decodes them only after the walk, so
// data may come before fmt. Fields of out are filled on the way and may already be changed when it
// returns false.
bool read_wav(const std::string& path, wav_file& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size leaves out its own 8-byte header: a 144-byte file must say 136.
    if (u32(b, 4) != b.size() - 8) {
        error = "RIFF size does not match the file size";
        return false;
    }
    bool have_fmt = false, have_data = false;
    std::size_t pos = 12, data_at = 0, data_size = 0;
    while (pos + 8 <= b.size()) {
        const std::string id = b.substr(pos, 4);
        const std::size_t size = u32(b, pos + 4);
        // Every later read inside the chunk relies on this bound.
        if (pos + 8 + size > b.size()) {
            error = "chunk '" + id + "' runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            // The size test comes first because the fields read below reach 16 bytes into the
            // chunk.
            if (size < 16 || u16(b, pos + 8) != 1) {
                error = "not integer PCM";
                return false;
            }
            out.channels = u16(b, pos + 10);
            out.rate = static_cast<int>(u32(b, pos + 12));
            out.bits = u16(b, pos + 22);
            const std::uint32_t byte_rate = u32(b, pos + 16);
            const std::uint16_t align = u16(b, pos + 20);
            // For 16-bit stereo at 44100 Hz, align must be 4 and the byte rate 176400. Refusing
            // zero channels also keeps the frame size below from being zero.
            if (out.channels < 1 || align != out.channels * out.bits / 8 ||
                byte_rate != static_cast<std::uint32_t>(out.rate) * align) {
                error = "inconsistent format chunk";
                return false;
            }
            have_fmt = true;
        } else if (id == "data") {
            data_at = pos + 8;
            data_size = size;
            have_data = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14, header and pad byte
        // included.
        pos += 8 + size + (size & 1);
    }
    if (!have_fmt || !have_data) {
        error = "missing fmt or data chunk";
        return false;
    }
    if (out.bits != 16) {
        error = "expected 16-bit samples";
        return false;
    }
    const std::size_t frame = static_cast<std::size_t>(out.channels) * 2;
    if (data_size % frame != 0) {
        error = "data is not a whole number of frames";
        return false;
    }
    out.channel.assign(static_cast<std::size_t>(out.channels), {});
    // The cast to int16_t brings the sign back: 0x8000 becomes -1, and 0x7FFF just under 1.
    for (std::size_t at = data_at; at + frame <= data_at + data_size; at += frame)
        for (std::size_t c = 0; c < out.channel.size(); ++c)
            out.channel[c].push_back(static_cast<std::int16_t>(u16(b, at + 2 * c)) / 32768.0);
    out.samples = out.channel[0];
    return true;
}

double peak_of(const std::vector<double>& x) {
    double p = 0;
    for (double v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Covers from up to but not including to, cut to the signal's length; an empty range gives 0.
double rms_of(const std::vector<double>& x, std::size_t from, std::size_t to) {
    to = std::min(to, x.size());
    if (to <= from) return 0;
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double mean_of(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v;
    return x.empty() ? 0 : sum / static_cast<double>(x.size());
}

// An amplitude of 0.5 gives about -6 dB; silence gets a finite floor so that differences of levels
// stay usable.
double to_db(double amplitude) {
    return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200.0;
}

double seam_score(const std::vector<double>& x) {
    const std::size_t n = x.size();
    const std::size_t w = 2048;
    if (n < 2 * w + 4) return 1e9;
    // Reads the loop as a circle: -1 is the last sample. The remainder of a negative index is
    // negative, hence the added n.
    auto at = [&](long i) {
        return x[static_cast<std::size_t>((i % static_cast<long>(n) + n) % n)];
    };
    auto second = [&](long i) { return at(i) - 2.0 * at(i - 1) + at(i - 2); };
    double sum = 0;
    int count = 0;
    for (long i = -static_cast<long>(w); i < static_cast<long>(w); ++i) {
        if (i == 0 || i == 1) continue;  // the two that straddle the seam
        sum += second(i) * second(i);
        ++count;
    }
    // The added 16-bit step keeps the divisor above zero for a silent loop, which then scores 0.
    const double rms = std::sqrt(sum / count) + 1.0 / 32768.0;
    return std::max(std::fabs(second(0)), std::fabs(second(1))) / rms;
}

// Lays the last 40 ms before the first 40 ms and slides a window over them in quarter steps. The
// window length assumes 44100 Hz. A steady loop gives about 0, a dip a negative value.
double seam_dip_db(const std::vector<double>& x) {
    const std::size_t n = x.size();
    const std::size_t win = 882;  // 20 ms
    if (n < 8 * win) return -200;
    std::vector<double> around;
    for (std::size_t i = n - 2 * win; i < n; ++i) around.push_back(x[i]);
    for (std::size_t i = 0; i < 2 * win; ++i) around.push_back(x[i]);
    double quietest = 1e9;
    for (std::size_t s = 0; s + win <= around.size(); s += win / 4)
        quietest = std::min(quietest, rms_of(around, s, s + win));
    return to_db(quietest) - to_db(rms_of(x, 0, n));
}

features features_of(const std::vector<double>& x, int rate) {
    features f;
    f.seconds = static_cast<double>(x.size()) / rate;
    int crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] < 0) != (x[i] < 0)) ++crossings;
    f.crossings_per_second = crossings / std::max(f.seconds, 1e-9);
    const std::size_t slices = 32;
    double norm = 0;
    // Bounds are computed from s each time, so the slices meet without gaps even when the length
    // does not divide by 32: 100 samples split at 0, 3, 6, 9 and so on up to 100.
    for (std::size_t s = 0; s < slices; ++s) {
        const double r = rms_of(x, s * x.size() / slices, (s + 1) * x.size() / slices);
        f.envelope.push_back(r);
        norm += r * r;
    }
    // Unit length takes the overall volume out, leaving only the shape; a silent take keeps its
    // zeros.
    norm = std::sqrt(norm);
    for (double& e : f.envelope) e /= norm > 0 ? norm : 1;
    return f;
}

bool audibly_different(const features& a, const features& b) {
    auto apart = [](double p, double q) { return std::fabs(p - q) >= 0.1 * std::max(p, q); };
    if (apart(a.seconds, b.seconds) || apart(a.crossings_per_second, b.crossings_per_second))
        return true;
    // Both envelopes have unit length, so this is the cosine of the angle between them: 1 for the
    // same shape, even at another volume.
    double dot = 0;
    for (std::size_t i = 0; i < a.envelope.size() && i < b.envelope.size(); ++i)
        dot += a.envelope[i] * b.envelope[i];
    return dot < 0.95;
}

}  // namespace sound_check
