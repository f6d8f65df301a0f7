/*
 * Answers script reads of the device as numbers and of music.ini as text. The prefix tests pick
 * the target, and the value functions expect the name with that prefix already removed. The ini
 * file is read again on each call, so settings not yet saved do not show.
 */
#include "app/sim/device_targets.hpp"

#include <algorithm>

#include "game/game_context.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/platform/headless/recorded_device_feel.hpp"
#include "runtime/store/ini_file.hpp"

namespace sim {

namespace keys = snow::save_keys;

bool is_device_target(const std::string& target) {
    return target.rfind("device.", 0) == 0;
}

bool device_value(snow::game& g, const std::string& name, double& out) {
    // The cast gives null both for no device and for one of another kind.
    const auto* d = dynamic_cast<const rt::platform::recorded_device_feel*>(g.context().device);
    if (!d) return false;
    const auto& pulses = d->pulses();
    if (name == "vibrations") return out = static_cast<double>(pulses.size()), true;
    if (name == "last_vibration_ms")
        return out = pulses.empty() ? 0 : pulses.back().milliseconds, true;
    if (name == "last_vibration_strength")
        return out = pulses.empty() ? 0 : pulses.back().strength, true;
    if (name == "can_vibrate") return out = d->can_vibrate(), true;
    if (name == "reduced_motion") return out = d->prefers_reduced_motion(), true;
    return false;
}

bool is_music_ini_target(const std::string& target) {
    return target.rfind("music_ini.", 0) == 0;
}

bool music_ini_text(snow::game& g, const std::string& key, std::string& out) {
    std::string spaced = key;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    const keys::key_def* known[] = {&keys::master_volume, &keys::sfx_volume, &keys::music_volume,
                                    &keys::screen_motion, &keys::vibration};
    // Checked before the file is opened, so a mistyped key fails instead of reading as "missing";
    // "music_volume" is compared as "music volume".
    if (std::none_of(std::begin(known), std::end(known),
                     [&](const keys::key_def* k) { return k->name == spaced; }))
        return false;
    // Stays the answer when the file cannot be read or parsed, or lacks the key; a key present
    // with an empty value gives empty text instead.
    out = "missing";
    std::string text, ignored;
    const std::string path = g.context().save.data_dir + "/" + std::string(keys::music_file);
    rt::ini_file f;
    if (!rt::read_text_file(path, text, ignored) || !f.parse(text)) return true;
    if (f.key_exists(keys::section, spaced)) out = f.read_string(keys::section, spaced, "");
    return true;
}

}  // namespace sim
