/*
 * Turns a request for a sound into a voice whose gain multiplies the master volume, the group's
 * volume and, for effects not played loud, the caller's volume and the distance factor. Silence in
 * the settings is checked first, so a muted sound takes no voice. Music and ambience also keep
 * their voice as an integer in the globals, which the next call stops before starting another.
 */
#include "game/audio/playback.hpp"

#include <algorithm>
#include <cmath>

#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "game/util/motion.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

namespace {

// Gains are applied with a ramp of 1 ms, that is at once.
constexpr double at_once_ms = 1;

rt::voice_id start(GameObject& self, rt::sound_id sound, bool loop, double gain, long from = 0) {
    rt::voice_manager* voices = self.w().audio;
    if (!voices) return rt::voice_id::none;
    const rt::voice_id v = voices->play(sound, sound_priority, loop, from);
    voices->set_gain(v, gain, at_once_ms);
    return v;
}

void stop_handle(GameObject& self, int handle) {
    if (rt::voice_manager* voices = self.w().audio; voices && handle != 0)
        voices->stop(static_cast<rt::voice_id>(handle));
}

// Narrows the id to int, the type the globals hold; stop_handle casts it back.
int handle_of(rt::voice_id v) {
    return static_cast<int>(static_cast<std::uint64_t>(v));
}

}  // namespace

double distance_factor(GameObject& self, double x, double y) {
    const rt::Instance* rider = self.ctx().rider(self.w());
    // No rider counts as distance 0, which the next line answers with 1 before it could divide by
    // zero. At 160 pixels the factor is 80 / 160 = 0.5; at 40 it is capped at 1.
    const double d = rider ? point_distance(rider->x, rider->y, x, y) : 0;
    return d <= 0 ? 1 : std::min(1.0, 80 / d);
}

namespace {
void play_sfx_from(GameObject& self, rt::sound_id sound, double volume, long from) {
    volume_settings& s = self.ctx().volumes;
    // With master 0.5, effects 0.8, volume 1 and a source 160 pixels from the rider, the gain
    // comes to 0.5 * 0.8 * 0.5 = 0.2.
    const double v = s.sfx() * volume;
    if (v == 0 || s.master() == 0) return;
    start(self, sound, false, s.master() * v * distance_factor(self, self.x, self.y), from);
}
}  // namespace

void scr_play_sfx(GameObject& self, rt::sound_id sound, double volume) {
    play_sfx_from(self, sound, volume, 0);
}

void scr_play_sfx_loud(GameObject& self, rt::sound_id sound) {
    volume_settings& s = self.ctx().volumes;
    if (s.sfx() == 0 || s.master() == 0) return;
    start(self, sound, false, s.master() * s.sfx());
}

void scr_play_music(GameObject& self, rt::sound_id sound, bool loop) {
    volume_settings& s = self.ctx().volumes;
    Globals& g = self.global();
    // Stopped before the volume check, so that a call made with the music muted still silences the
    // old piece.
    stop_handle(self, g.music);
    if (s.music() == 0 || s.master() == 0) return;  // the old, stopped handle stays
    g.music = handle_of(start(self, sound, loop, s.music() * s.master()));
}

void scr_play_ambience(GameObject& self, rt::sound_id sound, bool loop) {
    volume_settings& s = self.ctx().volumes;
    Globals& g = self.global();
    stop_handle(self, g.ambience);
    if (s.sfx() == 0 || s.master() == 0) return;
    g.ambience = handle_of(start(self, sound, loop, s.sfx() * s.master()));
}

void scr_sound_victory(GameObject& self) {
    scr_play_music(self, self.ctx().sounds.sndVictory, false);
}

void scr_sound_defeat(GameObject& self) {
    scr_play_music(self, self.ctx().sounds.sndDefeat, false);
    scr_play_sfx(self, self.ctx().sounds.sndDie, 1);
}

void scr_play_slide(GameObject& self, rt::sound_id sound, double volume) {
    rt::voice_manager* voices = self.w().audio;
    // False without a voice manager, so the branch that reads the sound's length runs only when
    // there is one.
    const bool playing = voices && voices->is_playing(sound);
    if (!playing) {
        scr_play_sfx(self, sound, volume);
    } else if (self.w().random.irandom(30) != 0) {
        // Where the copy starts only changes how it sounds: the cosmetic stream.
        const long half = voices->sounds().length(sound) / 2;
        play_sfx_from(self, sound, volume,
                      static_cast<long>(self.w().cosmetic_random.irandom(half + 1)));
    }
}

}  // namespace snow
