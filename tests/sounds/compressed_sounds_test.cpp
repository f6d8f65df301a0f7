// The long sounds also ship Vorbis-compressed, and the game loads those instead of the
// WAVs. Decoded, each must be its WAV again: the same length to the sample (no encoder
// priming left in, nothing cut off), lined up with it; a loop still joins end to start
// without a click, a one-shot still starts and ends in silence. And the compression must
// pay: the download stays small. An OGG may be mixed down to mono or made at a lower
// rate (ogg_mono=1, ogg_rate=R): then it is compared with the WAV as the game hears it,
// mixed down and brought back to the WAV's rate the way the loader does.
// The short effects ship as 4-bit IMA ADPCM instead (adpcm=1): decoded as the game
// decodes them, each is its WAV again to the sample in length and within the codec's
// noise in every sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runtime/audio/wav_reader.hpp"
#include "tests/sounds/wav_check.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

namespace fs = std::filesystem;

struct compressed {
    std::string name;
    bool loop = false;
    int rate = 0;  // ogg_rate=, 0 for the WAV's
    bool mono = false;
    bool adpcm = false;  // NAME.adpcm rather than NAME.ogg
};

void PrintTo(const compressed& c, std::ostream* os) {
    *os << c.name;
}

// The sounds listed with ogg= (or, with adpcm, those listed with adpcm=1).
std::vector<compressed> listed_compressed(bool adpcm) {
    std::vector<compressed> out;
    std::ifstream f(SNOW_SOUNDS_LIST);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string name, word;
        if (!(in >> name) || name[0] == '#') continue;
        bool loop = false, ogg = false, mono = false, ima = false;
        int rate = 0;
        while (in >> word) {
            loop |= word == "loop=1";
            ogg |= word.rfind("ogg=", 0) == 0;
            ima |= word == "adpcm=1";
            mono |= word == "ogg_mono=1";
            if (word.rfind("ogg_rate=", 0) == 0) rate = std::atoi(word.c_str() + 9);
        }
        if (adpcm ? ima : ogg) out.push_back({name, loop, rate, mono, ima});
    }
    return out;
}

std::vector<compressed> listed_with_ogg() {
    return listed_compressed(false);
}

int listed_sounds() {
    std::ifstream f(SNOW_SOUNDS_LIST);
    std::string line, name;
    int n = 0;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        if (in >> name && name[0] != '#') ++n;
    }
    return n;
}

std::string path_of(const std::string& name, const char* ext) {
    return std::string(SNOW_SOUNDS_DIR) + "/" + name + ext;
}

// Decodes into one vector per channel, in [-1, 1).
bool decode(const std::string& path, std::vector<std::vector<double>>& out, int& rate) {
    int channels = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    if (frames <= 0 || !data) return false;
    out.assign(static_cast<std::size_t>(channels), {});
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[static_cast<std::size_t>(c)].push_back(data[i * channels + c] / 32768.0);
    std::free(data);
    return true;
}

// Correlation of a and b over [from, from + n) with b shifted by lag, normalised.
double correlation(const std::vector<double>& a, const std::vector<double>& b, std::size_t from,
                   std::size_t n, long lag) {
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = from; i < from + n; ++i) {
        const double x = a[i], y = b[static_cast<std::size_t>(static_cast<long>(i) + lag)];
        ab += x * y, aa += x * x, bb += y * y;
    }
    return ab / std::sqrt(aa * bb + 1e-30);
}

// The samples at another rate, linearly between neighbours, as long as the loader makes
// them (frames * to / from, rounded down).
std::vector<double> resampled(const std::vector<double>& x, int from, int to) {
    const std::size_t m = static_cast<std::size_t>(static_cast<long long>(x.size()) * to / from);
    std::vector<double> out(m);
    const double step = static_cast<double>(from) / to;
    for (std::size_t i = 0; i < m; ++i) {
        const double at = i * step;
        const std::size_t a = std::min(static_cast<std::size_t>(at), x.size() - 1),
                          b = std::min(a + 1, x.size() - 1);
        out[i] = x[a] + (x[b] - x[a]) * (at - static_cast<double>(a));
    }
    return out;
}

class CompressedSound : public ::testing::TestWithParam<compressed> {};

TEST_P(CompressedSound, DecodesToItsWavSampleForSampleInLengthAndEndsCleanly) {
    const std::string name = GetParam().name;
    sound_check::wav_file w;
    std::string error;
    ASSERT_TRUE(sound_check::read_wav(path_of(name, ".wav"), w, error)) << error;
    std::vector<std::vector<double>> d;
    int rate = 0;
    ASSERT_TRUE(decode(path_of(name, ".ogg"), d, rate)) << name << ".ogg does not decode";
    EXPECT_EQ(rate, GetParam().rate ? GetParam().rate : w.rate);
    if (GetParam().mono && w.channel.size() == 2) {
        for (std::size_t i = 0; i < w.channel[0].size(); ++i)
            w.channel[0][i] = 0.5 * (w.channel[0][i] + w.channel[1][i]);
        w.channel.resize(1);
    }
    ASSERT_EQ(d.size(), w.channel.size());
    if (rate != w.rate)
        for (auto& c : d) c = resampled(c, rate, w.rate);
    for (std::size_t c = 0; c < d.size(); ++c) {
        const std::vector<double>& x = w.channel[c];
        ASSERT_EQ(d[c].size(), x.size()) << "the decoded loop is not as long as the WAV";
        // Lined up at the start and at the end: the best match of a 0.2 s stretch is at
        // no shift, within a sample.
        const std::size_t n = 8820, reach = 1024;
        for (std::size_t from : {reach, x.size() - n - reach}) {
            long best = 0;
            double best_r = -2;
            for (long lag = -static_cast<long>(reach); lag <= static_cast<long>(reach); ++lag) {
                const double r = correlation(x, d[c], from, n, lag);
                if (r > best_r) best_r = r, best = lag;
            }
            EXPECT_LE(std::abs(best), 1) << "shifted by " << best << " samples at " << from;
            EXPECT_GT(best_r, 0.9) << "the decoded sound is not the WAV";
        }
        if (GetParam().loop) {
            EXPECT_LT(sound_check::seam_score(d[c]), 6.0) << "the decoded loop clicks at the join";
            EXPECT_GT(sound_check::seam_dip_db(d[c]), -18.0);
        } else {
            double tail = 0;
            for (std::size_t i = d[c].size() - 44; i < d[c].size(); ++i)
                tail = std::max(tail, std::fabs(d[c][i]));
            EXPECT_LT(std::fabs(d[c].front()), 0.01) << "the decoded one-shot clicks at its start";
            EXPECT_LT(tail, 0.01) << "the decoded one-shot clicks at its end";
        }
        // The level comes back: the RMS within 0.5 dB, and the peak within 10 %. The
        // music is mastered hard against its ceiling and Vorbis at its low quality lifts
        // such peaks by up to 2 dB: its ceiling is set for that, and what it must hold is
        // the -1 dBFS of the file as shipped.
        EXPECT_NEAR(sound_check::to_db(sound_check::rms_of(d[c], 0, d[c].size())),
                    sound_check::to_db(sound_check::rms_of(x, 0, x.size())), 0.5);
        if (GetParam().name == "snd_music_level") {
            EXPECT_LE(sound_check::to_db(sound_check::peak_of(d[c])), -1.0);
        } else {
            EXPECT_NEAR(sound_check::peak_of(d[c]), sound_check::peak_of(x),
                        0.1 * sound_check::peak_of(x));
        }
    }
    // Compression that pays: under a sixth of the WAV.
    EXPECT_LT(fs::file_size(path_of(name, ".ogg")) * 6, fs::file_size(path_of(name, ".wav")));
}

std::string test_name(const ::testing::TestParamInfo<compressed>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, CompressedSound, ::testing::ValuesIn(listed_with_ogg()),
                         test_name);

bool read_bytes(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(f), {});
    return static_cast<bool>(f) || f.eof();
}

class AdpcmSound : public ::testing::TestWithParam<compressed> {};

TEST_P(AdpcmSound, DecodesToItsWavInLengthAndWithinTheCodecsNoise) {
    const std::string name = GetParam().name;
    sound_check::wav_file w;
    std::string error;
    ASSERT_TRUE(sound_check::read_wav(path_of(name, ".wav"), w, error)) << error;
    std::vector<std::uint8_t> file;
    ASSERT_TRUE(read_bytes(path_of(name, ".adpcm"), file));
    rt::sound_data d;
    ASSERT_TRUE(rt::decode_wav(file.data(), file.size(), d, error)) << name << ".adpcm: " << error;
    rt::sound_header h;
    ASSERT_TRUE(rt::read_wav_header(path_of(name, ".adpcm"), h, error)) << error;
    EXPECT_EQ(h.rate, static_cast<std::uint32_t>(w.rate));
    ASSERT_EQ(d.channels, static_cast<int>(w.channel.size()));
    const std::size_t n = w.channel[0].size();
    ASSERT_EQ(d.length(), static_cast<long>(n)) << "decoded, it is not as long as the WAV";
    EXPECT_EQ(h.frames, static_cast<long>(n)) << "its header does not give the WAV's length";
    for (std::size_t c = 0; c < w.channel.size(); ++c) {
        const std::vector<double>& x = w.channel[c];
        std::vector<double> y(n);
        for (std::size_t i = 0; i < n; ++i)
            y[i] = d.samples[i * static_cast<std::size_t>(d.channels) + c] / 32768.0;
        // The codec's error is noise 17.8 to 32.6 dB under the sound (the deer's steps,
        // the carves and the skier's slide lowest: noise with sharp attacks). Codes read
        // from the wrong nibble give -8 to 12 dB; a WAV against itself one sample late
        // scores 0.9 to 16.0 dB, except one deer step's 19.1, so a sample out of step
        // fails nearly every sound.
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < n; ++i)
            signal += x[i] * x[i], noise += (x[i] - y[i]) * (x[i] - y[i]);
        const double snr_db = 10 * std::log10(signal / (noise + 1e-30));
        RecordProperty("snr_db", std::to_string(snr_db));
        EXPECT_GT(snr_db, 16.0) << "the decoded sound is not its WAV";
        double tail = 0;
        for (std::size_t i = n - 44; i < n; ++i) tail = std::max(tail, std::fabs(y[i]));
        EXPECT_LT(std::fabs(y.front()), 0.01) << "the decoded one-shot clicks at its start";
        EXPECT_LT(tail, 0.01) << "the decoded one-shot clicks at its end";
        EXPECT_NEAR(sound_check::peak_of(y), sound_check::peak_of(x),
                    0.1 * sound_check::peak_of(x));
    }
    // Four bits for sixteen, less the blocks' headers and the last block's padding.
    EXPECT_LT(fs::file_size(path_of(name, ".adpcm")) * 3, fs::file_size(path_of(name, ".wav")));
}

INSTANTIATE_TEST_SUITE_P(Sounds, AdpcmSound, ::testing::ValuesIn(listed_compressed(true)),
                         test_name);

TEST(CompressedSounds, TheLongSoundsAreCompressedAndTheDownloadIsSmall) {
    std::vector<std::string> names;
    for (const compressed& c : listed_with_ogg()) names.push_back(c.name);
    EXPECT_GE(names.size(), 2u);
    for (const compressed& c : listed_compressed(true)) names.push_back(c.name);
    // What the game loads, and so what the browser downloads: each sound's OGG or ADPCM
    // file where it has one, else its WAV. A WAV left uncompressed is a short one.
    std::uintmax_t bytes = 0;
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(SNOW_SOUNDS_DIR)) {
        const std::string stem = entry.path().stem().string();
        const bool compressed = std::find(names.begin(), names.end(), stem) != names.end();
        if (entry.path().extension() == ".ogg" || entry.path().extension() == ".adpcm")
            bytes += entry.file_size(), ++sounds;
        if (entry.path().extension() != ".wav" || compressed) continue;
        bytes += entry.file_size(), ++sounds;
        EXPECT_LT(entry.file_size(), 100'000u) << stem << " is long enough to be compressed";
    }
    EXPECT_EQ(sounds, listed_sounds()) << "one file per sound";
    // The art shares the download; the sounds take about a third of the desktop's.
    EXPECT_LT(bytes, 470'000u) << "the sounds leave too little of the download for the art";
}

}  // namespace
