// Checks the sounds the build rendered: every sound the game names is listed and was
// generated as a valid WAV with a sane length and level; one-shots start and end
// quietly; loops join without a step or a dip; numbered takes sound different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/sounds/wav_check.hpp"

namespace {

using sound_check::to_db;

struct listed {
    std::string name;
    bool loop = false;
};

void PrintTo(const listed& l, std::ostream* os) {
    *os << l.name << (l.loop ? " (loop)" : "");
}

std::vector<listed> read_list() {
    std::vector<listed> out;
    std::ifstream f(SNOW_SOUNDS_LIST);
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        listed l{word, false};
        while (in >> word) l.loop |= word == "loop=1";
        out.push_back(l);
    }
    return out;
}

std::string wav_path(const std::string& name) {
    return std::string(SNOW_SOUNDS_DIR) + "/" + name + ".wav";
}

TEST(SoundList, NamesExactlyTheSoundsTheGamePlays) {
    const std::set<std::string> wanted = {
        "sndButtonClick", "snd_amb_wind",  "snd_music_level", "sndReward",     "sndCrash",
        "sndCrashImpact", "sndSnowSlide",  "sndGameOver",     "sndCoin",       "sndSnowSlideSkier",
        "sndRevive",      "sndCarve1",     "sndCarve2",       "sndCarve3",     "sndCarve4",
        "sndCarve5",      "sndDeerStep1",  "sndDeerStep2",    "sndDeerStep3",  "sndDeerStep4",
        "sndDeerStep5",   "sndWheelTick1", "sndWheelTick2",   "sndWheelTick3", "sndWheelTick4",
        "YetiFire",       "sndVictory",    "sndDefeat",       "sndDie"};
    const std::set<std::string> looped = {"snd_amb_wind", "snd_music_level"};
    std::set<std::string> got;
    for (const listed& l : read_list()) {
        EXPECT_TRUE(got.insert(l.name).second) << l.name << " listed twice";
        EXPECT_EQ(l.loop, looped.count(l.name) == 1) << l.name << " has the wrong loop flag";
    }
    EXPECT_EQ(got, wanted);
}

// Length bounds per sound, and which are stereo (none: the music is made in mono, as it
// ships). Levels are mastered for the gain the
// game plays each sound at, so they are checked as played (mix_levels_test.cpp); here
// only that a file is neither clipped nor near silent.
struct limits {
    double min_seconds, max_seconds;
    int channels = 1;
};
limits limits_for(const listed& l) {
    static const std::map<std::string, limits> special = {
        {"snd_music_level", {60, 120}}, {"snd_amb_wind", {10, 60}}, {"sndVictory", {1, 6}},
        {"sndDefeat", {1, 6}},          {"YetiFire", {1, 5}},
    };
    auto it = special.find(l.name);
    if (it != special.end()) return it->second;
    return l.loop ? limits{5, 60} : limits{0.02, 3};
}

class GeneratedSound : public ::testing::TestWithParam<listed> {};

TEST_P(GeneratedSound, IsAValidWavOfSaneLengthAndLevel) {
    const listed& l = GetParam();
    sound_check::wav_file w;
    std::string error;
    ASSERT_TRUE(sound_check::read_wav(wav_path(l.name), w, error)) << error;
    EXPECT_EQ(w.rate, 44100);
    const limits lim = limits_for(l);
    EXPECT_EQ(w.channels, lim.channels);
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, lim.min_seconds);
    EXPECT_LE(seconds, lim.max_seconds);
    for (const std::vector<double>& x : w.channel) {
        const double peak = to_db(sound_check::peak_of(x));
        EXPECT_GE(peak, -30.0) << "nearly silent";
        EXPECT_LE(peak, -0.5) << "no room left for rounding";
        EXPECT_LT(std::fabs(sound_check::mean_of(x)), 0.001) << "DC offset";
        // Clipping shows as runs of full-scale samples.
        int run = 0, longest = 0;
        for (double v : x) {
            run = std::fabs(v) >= 32767.0 / 32768.0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 2) << "clipped";
    }
}

TEST_P(GeneratedSound, OneShotStartsAndEndsInSilenceAndLoopJoinsCleanly) {
    const listed& l = GetParam();
    sound_check::wav_file w;
    std::string error;
    ASSERT_TRUE(sound_check::read_wav(wav_path(l.name), w, error)) << error;
    const std::vector<double>& x = w.samples;
    ASSERT_GT(x.size(), l.loop ? 8192u : 88u);
    if (l.loop) {
        for (const std::vector<double>& c : w.channel) {
            EXPECT_LT(sound_check::seam_score(c), 6.0) << "step at the loop point";
            EXPECT_GT(sound_check::seam_dip_db(c), -18.0) << "the loop fades at its ends";
        }
    } else {
        // A playback that starts or stops on a non-zero sample clicks.
        for (const std::vector<double>& c : w.channel) {
            EXPECT_LT(std::fabs(c.front()), 0.01);
            double tail = 0;
            for (std::size_t i = c.size() - 44; i < c.size(); ++i)
                tail = std::max(tail, std::fabs(c[i]));
            EXPECT_LT(tail, 0.01) << "does not end in silence";
        }
    }
}

std::string test_name(const ::testing::TestParamInfo<listed>& p) {
    return p.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedSound, ::testing::ValuesIn(read_list()), test_name);

// Takes that the game picks at random (sndCarve1..5 and the like) must not sound alike.
TEST(SoundVariations, NumberedTakesAreAudiblyDifferent) {
    std::map<std::string, std::vector<std::string>> families;
    const std::regex numbered("(.*[^0-9])([0-9]+)");
    for (const listed& l : read_list()) {
        std::smatch m;
        if (std::regex_match(l.name, m, numbered)) families[m[1]].push_back(l.name);
    }
    int pairs = 0;
    for (const auto& [family, names] : families) {
        std::vector<sound_check::features> f;
        for (const std::string& n : names) {
            sound_check::wav_file w;
            std::string error;
            ASSERT_TRUE(sound_check::read_wav(wav_path(n), w, error)) << n << ": " << error;
            f.push_back(sound_check::features_of(w.samples, w.rate));
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            for (std::size_t j = i + 1; j < names.size(); ++j, ++pairs)
                EXPECT_TRUE(sound_check::audibly_different(f[i], f[j]))
                    << names[i] << " and " << names[j] << " sound alike";
    }
    EXPECT_EQ(pairs, 10 + 10 + 6);  // carves, deer steps, wheel ticks
}

}  // namespace
