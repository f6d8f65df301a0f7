// Starting the game's sounds under the saved volume settings. Effects are heard softer
// the farther their source is from the rider; the music and the ambience each have one
// handle in the globals and replace what they held. Every sound starts at priority 100.
#pragma once

#include "game/game_object.hpp"

namespace snow {

// Once, at the caller's position: full gain within 80 pixels of the rider (or with no
// rider), then falling as 80 / distance.
void scr_play_sfx(GameObject& self, rt::sound_id sound, double volume = 1);
// Once, at full gain wherever the caller is.
void scr_play_sfx_loud(GameObject& self, rt::sound_id sound);
// Stops the current music and starts this one (when the settings allow).
void scr_play_music(GameObject& self, rt::sound_id sound, bool loop);
// The same for the ambience, under the effects setting.
void scr_play_ambience(GameObject& self, rt::sound_id sound, bool loop);
void scr_sound_victory(GameObject& self);
void scr_sound_defeat(GameObject& self);
// A sliding sound repeated every frame: one starts when none plays, else another with
// probability 30 in 31, so that overlapping slides are normal. Each copy laid over another
// starts at a random point of the sound's first half: copies of one file a frame apart
// would otherwise add up to a 60 Hz buzz.
void scr_play_slide(GameObject& self, rt::sound_id sound, double volume);
// The gain factor for a source at (x, y): min(1, 80 / distance to the rider).
double distance_factor(GameObject& self, double x, double y);

constexpr int sound_priority = 100;

}  // namespace snow
