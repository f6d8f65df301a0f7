// The mixer's output: levels at known gains, ramps to the sample, loops, one-shots,
// master gain, the limit on a loud sum, tails of finished voices, and use from two threads.
#include "runtime/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/audio/voice_manager.hpp"
#include "wav_fixture.hpp"

namespace {

using namespace audio_test;
using rt::voice_id;

std::vector<float> mix(rt::mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);  // junk to be overwritten
    m.mix(out.data(), frames);
    return out;
}

float peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::abs(x));
    return p;
}

class mixing : public testing::Test {
  protected:
    mixing() {
        tone = table.add("tone", [] {
            rt::sound_data d;
            d.samples = sine(4410, 441, 0.5);  // 44 whole cycles
            return d;
        }());
        left_only = table.add("left", [] {
            rt::sound_data d = dc(1000, 8192, 2);
            for (size_t i = 1; i < d.samples.size(); i += 2) d.samples[i] = 0;
            return d;
        }());
        half = table.add("half", dc(100, 16384));  // exactly 0.5
    }
    rt::sound_table table;
    rt::sound_id tone, left_only, half;
    rt::voice_manager vm{table};
};

TEST_F(mixing, a_known_tone_comes_out_at_its_gain) {
    const struct { double gain, master; } cases[] = {{1, 1}, {0.5, 1}, {0.5, 0.5}, {0.12, 0.8}};
    const std::vector<std::int16_t>& s = table.data(tone).samples;
    for (const auto& c : cases) {
        const voice_id v = vm.play(tone, 100, false);
        vm.set_gain(v, c.gain, 0);
        vm.set_master_gain(c.master);
        const std::vector<float> out = mix(vm.output_mixer(), 4410);
        const double g = c.gain * c.master;
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_NEAR(out[2 * i], s[i] / 32768.0 * g, 1e-6) << "gain " << g << " sample " << i;
            ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "mono goes to both sides";
        }
        EXPECT_NEAR(peak(out), 0.5 * g, 1e-3);
        vm.stop(v);
    }
}

TEST_F(mixing, stereo_keeps_its_sides) {
    vm.play(left_only, 100, false);
    const std::vector<float> out = mix(vm.output_mixer(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[2 * i], 0.25f);
        EXPECT_EQ(out[2 * i + 1], 0.0f);
    }
}

TEST_F(mixing, master_gain_zero_is_silence) {
    for (int i = 0; i < 8; ++i) vm.play(i % 2 ? tone : half, 100, true);
    vm.set_master_gain(0);
    const std::vector<float> out = mix(vm.output_mixer(), 2000);
    for (float x : out) ASSERT_EQ(x, 0.0f);
    vm.set_master_gain(1);
    EXPECT_GT(peak(mix(vm.output_mixer(), 100)), 0.5f) << "and sound again after";
}

TEST_F(mixing, a_ramp_lands_on_the_exact_sample) {
    const voice_id v = vm.play(half, 100, true);
    vm.set_gain(v, 0, 1);  // 1 ms = 44 samples
    const std::vector<float> out = mix(vm.output_mixer(), 100);
    for (int i = 0; i < 44; ++i) EXPECT_NEAR(out[2 * i], 0.5 * (1 - i / 44.0), 1e-6) << i;
    for (int i = 44; i < 100; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;

    vm.set_gain(v, 1, 500);  // back up over 22050 samples, as the music switch does
    const std::vector<float> up = mix(vm.output_mixer(), 22100);
    EXPECT_FLOAT_EQ(up[2 * 11025], 0.25f);
    EXPECT_EQ(up[2 * 22050], 0.5f);
    EXPECT_EQ(up[2 * 22099], 0.5f);
}

TEST_F(mixing, loops_wrap_and_one_shots_end) {
    rt::mixer& m = vm.output_mixer();
    const voice_id loop = vm.play(tone, 100, true);
    std::vector<float> out = mix(m, 3 * 4410 + 17);
    for (size_t i = 4410; i < out.size() / 2; ++i) ASSERT_EQ(out[2 * i], out[2 * (i % 4410)]) << i;
    vm.stop(loop);
    EXPECT_EQ(peak(mix(m, 100)), 0.0f) << "a stopped voice is silent at once";

    vm.play(half, 100, false);  // 100 samples
    out = mix(m, 150);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], 0.5f);
    for (int i = 100; i < 150; ++i) ASSERT_EQ(out[2 * i], 0.0f);
    EXPECT_EQ(m.sounding(), 0);
}

// A copy laid over another starts part-way in: the device hears the file from there, and
// on game time it ends that much sooner. A start beyond the end is clamped to the last
// sample; a loop always starts at its beginning.
TEST_F(mixing, a_one_shot_started_part_way_plays_from_there_and_ends_sooner) {
    const std::vector<std::int16_t>& s = table.data(tone).samples;
    const long n = static_cast<long>(s.size());  // 4410 samples, 6 frames
    const struct {
        long from, heard_from;
        bool loop;
    } cases[] = {{735, 735, false},
                 {3000, 3000, false},
                 {99999, n - 1, false},
                 {-5, 0, false},
                 {735, 0, true}};
    for (const auto& c : cases) {
        rt::voice_manager voices(table);  // no tail of the last case
        const voice_id v = voices.play(tone, 100, c.loop, c.from);
        const std::vector<float> out = mix(voices.output_mixer(), 20);
        for (long i = 0; i < 20 && c.heard_from + i < n; ++i)
            ASSERT_FLOAT_EQ(out[2 * i], s[c.heard_from + i] / 32768.0f) << "from " << c.from;
        if (!c.loop) {
            const long frames_left =
                (n - c.heard_from + rt::samples_per_frame - 1) / rt::samples_per_frame;
            for (long f = 0; f < frames_left; ++f) {
                EXPECT_TRUE(voices.voice_playing(v)) << "from " << c.from << " frame " << f;
                voices.advance_frame();
            }
            EXPECT_FALSE(voices.voice_playing(v)) << "from " << c.from;
        }
    }
}

// Three voices at 0.5 sum to 1.5: the output limiter turns them down to -1 dBFS at once
// rather than clipping them at full scale.
TEST_F(mixing, a_loud_sum_is_held_under_the_ceiling) {
    for (int i = 0; i < 3; ++i) vm.play(half, 100, true);
    const std::vector<float> out = mix(vm.output_mixer(), 50);
    for (float x : out) {
        ASSERT_LE(x, static_cast<float>(rt::output_limiter::default_ceiling));
        ASSERT_GT(x, 0.89f);
    }
}

TEST_F(mixing, a_device_behind_the_game_still_hears_a_finished_one_shot) {
    // The game's frames can run ahead of the device's buffer: the one-shot's length has
    // passed on game time, but its samples have not been heard yet.
    rt::sound_table t;
    const rt::sound_id s = t.add("s", dc(2 * rt::samples_per_frame, 16384));
    rt::voice_manager v(t);
    v.play(s, 100, false);
    v.advance_frame();
    v.advance_frame();
    EXPECT_FALSE(v.is_playing(s));
    const std::vector<float> out = mix(v.output_mixer(), 2 * rt::samples_per_frame + 10);
    for (long i = 0; i < 2 * rt::samples_per_frame; ++i) ASSERT_EQ(out[2 * i], 0.5f) << i;
    EXPECT_EQ(out[2 * (2 * rt::samples_per_frame)], 0.0f);
}

TEST_F(mixing, finished_tails_never_crowd_out_new_voices) {
    // Headless nothing mixes, so released tails pile up; a new voice must still sound.
    for (int i = 0; i < 500; ++i) {
        vm.play(half, 100, false);  // 100 samples: over within the frame
        vm.advance_frame();
    }
    EXPECT_EQ(vm.voices_playing(), 0);
    EXPECT_EQ(vm.output_mixer().sounding(), rt::mixer::slots);
    vm.play(tone, 100, true);
    const std::vector<float> out = mix(vm.output_mixer(), 8 * 4410);
    // The tails are 100 samples long; after them only the tone is left, at its level
    // once the output limiter has let go of the 64 tails' sum (half a second).
    const std::vector<std::int16_t>& s = table.data(tone).samples;
    for (size_t i = 6 * 4410; i < 8 * 4410; ++i)
        ASSERT_NEAR(out[2 * i], s[i % 4410] / 32768.0, 0.005) << i;  // within 1 % of 0.5
    EXPECT_EQ(vm.output_mixer().sounding(), 1);
}

TEST_F(mixing, the_game_thread_and_the_device_thread_can_run_together) {
    rt::mixer& m = vm.output_mixer();
    std::atomic<bool> done{false};
    std::thread device([&] {
        // Like a device: a buffer, then a pause (a spinning loop would starve the game
        // thread of the lock and prove nothing more).
        std::vector<float> buf(2 * 256);
        while (!done.load()) {
            m.mix(buf.data(), 256);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    std::vector<voice_id> live;
    for (int i = 0; i < 5000; ++i) {
        const voice_id v = vm.play(i % 3 ? half : tone, 100, i % 5 == 0);
        vm.set_gain(v, (i % 7) / 7.0, i % 11);
        live.push_back(v);
        if (i % 4 == 0) vm.stop(live[static_cast<size_t>(i) / 2]);
        if (i % 9 == 0) vm.stop_all(tone);
        if (i % 2 == 0) vm.advance_frame();
    }
    vm.stop_everything();
    const long long before = m.frames_mixed();
    while (m.frames_mixed() < before + 1024) std::this_thread::yield();
    done = true;
    device.join();
    EXPECT_EQ(peak(mix(m, 256)), 0.0f);
}

}  // namespace

// Sounds loaded for later: a voice started before its sound is decoded is silent but runs on
// game time; once decoded it sounds from where the game has it, at the gain it has then,
// looping or not. A sound ended on game time before its samples came never sounds.
TEST(mixing_later, a_voice_joins_the_mix_where_it_stands_once_its_sound_is_decoded) {
    const std::string dir = scratch_dir("mix-later");
    const long n = 20 * rt::samples_per_frame;
    std::vector<std::int16_t> ramp(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) ramp[static_cast<size_t>(i)] = static_cast<std::int16_t>(i);
    write_file(dir + "/sndRamp.wav", wav(ramp));
    write_file(dir + "/sndShort.wav", wav(std::vector<std::int16_t>(100, 8000)));
    const struct {
        bool loop;
        int frames_before;  // game frames played while the sound waits
        double gain;
        long expect_from;  // the sample the mix starts at once decoded; -1: silent
    } cases[] = {
        {false, 0, 1, 0},
        {false, 3, 0.5, 3 * rt::samples_per_frame},
        {true, 25, 1, 5 * rt::samples_per_frame},  // looped round once
        {false, 25, 1, -1},                        // over before it was heard
    };
    for (const auto& c : cases) {
        rt::sound_table table;
        rt::debug_log log;
        table.load(dir, {"sndShort", "sndRamp"}, log, rt::sound_loading::later);
        rt::voice_manager vm{table};
        const rt::sound_id s = table.find("sndRamp");
        ASSERT_FALSE(table.ready(s));
        const voice_id v = vm.play(s, 100, c.loop);
        vm.set_gain(v, c.gain, 0);
        for (int f = 0; f < c.frames_before; ++f) vm.advance_frame();
        EXPECT_EQ(peak(mix(vm.output_mixer(), 64)), 0.0f) << "heard before it was decoded";
        ASSERT_TRUE(table.decode_next(log));  // the shorter sound first
        EXPECT_FALSE(table.ready(s));
        ASSERT_TRUE(table.decode_next(log));
        ASSERT_TRUE(table.ready(s));
        vm.advance_frame();
        const std::vector<float> out = mix(vm.output_mixer(), 8);
        for (int i = 0; i < 8; ++i) {
            const double want = c.expect_from < 0 ? 0 : (c.expect_from + i) / 32768.0 * c.gain;
            ASSERT_NEAR(out[2 * static_cast<size_t>(i)], want, 1e-6)
                << "loop " << c.loop << ", " << c.frames_before << " frames, sample " << i;
        }
        EXPECT_TRUE(log.lines().empty());
    }
}
