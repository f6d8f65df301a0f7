/*
 * Runs the snow particles as a world system, registered for exactly as long as the object lives.
 * The world must therefore outlive it. fill_room and emit_one share one emitter, so each sets its
 * region before its burst.
 */
#include "game/control/snowfall.hpp"

namespace snow {

namespace {

rt::gfx::particle_type flake_type() {
    rt::gfx::particle_type t;
    t.shape = rt::gfx::particle_shape::snow;
    t.size_min = 0.1;
    t.size_max = 0.15;
    t.one_color(rt::gfx::c_white).alphas(0, 1, 0);
    t.speed_min = 1;
    t.speed_max = 5;
    t.dir_min = 260;  // downward, give or take 10 degrees
    t.dir_max = 280;
    t.dir_wiggle = 1;
    t.orient_min = 70;
    t.orient_max = 110;
    t.blend = rt::gfx::blend_mode::normal;
    t.life_min = 60;
    // The capacity in the header counts on this: one flake a frame for 400 frames.
    t.life_max = 400;
    return t;
}

}  // namespace

snowfall::snowfall(rt::world& w) : world_(w) {
    system_.depth = depth;
    flake_ = system_.add_type(flake_type());
    world_.add_system(this);
}

snowfall::~snowfall() {
    world_.remove_system(this);
}

void snowfall::fill_room() {
    emitter_.region(0, world_.room_width(), 0, world_.room_height(),
                    rt::gfx::emitter_shape::rectangle);
    system_.burst(emitter_, flake_, 1000, world_.cosmetic_random);
}

void snowfall::emit_one() {
    emitter_.region(0, world_.room_width(), 0, 0, rt::gfx::emitter_shape::rectangle);
    // Drawing from cosmetic_random leaves the spawner's random sequence untouched.
    system_.burst(emitter_, flake_, 1, world_.cosmetic_random);
}

}  // namespace snow
