#include "game/rider/obj_shadows.hpp"

#include "game/depths.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/elements.hpp"

namespace snow {

void obj_shadows::on_create() {
    depth = depths::shadows;
    draw_flag = false;
    alarm[alarm_start] = start_delay;
}

void obj_shadows::on_alarm(int k) {
    if (k == alarm_start) draw_flag = true;
}

void obj_shadows::on_draw(rt::gfx::canvas& c) {
    if (!draw_flag) return;
    if (!c.surface_exists(layer_))
        layer_ = c.surface_create(static_cast<int>(w().room_width()),
                                  static_cast<int>(w().room_height()));
    // The layer holds view coordinates: its top-left corner is the view's.
    const double vx = w().view.x, vy = w().view.y;
    casters = 0;
    c.surface_target(layer_);
    c.surface_clear(rt::gfx::c_black, 0);
    paint_rider(c, vx, vy);
    paint_elements(c, vx, vy);
    c.surface_reset_target();
    c.surface_draw(layer_, vx, vy, 1, 1, rt::gfx::c_black, opacity);
    c.surface_free(layer_);
    layer_ = rt::gfx::no_surface;
}

void obj_shadows::paint_rider(rt::gfx::canvas& c, double vx, double vy) {
    w().with<objPlayer>([&](const objPlayer& p) {
        p.draw_layers(c, p.x - vx, p.y - vy - 2, rider_scale, rider_scale, rider_turn, 1, false);
        ++casters;
    });
}

// Each sprite stretched onto a shape that keeps the base line at the element's y, is
// three quarters as tall and leans left at the top by the drawn width times the scale.
// A mirrored element has a negative width, so its lean (width x scale) is still leftward.
void obj_shadows::paint_elements(rt::gfx::canvas& c, double vx, double vy) {
    const rt::sprite_table& sprites = w().sprites();
    w().with<ParElement>([&](const ParElement& e) {
        if (!sprites.valid(e.sprite_index)) return;
        const rt::sprite_def& s = sprites.get(e.sprite_index);
        const double wd = s.width * e.image_xscale;
        const double sx = wd * e.image_xscale;
        const double sy = lean_height * s.height * e.image_yscale;
        const double left = e.x - wd / 2 - vx, right = e.x + wd / 2 - vx, base = e.y - vy;
        c.sprite_corners(e.sprite_index, e.image_index, left - sx, base - sy, right - sx, base - sy,
                         right, base, left, base, 1);
        ++casters;
    });
}

}  // namespace snow
