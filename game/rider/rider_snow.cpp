#include "game/rider/rider_snow.hpp"

namespace snow {

namespace {

// Both streams are small flakes that fade in and out; they differ in speed, direction,
// orientation and life.
rt::gfx::particle_type flake(double speed_max, double dir_min, double dir_max, double orient_min,
                             double orient_max, int life_max) {
    rt::gfx::particle_type t;
    t.shape = rt::gfx::particle_shape::snow;
    t.size_min = 0;
    t.size_max = 0.05;
    t.xscale = t.yscale = 2;
    t.one_color({247, 255, 254}).alphas(0, 1, 0);
    t.speed_min = 0;
    t.speed_max = speed_max;
    t.dir_min = dir_min;
    t.dir_max = dir_max;
    t.orient_min = orient_min;
    t.orient_max = orient_max;
    t.blend = rt::gfx::blend_mode::normal;
    t.life_min = 6;
    t.life_max = life_max;
    return t;
}

}  // namespace

int spray_multiplier(int fps_real) {
    if (fps_real >= 100) return 5;
    if (fps_real >= 90) return 4;
    if (fps_real >= 80) return 3;
    if (fps_real >= 70) return 2;
    return 1;
}

rider_snow::rider_snow(rt::world& w) : world_(w) {
    // Dust flies up the slope, give or take 10 degrees; spray in any downward direction.
    dust_type_ = dust_.add_type(flake(25, 80, 100, 70, 110, 30));
    spray_type_ = spray_.add_type(flake(5, 180, 360, 0, 360, 60));
    world_.add_system(this);
}

rider_snow::~rider_snow() {
    world_.remove_system(this);
}

int rider_snow::emit_dust(double x, double y) {
    dust_.create(dust_type_, x, y, dust_per_frame, world_.cosmetic_random);
    return dust_per_frame;
}

int rider_snow::emit_spray(double x1, double x2, double y, int count) {
    line_.line(x1, y, x2, y);
    spray_.burst(line_, spray_type_, count, world_.cosmetic_random);
    return count;
}

void rider_snow::system_step() {
    dust_.step();
    spray_.step();
}

void rider_snow::system_draw(rt::gfx::canvas& c) {
    dust_.draw(c);
    spray_.draw(c);
}

}  // namespace snow
