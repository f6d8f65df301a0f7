/*
 * Runs a skier along a diagonal with a spray borrowed from a shared pool. Placement picks the side
 * and takes the spray; the end step moves the skier, slows it, plays the slide and feeds the
 * spray; clean-up gives the spray back. While paused or after the run it neither moves nor emits.
 */
#include "game/slope/objSkier.hpp"

#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/game_context.hpp"
#include "game/slope/skier_spray.hpp"
#include "game/slope/slope_roster.hpp"
#include "game/util/motion.hpp"

namespace snow {

rt::sprite_id objSkier::placed_sprite() const {
    return assets().sprSkierRight;
}

void objSkier::on_placed() {
    const game_assets& a = assets();
    image_xscale = image_yscale = 1;
    hsp = 5;
    vsp = 3;
    rt::random_generator& rng = ctx().slope_random(w());
    if (rng.irandom(1) == 0) {
        hsp = -5;
        sprite_index = a.sprSkierLeft;
        x = w().view.x + w().view.w + 100 + static_cast<double>(rng.irandom(200));
    }
    if (w().place_meeting(*this, x, y, objSkier::type())) {
        destroy();
        return;
    }
    // Borrowed only after the overlap test, so a skier turned away there takes none and spray_
    // stays null.
    spray_ = &ctx().sprays.acquire(w());
}

void objSkier::on_clean_up() {
    if (spray_) ctx().sprays.release(*spray_);
    spray_ = nullptr;
}

// A quarter of its descent for a shadowed obstacle on the 300 pixels ahead, another
// quarter for a shadowless one.
void objSkier::slow_for_obstacles_ahead() {
    const double d = point_direction(0, 0, hsp, vsp);
    const double dx = lengthdir_x(look_ahead, d), dy = lengthdir_y(look_ahead, d);
    auto ahead = [&](slope_roster::group family) {
        return ctx().roster.on_line(w(), family, x, y, x + dx, y + dy, this) != nullptr;
    };
    // With vsp at 3 each family takes back 0.75, so the descent is 2.25 with one ahead and 1.5
    // with both; it slows but never turns uphill.
    if (ahead(slope_roster::obstacle)) y -= vsp * slow_down;
    if (ahead(slope_roster::obstacle_no_shadow)) y -= vsp * slow_down;
}

void objSkier::on_end_step() {
    const Globals& g = global();
    if (g.game_over || g.pause) {
        image_speed = 0;
        return;
    }
    image_speed = 1;
    x += hsp;
    y += vsp;
    slow_for_obstacles_ahead();
    scr_play_slide(*this, ctx().sounds.sndSnowSlideSkier, 0.3);
    if (x > w().room_width() + gone_beyond) {
        destroy();
        return;
    }
    if (spray_) spray_->emit(x, y - spray_above, depth + 1);
}

}  // namespace snow
