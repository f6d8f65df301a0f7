// The SDL output under SDL's own test drivers: "dummy" pulls in real time, "disk"
// writes what it pulls to a file, and a driver that does not exist stands for a
// machine without a sound card.
#include "runtime/audio/sdl_output.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "runtime/audio/voice_manager.hpp"
#include "wav_fixture.hpp"

namespace {

using namespace std::chrono_literals;

// Waits until the mixer has been pulled at least `frames`, or a few seconds pass.
bool wait_for_pull(const rt::mixer& m, long long frames) {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (m.frames_mixed() < frames) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST(sdl_output, the_dummy_driver_pulls_until_closed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::sound_table t;
    rt::voice_manager vm(t);
    rt::debug_log log;
    rt::sdl_output out;
    ASSERT_TRUE(out.open(vm.output_mixer(), log)) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(out.is_open());
    EXPECT_GT(out.buffer_frames(), 0);
    EXPECT_TRUE(wait_for_pull(vm.output_mixer(), 2048));
    out.close();
    EXPECT_FALSE(out.is_open());
    const long long after = vm.output_mixer().frames_mixed();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(vm.output_mixer().frames_mixed(), after) << "nothing pulls after close";
}

TEST(sdl_output, no_device_means_one_log_line_and_a_silent_game) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    rt::sound_table t;
    const rt::sound_id s = t.add("s", audio_test::dc(100, 1000));
    rt::voice_manager vm(t);
    rt::debug_log log;
    rt::sdl_output out;
    EXPECT_FALSE(out.open(vm.output_mixer(), log));
    EXPECT_FALSE(out.is_open());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("audio: no sound device (", 0), 0u) << log.lines()[0];
    // The game goes on: voices run on game time all the same.
    const rt::voice_id v = vm.play(s, 100, false);
    EXPECT_TRUE(vm.voice_playing(v));
    vm.advance_frame();
    EXPECT_FALSE(vm.voice_playing(v));
    out.close();  // harmless when never opened
}

TEST(sdl_output, the_disk_driver_receives_the_mix_as_float_stereo) {
    const std::string file = audio_test::scratch_dir("sdl_disk") + "/out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can write
    rt::sound_table t;
    const rt::sound_id s = t.add("s", audio_test::dc(100, 16384));  // 0.5
    rt::voice_manager vm(t);
    const rt::voice_id v = vm.play(s, 100, true);
    vm.set_gain(v, 0.5, 0);
    rt::debug_log log;
    {
        rt::sdl_output out;
        ASSERT_TRUE(out.open(vm.output_mixer(), log))
            << (log.lines().empty() ? "" : log.lines()[0]);
        ASSERT_TRUE(wait_for_pull(vm.output_mixer(), 8192));
    }  // closes: the file is complete
    // SDL plays silence while a device it has just opened is still paused; the mix follows.
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) samples.push_back(f);
    const auto first_sound =
        std::find_if(samples.begin(), samples.end(), [](float f) { return f != 0.0f; });
    ASSERT_EQ((first_sound - samples.begin()) % 2, 0) << "the silence is whole frames";
    const std::vector<float> got(first_sound, samples.end());
    ASSERT_GE(got.size(), 2u * 4096) << "the file holds at least 4096 frames of the mix";
    for (size_t i = 0; i < 2u * 4096; ++i) ASSERT_EQ(got[i], 0.25f) << i;
}

}  // namespace
