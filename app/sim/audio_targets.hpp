// What a script may read of the sound, as `audio.` targets of `expect`: the music's and
// the ambience's voices (audio.music.gain, .target, .playing; the same for
// audio.ambience), and how many times a sound has started so far (audio.started.NAME).
#pragma once

#include <string>

#include "game/game.hpp"

namespace sim {

bool is_audio_target(const std::string& target);
// NAME after "audio.": false when no such value exists.
bool audio_value(snow::game& g, const std::string& name, double& out);

}  // namespace sim
