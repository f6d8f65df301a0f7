// The pause overlay through a whole game: what the switches leave in music.ini when the
// overlay closes or the room ends, what the next launch plays by them, the gain a loop
// comes back to, and what the dimming and its buttons draw.
#include "game/ui/pause_overlay.hpp"

#include <gtest/gtest.h>

#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/globals.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "runtime/store/ini_file.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using ev = rt::input_event::kind;
using rt::gfx::draw_record;

// Where the buttons sit on a 450 x 800 interface (a 1080 x 1920 display).
struct point {
    double x, y;
};
constexpr point pause_at{410, 40}, resume_at{225, 336}, home_at{69, 640}, music_at{225, 640},
    sfx_at{381, 640};

// Press and release go into separate frames, so a tap takes two frames. Tests that count frames
// have to include them.
void tap(test::running_game& run, point p) {
    run.w().input.queue({ev::touch_down, 0, p.x, p.y});
    run.frame();
    run.w().input.queue({ev::touch_up, 0});
    run.frame();
}

// Into a run, past its fade-in, then paused with the overlay fully up.
void pause_a_run(test::running_game& run) {
    run.enter("rm_mountain");
    run.frame(30);
    tap(run, pause_at);
    run.frame(30);
}

// Writes behind the running game's back, so a restart must follow before the values count. The
// assertion inside requires a helper that returns void.
void write_volumes(const std::string& dir, double master, double sfx, double music) {
    rt::ini_file f;
    f.write_real(keys::section, keys::master_volume.name, master);
    f.write_real(keys::section, keys::sfx_volume.name, sfx);
    f.write_real(keys::section, keys::music_volume.name, music);
    ASSERT_TRUE(f.save(dir + "/" + std::string(keys::music_file)));
}

// Reads the file from disk each time, not the game's own volumes. A missing file or key gives
// false, so an expected false means "not written with this value", whether or not a file is there.
bool file_has(const std::string& dir, std::string_view key, double want) {
    rt::ini_file f;
    if (!f.load(dir + "/" + std::string(keys::music_file))) return false;
    return f.key_exists(keys::section, key) && f.read_real(keys::section, key, -1) == want;
}

// The globals hold the music and ambience voices as plain ints, while the voice manager takes ids.
rt::voice_id voice(int handle) {
    return static_cast<rt::voice_id>(handle);
}

TEST(pause_overlay, the_switches_are_written_when_the_overlay_closes_and_played_by_next_launch) {
    test::running_game run;
    pause_a_run(run);
    tap(run, music_at);
    tap(run, sfx_at);
    const std::string dir = run.data.path();
    // Open, nothing is written yet.
    EXPECT_FALSE(file_has(dir, keys::music_volume.name, 0));
    tap(run, resume_at);
    run.frame(30);
    // The buttons being gone proves that the overlay has closed. The checks on the file mean
    // nothing before that, hence the assertion.
    ASSERT_EQ(run.w().instance_number<snow::pause_overlay_button>(), 0);
    EXPECT_TRUE(file_has(dir, keys::music_volume.name, 0));
    EXPECT_TRUE(file_has(dir, keys::sfx_volume.name, 0));
    EXPECT_FALSE(run.w().input.focus_lost());

    // The next launch starts neither the music nor the wind.
    run.restart("rm_mountain");
    run.frame();
    rt::voice_manager& voices = run.g->voices();
    const snow::game_sounds& snd = run.g->context().sounds;
    EXPECT_FALSE(voices.is_playing(snd.snd_music_level));
    EXPECT_FALSE(voices.is_playing(snd.snd_amb_wind));
    // Music switched on there changes nothing audible until a room starts it.
    run.frame(29);
    tap(run, pause_at);
    run.frame(30);
    // The music button shows frame 0, its look for switched off, so the overlay also starts from
    // the saved value.
    EXPECT_EQ(run.w().first<snow::objPauseMusic>()->image_index, 0);
    tap(run, music_at);
    EXPECT_FALSE(voices.is_playing(snd.snd_music_level));
    tap(run, resume_at);
    run.frame(30);
    EXPECT_TRUE(file_has(dir, keys::music_volume.name, 1));
    // Entering the room again is what starts the loop. The wind stays silent, because only the
    // music was switched back on.
    run.enter("rm_mountain");
    run.frame();
    EXPECT_TRUE(voices.is_playing(snd.snd_music_level));
    EXPECT_DOUBLE_EQ(voices.gain(voice(run.g->globals().music)), 1);
    EXPECT_FALSE(voices.is_playing(snd.snd_amb_wind));
}

TEST(pause_overlay, home_writes_the_switches_as_the_run_room_ends) {
    test::running_game run;
    pause_a_run(run);
    tap(run, sfx_at);
    tap(run, home_at);
    // With the two frames of the tap, 32 have passed and the run's room is still there; 20 more
    // bring the menu.
    run.frame(30);
    const std::string dir = run.data.path();
    EXPECT_FALSE(file_has(dir, keys::sfx_volume.name, 0));  // still in the run, fading out
    run.frame(20);
    ASSERT_EQ(run.w().current_room(), run.g->context().assets.rm_menu);
    EXPECT_TRUE(file_has(dir, keys::sfx_volume.name, 0));
    // The music was never touched, but its value is written along with the other.
    EXPECT_TRUE(file_has(dir, keys::music_volume.name, 1));
    EXPECT_EQ(run.g->context().volumes.sfx(), 0);
}

TEST(pause_overlay, a_loop_switched_back_on_returns_to_the_gain_it_started_with) {
    struct row {
        double master;
    };
    // The master volume of 0.5 is the telling row: a loop that simply came back at 1 would pass
    // the first row and fail here.
    for (const row r : {row{1}, row{0.5}}) {
        SCOPED_TRACE(r.master);
        test::running_game run;
        write_volumes(run.data.path(), r.master, 1, 1);
        run.restart();
        pause_a_run(run);
        rt::voice_manager& voices = run.g->voices();
        const snow::Globals& g = run.g->globals();
        EXPECT_DOUBLE_EQ(voices.gain(voice(g.music)), r.master);
        // The first pair of taps mutes both loops and the second switches them back on. The voices
        // are looked up by the same handles throughout, so it is the running loops that go silent
        // and return, not new ones.
        for (const point p : {music_at, sfx_at}) tap(run, p);
        EXPECT_EQ(voices.gain(voice(g.music)), 0);
        EXPECT_EQ(voices.gain(voice(g.ambience)), 0);
        for (const point p : {music_at, sfx_at}) tap(run, p);
        run.frame(30);
        EXPECT_DOUBLE_EQ(voices.gain(voice(g.music)), r.master);
        EXPECT_DOUBLE_EQ(voices.gain(voice(g.ambience)), r.master);
    }
}

TEST(pause_overlay, the_dimming_covers_the_screen_and_the_buttons_fade_with_it_on_the_interface) {
    test::running_game run("rm_mountain");
    run.frame(30);
    const snow::game_assets& a = run.g->context().assets;
    tap(run, pause_at);  // two frames: the dimming at 0.02
    // The dimming gains 0.01 a frame: the tap's two frames and these eight give 0.1. The buttons
    // fade in four times as fast and stand at 0.4.
    run.frame(8);        // 0.1
    const int overlay[] = {rt::index_of(a.sprPauseHome), rt::index_of(a.sprPausePlay),
                           rt::index_of(a.sprPauseMusic), rt::index_of(a.sprPauseSfx)};
    const draw_record* dim = nullptr;
    int buttons = 0;
    for (const draw_record& r : run.canvas.records) {
        // The dimming is recognised as the black rectangle on the interface.
        if (r.gui && r.what == draw_record::kind::rectangle && r.col == rt::gfx::c_black) dim = &r;
        for (const int id : overlay) {
            if (r.what != draw_record::kind::sprite || r.id != id) continue;
            EXPECT_TRUE(r.gui) << "an overlay button drawn in the world";
            EXPECT_NEAR(r.alpha, 0.4, 1e-9);
            ++buttons;
        }
    }
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->x, 0);
    EXPECT_EQ(dim->y, 0);
    EXPECT_EQ(dim->a, run.w().gui_w);
    EXPECT_EQ(dim->b, run.w().gui_h);
    EXPECT_NEAR(dim->alpha, 0.1, 1e-9);
    // The exact count shows that the loop above did check the buttons, and that none was drawn
    // twice.
    EXPECT_EQ(buttons, 4);

    // Held, a button shows its pressed look whatever the fade.
    run.w().input.queue({ev::touch_down, 0, resume_at.x, resume_at.y});
    run.frame();
    bool pressed_look = false;
    for (const draw_record& r : run.canvas.records)
        if (r.gui && r.id == rt::index_of(a.sprPausePlay)) pressed_look = r.alpha == 0.9;
    EXPECT_TRUE(pressed_look);
}

}  // namespace
