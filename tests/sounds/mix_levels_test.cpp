// The sounds as the game plays them: each file times the gain the game starts it at, and
// for the slides that the game restarts nearly every frame, the steady hiss that the
// overlapping copies make. Checks each sound's level, that the music sits under the
// effects while the board's carves are heard over it, that the wind stays under the
// music, and that the busiest moments of the game, mixed sample by sample, do not clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sounds/wav_check.hpp"

namespace {

using sound_check::to_db;

// Each sound's level as played, at the gain the sound list gives it (the gain the game
// starts it at): for a one-shot the RMS of its loudest 100 ms, for a loop the RMS of the
// whole loop, for a slide the RMS of the steady overlap. Numbered takes share a row.
struct played_level {
    const char* family;
    bool every_frame;  // restarted each frame while it sounds: heard as the overlap
    double min_db, max_db;
};

const played_level levels[] = {
    {"sndButtonClick", false, -26, -18},   {"sndCoin", false, -25, -17},
    {"sndReward", false, -22, -14},        {"sndRevive", false, -22, -14},
    {"sndGameOver", false, -23, -15},      {"sndWheelTick", false, -28, -20},
    {"sndSnowSlide", true, -34, -28},      {"sndCarve", false, -31, -24},
    {"sndCrash", false, -19, -11},         {"sndCrashImpact", false, -22, -14},
    {"sndSnowSlideSkier", true, -35, -28}, {"sndDeerStep", false, -60, -45},
    {"YetiFire", false, -33, -26},         {"snd_amb_wind", false, -42, -35},
    {"snd_music_level", false, -32, -28},  {"sndVictory", false, -24, -16},
    {"sndDefeat", false, -24, -16},        {"sndDie", false, -22, -14},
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
            const double db = level_db(name);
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
// wherever they happen to be.
struct moment {
    const char* what;
    std::vector<std::pair<const char*, double>> sounds;
    bool music = true;
};

TEST(MixLevels, TheBusiestMomentsDoNotClip) {
    const moment moments[] = {
        {"a crash while sliding past the yeti with a coin",
         {{"sndSnowSlide", 0},
          {"YetiFire", 0},
          {"sndCoin", 0},
          {"sndCrash", 0.02},
          {"sndCrashImpact", 0.02},
          {"sndGameOver", 0.02}}},
        {"a turn beside two skiers and a swaying tree",
         {{"sndSnowSlideSkier", 0},
          {"sndSnowSlideSkier", 0.3},
          {"sndCarve3", 0},
          {"sndCarve1", 0.05},
          {"sndCoin", 0.1}}},
        {"a revive paid with a doubled reward",
         {{"sndRevive", 0}, {"sndReward", 0.2}, {"sndButtonClick", 0}}},
        {"the wheel", {{"sndCoin", 0}, {"sndWheelTick1", 0.1}, {"sndReward", 0.3}}},
        {"a lost game", {{"sndDefeat", 0}, {"sndDie", 0}}, false},
    };
    const heard& music = sound("snd_music_level");
    const heard& wind = sound("snd_amb_wind");
    ASSERT_FALSE(music.channel.empty());
    ASSERT_FALSE(wind.channel.empty());
    const std::size_t length = 3 * 44100;
    const std::size_t beat = 44100 * 60 / 125;
    double worst = 0;
    std::string worst_at;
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
        for (std::size_t offset = 0; offset < n; offset += beat) {
            for (std::size_t c = 0; c < 2; ++c) {
                const auto& mu = music.channel[c];
                const auto& wi = wind.channel[0];
                for (std::size_t i = 0; i < length; i += 1) {
                    const double v = out[c][i] + (m.music ? mu[(offset + i) % n] : 0.0) +
                                     wi[(offset + i) % wi.size()];
                    if (std::fabs(v) > worst) {
                        worst = std::fabs(v);
                        worst_at = m.what;
                    }
                }
            }
        }
    }
    EXPECT_LT(to_db(worst), -1.0) << "clips in " << worst_at;
}

}  // namespace
