// The voice manager on game time: lengths in frames, loops, ramps, the voice budget,
// stopping, stale ids and the record of sounds started.
#include "runtime/audio/voice_manager.hpp"

#include <gtest/gtest.h>

#include "wav_fixture.hpp"

namespace {

using namespace audio_test;
using rt::samples_per_frame;
using rt::sound_id;
using rt::voice_id;

// Gives each test its own sound table, log and voice manager with a budget of 32. Time moves only
// through advance_frame, so a test counts frames instead of waiting. The sounds are constant
// levels whose lengths matter more than their content.
class voices : public testing::Test {
  protected:
    // At 735 samples a frame, slide lasts 60 frames and crash 10. The music is 1000 sample frames,
    // under two frames, so a loop of it wraps constantly.
    voices() {
        slide = table.add("sndSnowSlide", dc(60 * samples_per_frame, 1000));
        crash = table.add("sndCrash", dc(10 * samples_per_frame, 1000));
        music = table.add("snd_music_level", dc(1000, 1000, 2));
        broken = table.add("sndBroken", rt::sound_data{});
    }
    // Frames until the voice stops, up to a limit.
    int frames_until_end(voice_id v, int limit = 1000) {
        int n = 0;
        // A voice that does not end makes this return limit, so it shows as a wrong count and not
        // as a hang.
        while (vm.voice_playing(v) && n < limit) {
            vm.advance_frame();
            ++n;
        }
        return n;
    }

    // The table and the log are declared before vm because vm is built from them; members are
    // destroyed in reverse, so both also outlive it.
    rt::sound_table table;
    sound_id slide, crash, music, broken;
    rt::debug_log log;
    rt::voice_manager vm{table, 32, &log};
};

TEST_F(voices, a_one_shot_ends_after_its_length_in_frames) {
    // The expected count is the length divided by 735, rounded up, and at least 1: 736 samples
    // need a second frame for their last sample.
    const struct {
        long samples;
        int frames;
    } cases[] = {
        {1, 1},
        {samples_per_frame - 1, 1},
        {samples_per_frame, 1},
        {samples_per_frame + 1, 2},
        {3 * samples_per_frame, 3},
        {3 * samples_per_frame + 1, 4},
        {0, 1},  // failed to load: gone at the end of the frame it started in
    };
    for (const auto& c : cases) {
        const sound_id s = table.add("len" + std::to_string(c.samples), dc(c.samples, 100));
        const voice_id v = vm.play(s, 100, false);
        ASSERT_NE(v, voice_id::none);
        EXPECT_TRUE(vm.is_playing(s));
        EXPECT_EQ(frames_until_end(v), c.frames) << c.samples << " samples";
        EXPECT_FALSE(vm.is_playing(s));
        EXPECT_EQ(vm.voices_playing(), 0);
    }
}

TEST_F(voices, loops_do_not_end) {
    const voice_id v = vm.play(music, 100, true);
    const voice_id silent = vm.play(broken, 100, true);  // a loop of nothing is still a loop
    // That is 73.5 million samples, so the 1000-frame music wraps 73,500 times; the empty sound
    // has no length to wrap by and must not be taken as finished.
    for (int i = 0; i < 100000; ++i) vm.advance_frame();
    EXPECT_TRUE(vm.voice_playing(v));
    EXPECT_TRUE(vm.voice_playing(silent));
    EXPECT_TRUE(vm.is_playing(music));
}

TEST_F(voices, a_ramp_ends_exactly_on_its_target) {
    // A ramp's length is ms times 44.1, rounded to whole samples, and it is over in the frame that
    // contains its last sample: 100 ms is 4410 samples, exactly 6 frames of 735.
    const struct {
        double from, to, ms;
        int frames;  // whole frames until the ramp is over
    } cases[] = {
        {1.0, 0.3, 100, 6},     // 4410 samples
        {0.0, 1.0, 500, 30},    // the pause switch turning music back on
        {0.7, 0.1, 333.3, 20},  // 14699 samples: 19.999 frames
        {1.0, 0.123, 1, 1},     // "at once": 44 samples, inside one frame
        {0.2, 0.9, 16.68, 2},   // 735.6 samples round to 736: one sample past a frame
    };
    for (const auto& c : cases) {
        const voice_id v = vm.play(slide, 100, true);
        vm.set_gain(v, c.from, 0);
        EXPECT_EQ(vm.gain(v), c.from);
        vm.set_gain(v, c.to, c.ms);
        EXPECT_EQ(vm.gain(v), c.from) << "a ramp starts where the gain stands";
        EXPECT_EQ(vm.target_gain(v), c.to);
        // Stops one frame short of the end; the 16.68 ms case has then done 735 of its 736 samples
        // and must not read as finished.
        for (int f = 1; f < c.frames; ++f) vm.advance_frame();
        if (c.frames > 1) {
            EXPECT_NE(vm.gain(v), c.to) << c.ms << " ms: one frame early";
            EXPECT_GT(std::abs(vm.gain(v) - c.from), 0) << c.ms << " ms";
        }
        vm.advance_frame();
        // Compared exactly: the ramp has to land on the target value itself, with no rounding left
        // over from its steps.
        EXPECT_EQ(vm.gain(v), c.to) << c.ms << " ms";
        for (int f = 0; f < 5; ++f) vm.advance_frame();
        EXPECT_EQ(vm.gain(v), c.to) << c.ms << " ms: stays put";
        vm.stop(v);
    }
}

TEST_F(voices, a_ramp_is_linear_and_a_new_one_starts_where_the_old_one_stood) {
    const voice_id v = vm.play(slide, 100, true);
    vm.set_gain(v, 0, 0);
    vm.set_gain(v, 1, 100);  // 6 frames
    for (int f = 1; f <= 3; ++f) {
        vm.advance_frame();
        EXPECT_DOUBLE_EQ(vm.gain(v), f / 6.0);
    }
    vm.set_gain(v, 0, 50);  // from 0.5 down over 3 frames
    vm.advance_frame();
    // 50 ms is 2205 samples, so one frame takes off a third of 0.5 and leaves about 0.333;
    // starting from the old target of 1 would give 0.667.
    EXPECT_DOUBLE_EQ(vm.gain(v), 0.5 * 2 / 3);
    vm.advance_frame();
    vm.advance_frame();
    EXPECT_EQ(vm.gain(v), 0.0);
}

TEST_F(voices, a_flood_of_one_sound_keeps_the_newest_within_the_budget) {
    // The skiers and the rider start the slide sound nearly every frame.
    std::vector<voice_id> ids;
    for (int i = 0; i < 600; ++i) {
        const voice_id v = vm.play(slide, 100, false);
        ASSERT_NE(v, voice_id::none) << "equal priority is never refused";
        ids.push_back(v);
        ASSERT_LE(vm.voices_playing(), vm.budget());
        ASSERT_TRUE(vm.is_playing(slide));
        if (i % 3 == 0) vm.advance_frame();  // 200 frames: older slides also run out
    }
    EXPECT_EQ(vm.voices_playing(), 32);
    // Plays 568 to 599 must be the survivors. They start within the last ten or so frames, well
    // under the slide's 60, so none has run out by itself, and any other survivor would mean the
    // wrong voice was replaced.
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(vm.voice_playing(ids[i]), i >= ids.size() - 32) << "play " << i;
    EXPECT_EQ(vm.output_mixer().sounding(), 32) << "a dropped voice is silenced, too";
}

TEST_F(voices, when_full_the_lowest_priority_goes_then_the_oldest) {
    // Four voices fill this manager, and no frame is advanced, so a voice can go only by being
    // replaced. It shares the fixture's table, which keeps the sound ids valid.
    rt::voice_manager small(table, 4);
    const voice_id p50 = small.play(slide, 50, false);
    const voice_id p10a = small.play(slide, 10, false);
    const voice_id p10b = small.play(slide, 10, false);
    const voice_id p70 = small.play(slide, 70, false);

    EXPECT_EQ(small.play(crash, 5, false), voice_id::none) << "lower than all: refused";
    EXPECT_EQ(small.voices_playing(), 4);
    EXPECT_FALSE(small.is_playing(crash));

    const voice_id n10 = small.play(crash, 10, false);  // replaces the older of the 10s
    EXPECT_FALSE(small.voice_playing(p10a));
    EXPECT_TRUE(small.voice_playing(p10b));
    const voice_id n100 = small.play(crash, 100, false);  // p10b is now the oldest 10
    EXPECT_FALSE(small.voice_playing(p10b));
    EXPECT_TRUE(small.voice_playing(n10));
    // The voices stand at 50, 70, 100 and 10 here, so n10 goes although p50 and p70 are older:
    // priority is compared before age.
    const voice_id n60 = small.play(crash, 60, false);  // only n10 is below 60
    EXPECT_FALSE(small.voice_playing(n10));
    for (voice_id v : {p50, p70, n100, n60}) EXPECT_TRUE(small.voice_playing(v));
    EXPECT_EQ(small.play(crash, 49, false), voice_id::none);
}

// Candidates are narrowed by lowest priority, then one-shots before loops, then age. The order
// matters: in the fourth case, looking for one-shots first would drop voice 0 instead of the loop
// at 50.
TEST_F(voices, when_full_a_one_shot_goes_before_a_loop_of_its_priority) {
    struct start {
        bool loop;
        int priority;
    };
    const struct {
        const char* what;
        std::vector<start> playing;  // started in this order into a budget of 4
        start next;
        size_t dropped;  // which of them makes room
    } cases[] = {
        {"the oldest one-shot, not the older loops",
         {{true, 100}, {true, 100}, {false, 100}, {false, 100}},
         {false, 100},
         2},
        {"a new loop also takes a one-shot's place",
         {{true, 100}, {false, 100}, {true, 100}, {false, 100}},
         {true, 100},
         1},
        {"only loops: the oldest loop",
         {{true, 100}, {true, 100}, {true, 100}, {true, 100}},
         {false, 100},
         0},
        {"priority first: a lower loop before one-shots",
         {{false, 100}, {true, 50}, {false, 100}, {false, 100}},
         {false, 100},
         1},
        {"only loops at the lowest priority: the oldest of those",
         {{true, 50}, {false, 100}, {true, 50}, {true, 100}},
         {false, 100},
         0},
    };
    for (const auto& c : cases) {
        rt::voice_manager small(table, 4);
        std::vector<voice_id> ids;
        for (const start& p : c.playing)
            ids.push_back(small.play(p.loop ? music : crash, p.priority, p.loop));
        const voice_id added =
            small.play(c.next.loop ? music : crash, c.next.priority, c.next.loop);
        EXPECT_TRUE(small.voice_playing(added)) << c.what;
        // Checking every earlier voice, not just the dropped one, catches a play that frees more
        // than one.
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(small.voice_playing(ids[i]), i != c.dropped) << c.what << ": voice " << i;
    }
}

TEST_F(voices, a_busy_slope_keeps_the_music_and_the_wind) {
    // The room starts its music and wind first; then skiers start slide sounds nearly
    // every frame, far more than the budget holds.
    const sound_id wind = table.add("snd_wind", dc(1000, 1000));
    // Both loops are the oldest voices and have the same priority as the slides, so age alone
    // would make them the first to go; only the preference for dropping one-shots keeps them.
    const voice_id music_voice = vm.play(music, 100, true);
    const voice_id wind_voice = vm.play(wind, 100, true);
    std::vector<voice_id> slides;
    for (int i = 0; i < 300; ++i) {
        slides.push_back(vm.play(slide, 100, false));
        ASSERT_NE(slides.back(), voice_id::none);
        if (i % 2 == 0) vm.advance_frame();
    }
    EXPECT_EQ(vm.voices_playing(), vm.budget()) << "the budget stays full";
    EXPECT_TRUE(vm.voice_playing(music_voice));
    EXPECT_TRUE(vm.voice_playing(wind_voice));
    // The loops hold two of the 32 voices, which leaves 30 for slides: the last 30 of 300, from
    // index 270 on.
    const size_t room = static_cast<size_t>(vm.budget() - 2);
    for (size_t i = 0; i < slides.size(); ++i)
        EXPECT_EQ(vm.voice_playing(slides[i]), i >= slides.size() - room) << "slide " << i;
}

TEST_F(voices, stop_all_stops_every_voice_of_a_sound_and_no_other) {
    std::vector<voice_id> slides, others;
    // Slides are started on both sides of the other sounds, as loops and as one-shots, so stop_all
    // has to look at every voice and cannot end at the first match or the first gap.
    for (int i = 0; i < 5; ++i) slides.push_back(vm.play(slide, 100, true));
    others.push_back(vm.play(crash, 100, false));
    others.push_back(vm.play(music, 100, true));
    for (int i = 0; i < 3; ++i) slides.push_back(vm.play(slide, 100, false));

    vm.stop_all(slide);
    EXPECT_FALSE(vm.is_playing(slide));
    for (voice_id v : slides) EXPECT_FALSE(vm.voice_playing(v));
    for (voice_id v : others) EXPECT_TRUE(vm.voice_playing(v));
    EXPECT_EQ(vm.voices_playing(), 2);
}

TEST_F(voices, a_stale_id_stays_dead_when_its_slot_is_reused) {
    const voice_id old = vm.play(slide, 100, true);
    vm.stop(old);
    // The id must therefore hold more than the slot, or the old id would name the new voice.
    const voice_id fresh = vm.play(slide, 100, true);  // takes the same slot
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(vm.voice_playing(old));
    // Both calls must do nothing: if the slot alone were used, the fresh voice would drop to 0.25
    // and then stop.
    vm.set_gain(old, 0.25, 0);
    vm.stop(old);
    EXPECT_TRUE(vm.voice_playing(fresh));
    EXPECT_EQ(vm.gain(fresh), 1.0);
    EXPECT_EQ(vm.gain(old), 0.0);
}

TEST_F(voices, an_unknown_sound_plays_nothing_and_logs_once) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vm.play(sound_id::none, 100, false), voice_id::none);
    EXPECT_EQ(vm.voices_playing(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(voices, the_record_holds_each_start_with_its_frame_and_final_gain) {
    vm.set_recording(true);
    vm.begin_frame(10);
    const voice_id a = vm.play(crash, 100, false);
    // A 1 ms ramp is 44 samples, so the gain reaches its target inside the frame; the record needs
    // the final 0.5, neither the starting 1.0 nor this 0.8.
    vm.set_gain(a, 0.8, 1);
    vm.set_gain(a, 0.5, 1);  // the last word of the frame counts
    vm.play(slide, 100, false);
    EXPECT_TRUE(vm.records().empty()) << "a frame's gains are not final until it ends";
    vm.advance_frame();
    vm.begin_frame(11);
    vm.set_gain(a, 0.1, 0);  // a later frame's change is not the start gain
    const voice_id r = vm.play(broken, 100, false);
    // A stopped voice reads as gain 0, so its record has to hold the 1.0 it had before the stop.
    vm.stop(r);  // stopped at once: still started
    vm.advance_frame();

    ASSERT_EQ(vm.records().size(), 3u);
    const struct {
        long frame;
        const char* name;
        double gain;
    } expected[] = {{10, "sndCrash", 0.5}, {10, "sndSnowSlide", 1.0}, {11, "sndBroken", 1.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(vm.records()[i].frame, expected[i].frame);
        EXPECT_EQ(vm.records()[i].name, expected[i].name);
        EXPECT_EQ(vm.records()[i].gain, expected[i].gain);
    }
    EXPECT_EQ(vm.take_records().size(), 3u);
    EXPECT_TRUE(vm.records().empty());
}

TEST_F(voices, the_record_is_bounded_and_off_by_default) {
    vm.play(crash, 100, false);
    vm.advance_frame();
    EXPECT_TRUE(vm.records().empty());

    vm.set_recording(true, 5);
    // Twelve starts against a limit of 5: the oldest 7, frames 0 to 6, are dropped, leaving 7 to
    // 11. The start made before recording was on does not count as dropped.
    for (long f = 0; f < 12; ++f) {
        vm.begin_frame(f);
        vm.play(crash, 100, false);
        vm.advance_frame();
    }
    ASSERT_EQ(vm.records().size(), 5u);
    EXPECT_EQ(vm.records().front().frame, 7);
    EXPECT_EQ(vm.records().back().frame, 11);
    EXPECT_EQ(vm.records_dropped(), 7);

    // A game that never ends its frames is bounded too.
    vm.begin_frame(100);
    for (int i = 0; i < 50; ++i) vm.play(crash, 100, false);
    vm.advance_frame();
    EXPECT_EQ(vm.records().size(), 5u);
}

}  // namespace
