// The game's sound routines under the volume settings of "music.ini": the distance rule,
// silence for a 0 setting, music and wind running on across rooms, the slide sounds.
#include <gtest/gtest.h>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "runtime/store/ini_file.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

// Something on the slope that makes a sound.
class objNoise : public snow::GameObject {
    // It has no events of its own: the sound routines need it only as the source, whose place sets
    // the distance to the rider.
    RT_OBJECT(objNoise, snow::GameObject)
};

// The settings take effect when a game is launched on this directory, so a caller writes them
// first and restarts after. A failed ASSERT leaves only this function, not the test that called
// it.
void write_volumes(const std::string& dir, double master, double sfx, double music) {
    namespace keys = snow::save_keys;
    rt::ini_file f;
    f.write_real(keys::section, keys::master_volume.name, master);
    f.write_real(keys::section, keys::sfx_volume.name, sfx);
    f.write_real(keys::section, keys::music_volume.name, music);
    ASSERT_TRUE(f.save(dir + "/" + std::string(keys::music_file)));
}

// Taking the records also empties them, so each call returns only what was started since the last
// one.
std::vector<rt::sound_record> started(test::running_game& run) {
    run.frame();  // a frame's sounds are recorded once its gains are final
    return run.g->voices().take_records();
}

struct sound_rules : ::testing::Test {
    test::running_game run;
    const snow::game_sounds& snd() { return run.g->context().sounds; }
    void SetUp() override { run.g->voices().set_recording(true); }
};

TEST_F(sound_rules, effects_fade_with_distance_from_the_rider) {
    run.enter("rm_mountain");
    // Drops the sounds of the launch and the room start, which are not under test.
    run.g->voices().take_records();
    const snow::objPlayer& rider = *run.w().first<snow::objPlayer>();
    struct row {
        double dx;
        double gain;
    };
    // Full gain up to 80 away, then 80 divided by the distance: 160 gives 0.5 and 320 gives 0.25.
    for (const row r : {row{0, 1}, row{80, 1}, row{160, 0.5}, row{320, 0.25}}) {
        auto& source = run.w().create<objNoise>(rider.x + r.dx, rider.y);
        snow::scr_play_sfx(source, snd().sndReward, 1);
        // Gone before the frame that records the sound, so the gain must not need the source any
        // longer.
        source.destroy();
        const auto recs = started(run);
        ASSERT_FALSE(recs.empty());
        // The run may start sounds of its own, so only the last record is looked at, and its name
        // is checked as well.
        EXPECT_NEAR(recs.back().gain, r.gain, 1e-12) << "at " << r.dx;
        EXPECT_EQ(recs.back().name, "sndReward");
    }
}

TEST_F(sound_rules, without_a_rider_every_effect_is_at_full_gain) {
    auto& source = run.w().create<objNoise>(5000, 5000);
    run.g->voices().take_records();
    // Thousands of pixels from the origin, yet the gain stays the 0.5 asked for, as there is no
    // rider to measure from.
    snow::scr_play_sfx(source, snd().sndCoin, 0.5);
    const auto recs = started(run);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_DOUBLE_EQ(recs[0].gain, 0.5);
}

TEST_F(sound_rules, zero_settings_silence_what_they_govern) {
    struct row {
        double master, sfx, music;
        bool effect, music_plays, wind;
    };
    // The master setting silences all three, the effects setting also governs the wind, and the
    // music setting governs the music alone.
    const row rows[] = {
        {1, 1, 1, true, true, true},
        {1, 0, 1, false, true, false},  // effects off: no wind either
        {1, 1, 0, true, false, true},
        {0, 1, 1, false, false, false},
    };
    for (const row& r : rows) {
        write_volumes(run.data.path(), r.master, r.sfx, r.music);
        run.restart();  // the launch starts the loops under the saved settings
        // Set again after the restart, as the fixture did it only for the first launch.
        run.g->voices().set_recording(true);
        auto& source = run.w().create<objNoise>(0, 0);
        snow::scr_play_sfx(source, snd().sndCrash, 1);
        // Adds nothing to the count, so a row with effects on expects one crash and not two.
        snow::scr_play_sfx(source, snd().sndCrash, 0);  // a per-call volume of 0
        run.frame();
        const rt::voice_manager& v = run.g->voices();
        EXPECT_EQ(v.is_playing(snd().snd_music_level), r.music_plays)
            << r.master << r.sfx << r.music;
        EXPECT_EQ(v.is_playing(snd().snd_amb_wind), r.wind) << r.master << r.sfx << r.music;
        int crashes = 0;
        for (const auto& rec : v.records()) crashes += rec.name == "sndCrash";
        EXPECT_EQ(crashes, r.effect ? 1 : 0) << r.master << r.sfx << r.music;
    }
}

TEST_F(sound_rules, music_and_wind_run_on_across_rooms) {
    run.frame();
    // Handles of the running voices, 0 meaning none. A loop started anew would get another handle,
    // so equal numbers after the room changes mean the same voice ran on.
    const int music = run.g->globals().music;
    const int wind = run.g->globals().ambience;
    ASSERT_NE(music, 0);
    ASSERT_NE(wind, 0);
    run.enter("rm_mountain");
    run.frame(3);
    run.enter("rm_menu");
    EXPECT_EQ(run.g->globals().music, music);
    EXPECT_EQ(run.g->globals().ambience, wind);
    // The number alone could be that of a stopped voice, so the voice itself is asked too.
    EXPECT_TRUE(run.g->voices().voice_playing(static_cast<rt::voice_id>(music)));
}

TEST_F(sound_rules, a_new_music_replaces_the_old_and_a_silenced_one_keeps_its_stopped_handle) {
    auto& self = run.w().create<objNoise>(0, 0);
    const int level = run.g->globals().music;
    // Stops the level music and leaves the handle of its own jingle in the globals.
    snow::scr_sound_victory(self);
    EXPECT_FALSE(run.g->voices().voice_playing(static_cast<rt::voice_id>(level)));
    const int jingle = run.g->globals().music;
    EXPECT_NE(jingle, level);
    run.g->context().volumes.write_music(0);
    // With the music at 0 this still stops the jingle but starts nothing, so the global goes on
    // naming a voice that no longer plays.
    snow::scr_play_music(self, snd().snd_music_level, true);
    EXPECT_EQ(run.g->globals().music, jingle);
    EXPECT_FALSE(run.g->voices().voice_playing(static_cast<rt::voice_id>(jingle)));
}

TEST_F(sound_rules, holding_piles_up_slide_sounds_and_releasing_stops_them_all) {
    run.enter("rm_mountain");
    // Both the speed and its target are cleared; with the target left, the rider would pick up
    // speed again.
    run.w().first<snow::objPlayer>()->target_hsp = 0;  // stay on the slope
    run.w().first<snow::objPlayer>()->hsp = 0;
    run.w().input.queue({rt::input_event::kind::touch_down, 0, 200, 30});  // holds, no turn
    run.frame(20);
    const rt::voice_manager& v = run.g->voices();
    int slides = 0;
    // Reads the records without emptying them, so all 20 held frames are counted together.
    for (const auto& rec : v.records()) slides += rec.name == "sndSnowSlide";
    EXPECT_GT(slides, 10);  // nearly one more every held frame
    EXPECT_TRUE(v.is_playing(snd().sndSnowSlide));
    run.w().input.queue({rt::input_event::kind::touch_up, 0});
    // One frame is enough for the release to be handled and every piled-up copy to stop, since
    // is_playing asks for any voice of that sound.
    run.frame();
    EXPECT_FALSE(v.is_playing(snd().sndSnowSlide));
}

}  // namespace
