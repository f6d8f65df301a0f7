/*
 * Looks up one sound figure by name and gives it as a double. Names under "started." are counted
 * from the voice manager's records; the others split at the first dot into a loop and a property,
 * read through the voice handle kept in the globals. When the answer is false, out is left
 * untouched.
 */
#include "app/sim/audio_targets.hpp"

#include "game/globals.hpp"

namespace sim {

bool is_audio_target(const std::string& target) {
    return target.rfind("audio.", 0) == 0;
}

bool audio_value(snow::game& g, const std::string& name, double& out) {
    const rt::voice_manager& voices = g.voices();
    if (name.rfind("started.", 0) == 0) {
        const rt::sound_id sound = voices.sounds().find(name.substr(8));
        // A misspelt sound fails here, while a known one that has not started counts 0.
        if (sound == rt::sound_id::none) return false;
        const std::string& sound_name = voices.sounds().name(sound);
        long n = 0;
        for (const rt::sound_record& r : voices.records()) n += r.name == sound_name;
        return out = static_cast<double>(n), true;
    }
    const auto dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string loop = name.substr(0, dot), what = name.substr(dot + 1);
    int handle = 0;
    if (loop == "music")
        handle = g.globals().music;
    else if (loop == "ambience")
        handle = g.globals().ambience;
    else
        return false;
    const auto v = static_cast<rt::voice_id>(handle);
    if (what == "gain") return out = voices.gain(v), true;
    if (what == "target") return out = voices.target_gain(v), true;
    if (what == "playing") return out = voices.voice_playing(v), true;
    return false;
}

}  // namespace sim
