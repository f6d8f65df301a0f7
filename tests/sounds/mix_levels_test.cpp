// The sounds as the game plays them: each file times the gain the game starts it at, and
// for the slides that the game restarts nearly every frame, the steady hiss that the
// overlapping copies make. Checks each sound's level, that the music sits under the
// effects while the board's carves are heard over it, that the wind stays under the
// music, and that the busiest moments of the game, mixed sample by sample, do not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/audio/output_limiter.hpp"
#include "tests/sounds/wav_check.hpp"

namespace {

using sound_check::to_db;

// Each sound's level as played, at the gain the sound list gives it (the gain the game
// starts it at): for a one-shot the RMS of its loudest 100 ms, for a loop the RMS of the
// whole loop, for a slide the RMS of the steady overlap. Numbered takes share a row. The
// music's row is in dBFS; every other row is in dB from the music, as the mix was
// designed when the music stood 14 dB lower: mastering it louder moved everything with it.
struct played_level {
    const char* family;
    bool every_frame;  // restarted each frame while it sounds: heard as the overlap
    double min_db, max_db;
};

const played_level levels[] = {
    {"snd_music_level", false, -17, -14},  // in dBFS; about -16 LUFS
    {"sndButtonClick", false, 4, 12},
    {"sndCoin", false, 5, 13},
    {"sndReward", false, 8, 16},
    {"sndRevive", false, 6, 16},  // 8 as designed; held at -1 dBFS like the crash below
    {"sndGameOver", false, 7, 15},
    {"sndWheelTick", false, 2, 10},
    {"sndSnowSlide", true, -4, 2},
    {"sndCarve", false, -1, 6},
    // 11 as designed, but it peaks at -1 dBFS already, limited: louder would only flatten
    // it further.
    {"sndCrash", false, 9.5, 19},
    {"sndCrashImpact", false, 8, 16},
    {"sndSnowSlideSkier", true, -5, 2},
    // Heard when a deer is near (80 px; farther, it falls as 80 / distance), well under
    // the music: 30 dB under it, as first made, it was lost on a phone.
    {"sndDeerStep", false, -16, -8},
    {"YetiFire", false, -3, 4},
    {"snd_amb_wind", false, -12, -5},
    {"sndVictory", false, 5.5, 14},  // 6 as designed; held at -1 dBFS
    {"sndDefeat", false, 6, 14},
    {"sndDie", false, 8, 16},
};

std::string family_of(const std::string& name) {
    std::string f = name;
    while (!f.empty() && f.back() >= '0' && f.back() <= '9') f.pop_back();
    return f;
}

// The gain= of each sound in the list.
const std::map<std::string, double>& listed_gains() {
    static const std::map<std::string, double> gains = [] {
        std::map<std::string, double> out;
        std::ifstream f(SNOW_SOUNDS_LIST);
        std::string line;
        while (std::getline(f, line)) {
            std::istringstream in(line);
            std::string name, word;
            if (!(in >> name) || name[0] == '#') continue;
            while (in >> word)
                if (word.rfind("gain=", 0) == 0) out[name] = std::stod(word.substr(5));
        }
        return out;
    }();
    return gains;
}

const played_level* level_of(const std::string& name) {
    for (const played_level& l : levels)
        if (family_of(name) == l.family) return &l;
    return nullptr;
}

constexpr std::size_t frame_samples = 735;  // one game frame at 44.1 kHz
constexpr std::size_t window = 4410;        // 100 ms

// One output channel of a sound as the game plays it, at its gain.
struct heard {
    std::vector<std::vector<double>> channel;  // one or two
    bool loop = false;
};

std::map<std::string, heard>& cache() {
    static std::map<std::string, heard> sounds;
    return sounds;
}

const heard& sound(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    sound_check::wav_file w;
    std::string error;
    heard h;
    if (sound_check::read_wav(std::string(SNOW_SOUNDS_DIR) + "/" + name + ".wav", w, error)) {
        const played_level* l = level_of(name);
        const auto listed = listed_gains().find(name);
        EXPECT_NE(listed, listed_gains().end()) << name << " has no gain= in the list";
        const double gain = listed != listed_gains().end() ? listed->second : 1;
        h.loop = name == "snd_music_level" || name == "snd_amb_wind";
        for (std::vector<double> c : w.channel) {
            if (l && l->every_frame) {
                // Two seconds of a copy started every frame; keep the steady second.
                std::vector<double> sum(2 * 44100 + c.size(), 0.0);
                for (std::size_t s = 0; s < 2 * 44100; s += frame_samples)
                    for (std::size_t i = 0; i < c.size(); ++i) sum[s + i] += c[i];
                c.assign(sum.begin() + 44100, sum.begin() + 2 * 44100);
            }
            for (double& v : c) v *= gain;
            h.channel.push_back(c);
        }
    } else {
        ADD_FAILURE() << name << ": " << error;
    }
    return cache()[name] = h;
}

double loudest_window_rms(const std::vector<double>& x) {
    if (x.size() <= window) return sound_check::rms_of(x, 0, x.size());
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window) sum -= x[i - window] * x[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / window);
}

// Level as played, over the louder channel.
double level_db(const std::string& name) {
    const heard& h = sound(name);
    double level = 0;
    for (const auto& c : h.channel)
        level = std::max(level, h.loop || level_of(name)->every_frame
                                    ? sound_check::rms_of(c, 0, c.size())
                                    : loudest_window_rms(c));
    return to_db(level);
}

// What a listener hears above 1 kHz, where the board's hiss lives: a second-order
// high-pass, so that bass and drums do not count as masking the carves.
std::vector<double> above_1khz(const std::vector<double>& x) {
    const double w = 2 * 3.14159265358979323846 * 1000 / 44100,
                 alpha = std::sin(w) / std::sqrt(2.0);
    const double cw = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, b2 = b0;
    const double a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
    }
    return y;
}

std::vector<std::string> names_in(const char* family, int takes) {
    if (takes == 0) return {family};
    std::vector<std::string> out;
    for (int i = 1; i <= takes; ++i) out.push_back(family + std::to_string(i));
    return out;
}

TEST(MixLevels, EverySoundPlaysAtItsLevel) {
    const std::pair<const char*, int> families[] = {
        {"sndButtonClick", 0}, {"sndCoin", 0},        {"sndReward", 0},         {"sndRevive", 0},
        {"sndGameOver", 0},    {"sndWheelTick", 4},   {"sndSnowSlide", 0},      {"sndCarve", 5},
        {"sndCrash", 0},       {"sndCrashImpact", 0}, {"sndSnowSlideSkier", 0}, {"sndDeerStep", 5},
        {"YetiFire", 0},       {"snd_amb_wind", 0},   {"snd_music_level", 0},   {"sndVictory", 0},
        {"sndDefeat", 0},      {"sndDie", 0},
    };
    for (const auto& [family, takes] : families) {
        for (const std::string& name : names_in(family, takes)) {
            const played_level* l = level_of(name);
            ASSERT_NE(l, nullptr) << name;
            const double db =
                level_db(name) - (name == "snd_music_level" ? 0 : level_db("snd_music_level"));
            EXPECT_GE(db, l->min_db) << name << " is too quiet as played";
            EXPECT_LE(db, l->max_db) << name << " is too loud as played";
        }
    }
}

TEST(MixLevels, TheMusicSitsUnderTheEffectsAndTheCarvesAreHeardOverIt) {
    const double music = level_db("snd_music_level");
    // Every effect the game plays near full gain stands above the music; the deer's
    // steps at 0.015 and the fire are meant to be in the background.
    for (const played_level& l : levels) {
        const std::string f = l.family;
        if (f == "snd_music_level" || f == "snd_amb_wind" || f == "sndDeerStep" ||
            f == "YetiFire" || f == "sndVictory" || f == "sndDefeat" || l.every_frame)
            continue;
        const std::string name = f == "sndWheelTick" ? "sndWheelTick1"
                                 : f == "sndCarve"   ? "sndCarve1"
                                                     : f;
        EXPECT_GE(level_db(name), music + 2) << name << " is lost under the music";
    }
    // The board's sounds, where they live: above 1 kHz.
    double music_high = 0;
    for (const auto& c : sound("snd_music_level").channel)
        music_high = std::max(music_high, sound_check::rms_of(above_1khz(c), 0, c.size()));
    for (const std::string& name : names_in("sndCarve", 5)) {
        EXPECT_GE(level_db(name), music + 2) << name;
        const double carve = loudest_window_rms(above_1khz(sound(name).channel[0]));
        EXPECT_GE(to_db(carve), to_db(music_high) + 8) << name << " is masked by the music";
    }
    const auto& slide = sound("sndSnowSlide").channel[0];
    EXPECT_GE(to_db(sound_check::rms_of(above_1khz(slide), 0, slide.size())), to_db(music_high) + 3)
        << "the slide is masked by the music";
    EXPECT_LE(level_db("snd_amb_wind"), music - 5) << "the wind drowns the music";
    // The jingles take the music's place, a little louder than it.
    for (const char* jingle : {"sndVictory", "sndDefeat"})
        EXPECT_GE(level_db(jingle), music + 3) << jingle;
}

// A moment of the game: sounds started together (offset in seconds), on top of the loops
// wherever they happen to be, and how far the output limiter may turn the whole mix down
// for it (dB): play itself never moves it; the loudest moments duck the music briefly
// under their sounds, which is how they read over it.
struct moment {
    const char* what;
    std::vector<std::pair<const char*, double>> sounds;
    double most_duck_db;
    bool music = true;
};

// The busiest moments, summed sample by sample over the music and the wind at every beat
// of the loop, through the limiter that ends the mixer: nothing passes -1 dBFS, and no
// moment is squashed more than it is allowed.
TEST(MixLevels, TheBusiestMomentsDoNotClip) {
    const moment moments[] = {
        {"a crash while sliding past the yeti with a coin",
         {{"sndSnowSlide", 0},
          {"YetiFire", 0},
          {"sndCoin", 0},
          {"sndCrash", 0.02},
          {"sndCrashImpact", 0.02},
          {"sndGameOver", 0.02}},
         14},
        {"a turn beside two skiers and a swaying tree",
         {{"sndSnowSlideSkier", 0},
          {"sndSnowSlideSkier", 0.3},
          {"sndCarve3", 0},
          {"sndCarve1", 0.05},
          {"sndCoin", 0.1}},
         7},
        // The carves stand 8 dB over the music's highs: on its loudest beats the sum
        // passes -1 dBFS, and the whole mix gives way by a few dB for a tenth of a second.
        {"a carve and a slide", {{"sndCarve2", 0}, {"sndSnowSlide", 0.1}}, 4},
        {"a deer crossing close by", {{"sndDeerStep1", 0}, {"sndDeerStep3", 0.25}}, 1},
        {"a revive paid with a doubled reward",
         {{"sndRevive", 0}, {"sndReward", 0.2}, {"sndButtonClick", 0}},
         8},
        {"the wheel", {{"sndCoin", 0}, {"sndWheelTick1", 0.1}, {"sndReward", 0.3}}, 8},
        {"a lost game", {{"sndDefeat", 0}, {"sndDie", 0}}, 8, false},
    };
    const heard& music = sound("snd_music_level");
    const heard& wind = sound("snd_amb_wind");
    ASSERT_FALSE(music.channel.empty());
    ASSERT_FALSE(wind.channel.empty());
    const std::size_t length = 3 * 44100;
    const std::size_t beat = 44100 * 60 / 125;
    const double ceiling = rt::output_limiter::default_ceiling;
    for (const moment& m : moments) {
        std::vector<std::vector<double>> out(2, std::vector<double>(length, 0.0));
        for (const auto& [name, at] : m.sounds) {
            const heard& h = sound(name);
            const auto start = static_cast<std::size_t>(at * 44100);
            for (std::size_t c = 0; c < 2; ++c) {
                const auto& x = h.channel[std::min(c, h.channel.size() - 1)];
                for (std::size_t i = 0; i < x.size() && start + i < length; ++i)
                    out[c][start + i] += x[i];
            }
        }
        // Against the loops at every beat of the music: the hits land on a drum beat.
        const std::size_t n = music.channel[0].size();
        double loudest = 0, lowest_gain = 1;
        for (std::size_t offset = 0; offset < n; offset += beat) {
            std::vector<double> mixed(2 * length);
            for (std::size_t c = 0; c < 2; ++c) {
                const auto& mu = music.channel[std::min(c, music.channel.size() - 1)];
                const auto& wi = wind.channel[0];
                for (std::size_t i = 0; i < length; ++i)
                    mixed[2 * i + c] = out[c][i] + (m.music ? mu[(offset + i) % n] : 0.0) +
                                       wi[(offset + i) % wi.size()];
            }
            rt::output_limiter limiter;
            for (std::size_t i = 0; i < length; i += 512) {
                limiter.process(mixed.data() + 2 * i,
                                static_cast<int>(std::min<std::size_t>(512, length - i)));
                lowest_gain = std::min(lowest_gain, limiter.gain());
            }
            for (double v : mixed) loudest = std::max(loudest, std::fabs(v));
        }
        EXPECT_LE(loudest, ceiling + 1e-9) << m.what << " passes -1 dBFS";
        EXPECT_GE(to_db(lowest_gain), -m.most_duck_db) << m.what << " is squashed";
        std::printf("%-50s limiter down by %.1f dB at most\n", m.what, -to_db(lowest_gain));
    }
}

// The loops on their own all but never move the limiter: the music keeps its own
// dynamics. A peak of the wind on a peak of the music may touch it, by a fraction of a dB.
TEST(MixLevels, TheMusicAndTheWindPassTheLimiterAllButUntouched) {
    const heard& music = sound("snd_music_level");
    const heard& wind = sound("snd_amb_wind");
    ASSERT_FALSE(music.channel.empty());
    ASSERT_FALSE(wind.channel.empty());
    const auto& mu = music.channel[0];
    const auto& wi = wind.channel[0];
    // Every 100 ms of the wind against the whole music.
    double loudest = 0;
    for (std::size_t shift = 0; shift < wi.size(); shift += 4410)
        for (std::size_t i = 0; i < mu.size(); ++i)
            loudest = std::max(loudest, std::fabs(mu[i] + wi[(i + shift) % wi.size()]));
    EXPECT_LE(to_db(loudest / rt::output_limiter::default_ceiling), 0.5)
        << "the loops alone reach " << to_db(loudest) << " dBFS";
}

}  // namespace
