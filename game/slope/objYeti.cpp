/*
 * Keeps a fire sound going for a yeti that stands still. Placement starts a voice even if the fire
 * is already playing; each begin step starts one only when none plays, then sets the gain anew
 * from the volumes and the distance.
 */
#include "game/slope/objYeti.hpp"

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/game_context.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

namespace {
constexpr double at_once_ms = 1;
}

rt::sprite_id objYeti::placed_sprite() const {
    return assets().sprYeti;
}

void objYeti::on_placed() {
    image_xscale = image_yscale = 1;
    soundvolume = 1;
    tend_fire(true);
}

void objYeti::on_begin_step() {
    depth = -y;
    tend_fire(false);
}

void objYeti::tend_fire(bool start_anyway) {
    volume_settings& s = ctx().volumes;
    const double master = s.master(), sfx = s.sfx();
    rt::voice_manager* voices = w().audio;
    // With either volume at zero fire_gain keeps its last value; a later begin step picks the fire
    // up again once both are back.
    if (master == 0 || sfx == 0 || !voices) return;
    const rt::sound_id fire = ctx().sounds.YetiFire;
    if (start_anyway || !voices->is_playing(fire)) {
        const rt::voice_id v = voices->play(fire, sound_priority, false);
        sndfire = static_cast<int>(static_cast<std::uint64_t>(v));
    }
    fire_gain = master * sfx * soundvolume * distance_factor(*this, x, y);
    voices->set_gain(static_cast<rt::voice_id>(sndfire), fire_gain, at_once_ms);
}

}  // namespace snow
