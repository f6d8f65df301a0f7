/*
 * Sets up a deer when it is placed, then runs it frame by frame. One random scale decides both its
 * size and its speed, and an even draw the side it starts from. The end step moves it by hsp and
 * then lets each obstacle family nudge it up or down; pause and game over freeze it.
 */
#include "game/slope/objDeer.hpp"

#include <cmath>

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/game_context.hpp"
#include "game/slope/slope_roster.hpp"

namespace snow {

rt::sprite_id objDeer::placed_sprite() const {
    return assets().sprDeer;
}

void objDeer::on_placed() {
    rt::random_generator& rng = ctx().slope_random(w());
    const double s = 0.5 + rng.random(0.5);
    image_xscale = image_yscale = s;
    // Bigger deer run faster: a scale of 0.5 gives ceil(2.5) = 3 pixels a frame, 0.7 gives 4.
    hsp = static_cast<int>(std::ceil(s * 5));
    if (rng.irandom(1) == 0) {
        hsp = -hsp;
        image_xscale = -image_xscale;
        x = w().view.x + w().view.w + 100 + static_cast<double>(rng.irandom(200));
    }
    // Tested only now, since the draws above settle its size and where it starts.
    if (w().place_meeting(*this, x, y, objDeer::type())) {
        destroy();
        return;
    }
    step_timer = 0;
}

// Toward the y of an obstacle on the row ahead when running right, away from it when
// running left; one level with it changes nothing. The first one found serves.
void objDeer::edge_around(slope_roster::group family) {
    const rt::Instance* o = ctx().roster.in_rectangle(w(), family, x, y - look_half_row,
                                                      x + look_ahead, y + look_half_row, this);
    if (!o) return;
    if (o->y > y)
        y += hsp * nudge;
    else if (o->y < y)
        y -= hsp * nudge;
}

void objDeer::on_end_step() {
    const Globals& g = global();
    if (g.game_over || g.pause) {
        image_speed = 0;
        return;
    }
    image_speed = 1;
    x += hsp;
    if (++step_timer >= step_frames) {
        const auto& steps = ctx().sounds.sndDeerStep;
        scr_play_sfx(*this, steps[static_cast<size_t>(w().random.irandom(4))], 0.2);
        step_timer = 0;
    }
    // Each family nudges separately, so two obstacles ahead may add up or cancel out.
    edge_around(slope_roster::obstacle);
    edge_around(slope_roster::obstacle_no_shadow);
    if (x > w().room_width() + gone_beyond) destroy();
}

}  // namespace snow
