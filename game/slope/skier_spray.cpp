/*
 * Throws bursts of short-lived snow from a point and lends out the systems that hold them.
 * Attaching registers a system with a world; detaching removes it and clears its particles, so
 * each loan starts empty. The pool reuses the first detached spray and builds another only when
 * none is free.
 */
#include "game/slope/skier_spray.hpp"

namespace snow {

namespace {

rt::gfx::particle_type spray_type() {
    rt::gfx::particle_type t;
    t.shape = rt::gfx::particle_shape::snow;
    t.size_min = 0;
    t.size_max = 0.05;
    t.xscale = t.yscale = 2;
    t.one_color({247, 255, 254}).alphas(0, 1, 0);
    t.speed_min = 0;
    t.speed_max = 25;
    t.dir_min = 80;  // upward, behind a skier heading downhill
    t.dir_max = 100;
    t.orient_min = 70;
    t.orient_max = 110;
    t.blend = rt::gfx::blend_mode::normal;
    t.life_min = 6;
    t.life_max = skier_spray::longest_life;
    return t;
}

}  // namespace

skier_spray::skier_spray() {
    type_ = system_.add_type(spray_type());
}

skier_spray::~skier_spray() {
    // The world was handed this object's address, so it must be taken off there before the object
    // goes.
    detach();
}

void skier_spray::attach(rt::world& w) {
    detach();
    world_ = &w;
    world_->add_system(this);
}

void skier_spray::detach() {
    if (!world_) return;
    world_->remove_system(this);
    world_ = nullptr;
    system_.clear();
}

void skier_spray::emit(double px, double py, double depth) {
    if (!world_) return;
    system_.depth = depth;
    emitter_.point(px, py);
    system_.burst(emitter_, type_, per_frame, world_->cosmetic_random);
}

skier_spray& spray_pool::acquire(rt::world& w) {
    for (auto& s : sprays_) {
        if (!s->attached()) {
            s->attach(w);
            return *s;
        }
    }
    // Each spray has its own allocation, so references already lent stay valid when the vector
    // grows.
    sprays_.push_back(std::make_unique<skier_spray>());
    sprays_.back()->attach(w);
    return *sprays_.back();
}

}  // namespace snow
