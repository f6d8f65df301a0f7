// Tests of the sound tool: recipe errors point at their line, scores expand into the
// right notes at the right times, rendering is repeatable, loops come out seamless, and
// the checks the asset tests rely on do catch the faults they are for.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/sounds/wav_check.hpp"
#include "tools/sfx/master.hpp"
#include "tools/sfx/notes.hpp"
#include "tools/sfx/parse.hpp"
#include "tools/sfx/render.hpp"
#include "tools/sfx/synth.hpp"

namespace {

std::vector<sfx::sound_recipe> parse_ok(const std::string& text) {
    std::vector<sfx::sound_recipe> out;
    std::string error;
    EXPECT_TRUE(sfx::parse_recipes(text, "t.sfx", out, error)) << error;
    return out;
}

std::vector<double> render_ok(const sfx::sound_recipe& s, bool loop) {
    std::vector<double> out;
    std::string error;
    EXPECT_TRUE(sfx::render_sound(s, loop, out, error)) << error;
    return out;
}

TEST(RecipeParser, ErrorsNameTheFileLineAndFault) {
    struct bad {
        const char* text;
        const char* message;  // expected in the error, with its "t.sfx:LINE:" prefix
    };
    const bad cases[] = {
        {"sound a\n  layer wave=sine relase=0.1\n", "t.sfx:2: unknown voice key 'relase'"},
        {"layer wave=sine\n", "t.sfx:1: 'layer' before the first sound"},
        {"sound a\n  layer wave=saww\n", "t.sfx:2: unknown wave 'saww'"},
        {"sound a\n  layer freq=440>\n", "t.sfx:2: freq needs a value"},
        {"sound a\n  leng 2\n", "t.sfx:2: unknown keyword 'leng'"},
        {"sound a\n  lufs 3\n", "t.sfx:2: lufs is from -60 to below 0"},
        {"sound a\n  limit 0\n", "t.sfx:2: limit is from -20 to -0.1 dBTP"},
        // A layer that would start before the sound does.
        {"sound a\n  layer wave=sine at=-0.5\n", "t.sfx:2: times must not be negative"},
        {"sound a\n pattern p bars=1\n  notes i C4:20\n end\n", "t.sfx:3: notes run past"},
        {"sound a\n pattern p bars=1\n  notes i H4:2\n end\n", "t.sfx:3: unknown note 'H4'"},
        {"sound a\n pattern p bars=1\n  grid d x..\n end\n", "t.sfx:3: a grid needs 1, 2, 4"},
        {"sound a\n pattern p bars=1\n  chords k rhythm=x... Hm\n end\n",
         "t.sfx:3: unknown chord 'Hm'"},
        {"sound a\n pattern p bars=1\n  notes i C4:1\n", "pattern without end"},
        {"sound a\n instrument i\n  voice wave=sine\n play q at=1\n",
         "t.sfx:4: play names unknown pattern 'q'"},
        {"sound a\n pattern p bars=1\n  grid drum x...\n end\n play p at=1\n",
         "t.sfx:5: pattern 'p' uses unknown instrument 'drum'"},
        {"sound a\n pattern p bars=1\n  notes i C4:1\n end\n play p transpose=0,5 times=3\n",
         "t.sfx:5: give one transpose, or one per repeat"},
        // A continued line reports the line it starts on.
        {"sound a\n pattern p bars=1\n  notes i C4:1 \\\n   C4:1 X\n end\n", "t.sfx:3: note 'X'"},
    };
    for (const bad& c : cases) {
        std::vector<sfx::sound_recipe> out;
        std::string error;
        EXPECT_FALSE(sfx::parse_recipes(c.text, "t.sfx", out, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "for:\n"
                                                            << c.text << "got: " << error;
    }
}

TEST(RecipeParser, ChordsAreVoicedCloseToTheirOctave) {
    struct chord_case {
        const char* name;
        std::vector<int> notes;
    };
    const chord_case cases[] = {
        {"C", {60, 64, 67}},  {"G", {55, 59, 62}},       {"Am", {57, 60, 64}},
        {"F", {65, 69, 72}},  {"Dm7", {62, 65, 69, 72}}, {"Bb", {58, 62, 65}},
        {"F#", {66, 70, 73}}, {"Esus4", {64, 69, 71}},
    };
    for (const chord_case& c : cases) {
        std::vector<int> notes;
        ASSERT_TRUE(sfx::parse_chord(c.name, 4, notes)) << c.name;
        EXPECT_EQ(notes, c.notes) << c.name;
    }
    std::vector<int> notes;
    EXPECT_FALSE(sfx::parse_chord("Cmaj9", 4, notes));
    EXPECT_EQ(sfx::parse_note("A4"), 69);
    EXPECT_EQ(sfx::parse_note("C-1"), 0);
    // Accidentals that cross the octave's edge keep the note next to its letter.
    EXPECT_EQ(sfx::parse_note("Cb4"), 59);
    EXPECT_EQ(sfx::parse_note("B#4"), 72);
    EXPECT_EQ(sfx::parse_note("Bb4"), 70);
    EXPECT_NEAR(sfx::midi_to_hz(69), 440.0, 1e-9);
}

TEST(ScoreExpansion, NotesGridsAndChordsLandOnTheirSteps) {
    // At 120 bpm a step (sixteenth) is 0.125 s and a bar 2 s.
    const auto sounds = parse_ok(
        "sound s\n"
        "  tempo 120\n"
        "  transpose 1\n"
        "  instrument lead\n"
        "    voice wave=sine gain=0.5\n"
        "  instrument drum\n"
        "    voice wave=noise dur=0.05\n"
        "  instrument keys\n"
        "    voice wave=tri\n"
        "  pattern p bars=1\n"
        "    notes lead A4:2 r:1 C5+E5:1@0.5\n"
        "    grid drum x-.X\n"
        "    chords keys rhythm=..5. G\n"
        "  end\n"
        "  play p at=2 transpose=0,12\n");
    ASSERT_EQ(sounds.size(), 1u);
    const std::vector<sfx::voice_params> v = sfx::expand_voices(sounds[0]);
    struct expect {
        double at, dur, midi, gain;
    };
    // Two repeats (bars 2 and 3), each: A4, C5, E5, two drum hits, the fifth of G.
    // The drum keeps its own length and its noise ignores pitch (-1).
    const expect table[] = {
        {2.0, 0.25, 70, 0.5}, {2.375, 0.125, 73, 0.25}, {2.375, 0.125, 77, 0.25},
        {2.0, 0.05, -1, 0.8}, {3.5, 0.05, -1, 1.0},     {3.0, 0.5, 63, 0.8},
        {4.0, 0.25, 82, 0.5}, {4.375, 0.125, 85, 0.25}, {4.375, 0.125, 89, 0.25},
        {4.0, 0.05, -1, 0.8}, {5.5, 0.05, -1, 1.0},     {5.0, 0.5, 75, 0.8},
    };
    ASSERT_EQ(v.size(), std::size(table));
    for (std::size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(v[i].at, table[i].at, 1e-9);
        EXPECT_NEAR(v[i].dur, table[i].dur, 1e-9);
        if (table[i].midi >= 0) {
            EXPECT_NEAR(v[i].freq.from, sfx::midi_to_hz(table[i].midi), 1e-6);
        }
        EXPECT_NEAR(v[i].gain, table[i].gain, 1e-9);
    }
}

TEST(Render, IsRepeatableAndNoiseDependsOnTheSoundsName) {
    const std::string recipe =
        "sound a\n  layer wave=noise bp=2000 dur=0.1 attack=0.01 release=0.05\n"
        "sound b\n  layer wave=noise bp=2000 dur=0.1 attack=0.01 release=0.05\n";
    const auto first = parse_ok(recipe);
    const auto again = parse_ok(recipe);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(render_ok(first[0], false), render_ok(again[0], false));
    EXPECT_NE(render_ok(first[0], false), render_ok(first[1], false));
}

TEST(Render, OneShotPeaksAtItsLevelAndFadesToSilence) {
    const auto s = parse_ok(
        "sound a\n  peak -6\n  reverb mix=0.3\n"
        "  layer wave=saw freq=220 dur=0.2 attack=0.001 release=0.001\n");
    const std::vector<double> x = render_ok(s[0], false);
    EXPECT_NEAR(sound_check::to_db(sound_check::peak_of(x)), -6.0, 0.01);
    EXPECT_GT(x.size(), static_cast<std::size_t>(0.4 * sfx::sample_rate)) << "reverb tail cut";
    EXPECT_EQ(x.back(), 0.0);
    EXPECT_LT(std::fabs(sound_check::mean_of(x)), 1e-3);
}

TEST(Render, LoopIsExactlyItsLengthAndJoinsWhereVoicesAndReverbCrossTheEnd) {
    // The tone starts late and rings past the end; the reverb carries it further. Both
    // must continue over the start for the join to be clean.
    const auto s = parse_ok(
        "sound a\n  length 2\n  reverb mix=0.4 room=0.8\n"
        "  layer wave=saw freq=330 lp=2000 at=1.5 dur=0.8 attack=0.05 release=0.3\n"
        "  layer wave=pink lp=800 dur=2 attack=0.5 release=0.5\n");
    const std::vector<double> x = render_ok(s[0], true);
    EXPECT_EQ(x.size(), 88200u);
    EXPECT_LT(sound_check::seam_score(x), 6.0);
    EXPECT_GT(sound_check::seam_dip_db(x), -18.0);

    std::vector<double> out;
    std::string error;
    const auto no_length = parse_ok("sound a\n  layer wave=sine\n");
    EXPECT_FALSE(sfx::render_sound(no_length[0], true, out, error));
    EXPECT_NE(error.find("needs length or bars"), std::string::npos) << error;
}

// The meter reads as BS.1770 says: a 997 Hz sine at full scale in one channel is -3.01
// LUFS, silence is gated out, and two channels add their power.
TEST(Mastering, LoudnessReadsAsTheStandardsReferenceTone) {
    auto tone = [](double amplitude, int channels, double seconds, double silent_seconds) {
        std::vector<double> x;
        const auto n = static_cast<std::size_t>(seconds * sfx::sample_rate);
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                x.push_back(amplitude * std::sin(2 * 3.14159265358979 * 997 *
                                                 static_cast<double>(i) / sfx::sample_rate));
        x.resize(x.size() + static_cast<std::size_t>(silent_seconds * sfx::sample_rate) *
                                static_cast<std::size_t>(channels),
                 0.0);
        return x;
    };
    const struct {
        double amplitude;
        int channels;
        double silent_seconds;
        double lufs;
    } cases[] = {
        {1.0, 1, 0, -3.01},
        {0.1, 1, 0, -23.01},
        {0.1, 1, 10, -23.1},  // not -26: the silence after it is gated out
        {0.1, 2, 0, -20.0},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(sfx::integrated_loudness(tone(k.amplitude, k.channels, 5, k.silent_seconds),
                                             k.channels),
                    k.lufs, 0.06)
            << k.amplitude << " in " << k.channels << " channels";
}

// A sine at a quarter of the rate, sampled 45 degrees off its crests: every sample is at
// 0.707, the wave itself reaches 1.
TEST(Mastering, TruePeakFindsTheCrestBetweenSamples) {
    std::vector<double> x(4400);  // whole cycles, so that it loops
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(3.14159265358979 / 2 * static_cast<double>(i) + 3.14159265358979 / 4);
    EXPECT_NEAR(sound_check::peak_of(x), 0.7071, 0.001);
    EXPECT_NEAR(sfx::true_peak(x, 1, true), 1.0, 0.01);
}

// The level statements that master a sound: its loudness set, its peaks held under the
// limit, and what is far under the limit left as it was.
TEST(Mastering, LufsAndLimitSetTheLoudnessAndHoldTheTruePeak) {
    const char* voices =
        "  layer wave=pink lp=4000 dur=3 attack=0.01 release=0.01 db=-12\n"
        "  layer wave=square freq=80 lp=3000 at=1 dur=0.05 attack=0.001 release=0.02\n";
    const struct {
        const char* levels;
        double lufs;  // 0: not set
        double true_peak_db;
    } cases[] = {
        {"  lufs -14\n  limit -1.5\n", -14, -1.5},
        {"  lufs -30\n", -30, 0},
        {"  peak 6\n  limit -1\n", 0, -1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.levels);
        const auto s = parse_ok(std::string("sound a\n  length 3\n") + k.levels + voices);
        const std::vector<double> x = render_ok(s[0], true);
        const double lufs = sfx::integrated_loudness(x, 1);
        if (k.lufs != 0) {
            EXPECT_NEAR(lufs, k.lufs, 0.1);
        }
        const double tp = sound_check::to_db(sfx::true_peak(x, 1, true));
        if (k.true_peak_db != 0) {
            EXPECT_LE(tp, k.true_peak_db + 0.05);
            EXPECT_GT(tp, k.true_peak_db - 0.5) << "limited more than it needed";
        }
    }
    // Far from the hit, the limiter has let go: the noise bed keeps its level.
    const auto limited =
        parse_ok(std::string("sound a\n  length 3\n  peak 6\n  limit -1\n") + voices);
    const auto plain = parse_ok(std::string("sound a\n  length 3\n  peak 6\n") + voices);
    const std::vector<double> a = render_ok(limited[0], true), b = render_ok(plain[0], true);
    const auto from = static_cast<std::size_t>(2.2 * sfx::sample_rate),
               to = static_cast<std::size_t>(2.9 * sfx::sample_rate);
    EXPECT_NEAR(sound_check::to_db(sound_check::rms_of(a, from, to)),
                sound_check::to_db(sound_check::rms_of(b, from, to)), 0.2);
}

// The measures the asset tests use, shown to fail on the faults they look for.
TEST(SoundChecks, SeamScoreFlagsAStepAndPassesAWholeNumberOfCycles) {
    auto sine_loop = [](double cycles, std::size_t n) {
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i)
            x[i] = 0.5 * std::sin(2 * 3.14159265358979323846 * cycles * i / n);
        return x;
    };
    EXPECT_LT(sound_check::seam_score(sine_loop(440, 44100)), 6.0);
    EXPECT_GT(sound_check::seam_score(sine_loop(440.5, 44100)), 20.0) << "the slope flips";
    EXPECT_GT(sound_check::seam_score(sine_loop(440.25, 44100)), 20.0) << "the value steps";
    EXPECT_GT(sound_check::seam_score(sine_loop(440.02, 44100)), 6.0) << "a small step";

    // A loop whose ends fade out and in joins sample for sample but dips.
    std::vector<double> faded = sine_loop(440, 44100);
    for (std::size_t i = 0; i < 4410; ++i) {
        const double g = static_cast<double>(i) / 4410;
        faded[i] *= g;
        faded[faded.size() - 1 - i] *= g;
    }
    EXPECT_LT(sound_check::seam_dip_db(faded), -18.0);
    EXPECT_GT(sound_check::seam_dip_db(sine_loop(440, 44100)), -1.0);
}

TEST(SoundChecks, TakesThatDifferOnlyInNoiseSeedCountAsAlike) {
    const auto s = parse_ok(
        "sound a\n  layer wave=noise bp=2000 q=0.9 dur=0.12 attack=0.03 release=0.15\n"
        "sound b\n  layer wave=noise bp=2000 q=0.9 dur=0.12 attack=0.03 release=0.15\n"
        "sound c\n  layer wave=noise bp=3600>1300 q=1.2 dur=0.1 attack=0.015 release=0.2\n");
    const int rate = static_cast<int>(sfx::sample_rate);
    const auto a = sound_check::features_of(render_ok(s[0], false), rate);
    const auto b = sound_check::features_of(render_ok(s[1], false), rate);
    const auto c = sound_check::features_of(render_ok(s[2], false), rate);
    EXPECT_FALSE(sound_check::audibly_different(a, b));
    EXPECT_TRUE(sound_check::audibly_different(a, c));
}

}  // namespace
