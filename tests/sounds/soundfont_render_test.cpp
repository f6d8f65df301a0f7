// Scores played through the soundfont synthesiser: the same recipe gives the same samples
// and the same compressed file every time (the build must be reproducible), a one-shot
// comes back at its length with a silent end, and a loop comes back exactly one loop
// long with what rang past its end heard over its start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_folder.hpp"
#include "tools/sfx/parse.hpp"
#include "tools/sfx/soundfont.hpp"
#include "tools/sfx/synth.hpp"
#include "tools/sfx/wav.hpp"

namespace {

namespace fs = std::filesystem;

sfx::outside_tools tools() {
    sfx::outside_tools t;
    t.fluidsynth = SNOW_FLUIDSYNTH;
    t.soundfont = SNOW_SOUNDFONT;
    t.oggenc = SNOW_OGGENC;
    return t;
}

struct rendered {
    std::vector<double> samples;
    std::string error;
};

rendered render(const std::string& text, bool loop, const std::string& work) {
    std::vector<sfx::sound_recipe> recipes;
    rendered r;
    if (!sfx::parse_recipes(text, "t.score", recipes, r.error)) return r;
    sfx::render_soundfont(recipes.at(0), loop, tools(), work, r.samples, r.error);
    return r;
}

std::string bytes_of(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

double peak_of(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double p = 0;
    for (std::size_t i = from; i < to && i < x.size(); ++i) p = std::max(p, std::fabs(x[i]));
    return p;
}

struct soundfont_render : ::testing::Test {
    test_support::temp_folder dir{"snow_soundfont"};
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    std::string at(const char* name) const { return (fs::path(dir.path()) / name).string(); }
};

// A marimba's three notes at 120 beats a minute, cut at 1.5 s.
const char* const one_shot =
    "sound chime\n"
    "  tempo 120\n"
    "  length 1.5\n"
    "  fade 0.2\n"
    "  peak -6\n"
    "  instrument marimba gm=13\n"
    "  pattern p bars=1\n"
    "    notes marimba C5:2 E5:2 G5:4\n"
    "  end\n"
    "  play p\n";

TEST_F(soundfont_render, the_same_score_gives_the_same_samples_and_the_same_ogg) {
    const rendered a = render(one_shot, false, at("a")), b = render(one_shot, false, at("b"));
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    ASSERT_EQ(a.samples.size(), static_cast<std::size_t>(1.5 * sfx::sample_rate));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NEAR(20 * std::log10(peak_of(a.samples, 0, a.samples.size())), -6, 0.01);
    EXPECT_LT(peak_of(a.samples, a.samples.size() - 44, a.samples.size()), 0.01)
        << "the fade leaves a silent end";
    std::string error;
    ASSERT_TRUE(sfx::write_wav(at("a.wav"), a.samples, 44100, error)) << error;
    ASSERT_TRUE(sfx::encode_ogg(tools(), at("a.wav"), at("1.ogg"), 3, error)) << error;
    ASSERT_TRUE(sfx::encode_ogg(tools(), at("a.wav"), at("2.ogg"), 3, error)) << error;
    EXPECT_GT(bytes_of(at("1.ogg")).size(), 0u);
    EXPECT_EQ(bytes_of(at("1.ogg")), bytes_of(at("2.ogg")));
    EXPECT_FALSE(fs::exists(at("1.ogg.tmp")));
}

// A one-bar loop (2 s) whose only note, a string chord, starts on the bar's last beat and
// is held on past the end: a loop hears its tail at the start, a one-shot never would.
TEST_F(soundfont_render, a_loop_is_one_loop_long_with_its_tail_over_its_start) {
    const char* const loop_score =
        "sound bed\n"
        "  tempo 120\n"
        "  bars 1\n"
        "  instrument strings gm=49\n"
        "  pattern p bars=2\n"
        "    notes strings r:12 C4+G4:8\n"
        "  end\n"
        "  play p\n";
    const rendered r = render(loop_score, true, at("loop"));
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.samples.size(), 88200u) << "one bar, mixed to mono";
    const double whole = peak_of(r.samples, 0, r.samples.size());
    EXPECT_GT(whole, 0.1);
    // Before the note's own start, 1.5 s in: its tail from the previous pass.
    EXPECT_GT(peak_of(r.samples, 0, 11025), 0.1 * whole) << "the tail is not wrapped";
    EXPECT_GT(peak_of(r.samples, 66150, 88200), 0.5 * whole);
}

}  // namespace
