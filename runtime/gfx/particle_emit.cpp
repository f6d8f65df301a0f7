// Emitting particles: where they appear and what each one draws at birth.
#include <algorithm>
#include <cmath>

#include "runtime/gfx/particle_trig.hpp"
#include "runtime/gfx/particles.hpp"

namespace rt::gfx {
void particle_emitter::region(double xmin, double xmax, double ymin, double ymax, emitter_shape s) {
    shape = s;
    x1 = xmin;
    x2 = xmax;
    y1 = ymin;
    y2 = ymax;
}

void particle_emitter::line(double ax, double ay, double bx, double by) {
    shape = emitter_shape::line;
    x1 = ax;
    y1 = ay;
    x2 = bx;
    y2 = by;
}

void particle_system::create(int type, double px, double py, int count, rt::random_generator& rng) {
    if (type < 0 || type >= type_count()) return;
    const birth_rules rules = birth_rules_of(type);
    for (int i = 0; i < count; ++i) emit_one(type, rules, px, py, rng);
}

void particle_system::burst(const particle_emitter& e, int type, int count,
                            rt::random_generator& rng) {
    if (type < 0 || type >= type_count()) return;
    const birth_rules rules = birth_rules_of(type);
    for (int i = 0; i < count; ++i) {
        // Two draws for the place whatever the shape, uniform over the region.
        const double a = rng.next_unit(), b = rng.next_unit();
        double px = 0, py = 0;
        switch (e.shape) {
            case emitter_shape::rectangle:
                px = e.x1 + a * (e.x2 - e.x1);
                py = e.y1 + b * (e.y2 - e.y1);
                break;
            case emitter_shape::ellipse: {
                const double r = std::sqrt(a);
                const sine_cosine t = sincos_degrees(360 * b);
                px = (e.x1 + e.x2) / 2 + (e.x2 - e.x1) / 2 * r * t.cosine;
                py = (e.y1 + e.y2) / 2 + (e.y2 - e.y1) / 2 * r * t.sine;
                break;
            }
            case emitter_shape::line:
                px = e.x1 + a * (e.x2 - e.x1);
                py = e.y1 + a * (e.y2 - e.y1);
                break;
        }
        emit_one(type, rules, px, py, rng);
    }
}

// Inline: every birth widens the box.
inline void particle_system::widen_extent(const particle& p) {
    particle_extent& e = extent_;
    // From a finite place at a finite speed and direction, a straight flight never meets
    // inf - inf, which the box could not hold. (A sum of huge finite values may overflow
    // too: that only leaves the box unused.)
    if (!std::isfinite(p.x + p.y + p.speed + p.direction)) e.tame = false;
    e.x0 = std::min(e.x0, p.x), e.x1 = std::max(e.x1, p.x);
    e.y0 = std::min(e.y0, p.y), e.y1 = std::max(e.y1, p.y);
    e.size = std::max(e.size, p.size);
    e.speed = std::max(e.speed, p.speed);
}

void particle_system::emit_one(int type, birth_rules r, double px, double py,
                               rt::random_generator& rng) {
    const particle_type& t = types_[static_cast<size_t>(type)];
    // Always seven draws, in this order, so the stream does not depend on the settings.
    const double u_life = rng.next_unit();
    const double u_size = rng.next_unit();
    const double u_speed = rng.next_unit();
    const double u_dir = rng.next_unit();
    const double u_orient = rng.next_unit();
    const double u_phase = rng.next_unit();
    const double u_frame = rng.next_unit();
    if (count() >= capacity_) {
        ++dropped_;
        return;
    }
    if (static_cast<int>(particles_.size()) >= capacity_) close_up();  // never beyond the reserve
    if (count() == 0) extent_ = {};                                    // the box of a new lot
    // Made in place: the reserve never grows, and a copy of a particle is not cheap.
    particle& p = particles_.emplace_back();
    p.type = static_cast<std::uint8_t>(type);
    p.x = px;
    p.y = py;
    const int lo = std::min(t.life_min, t.life_max), hi = std::max(t.life_min, t.life_max);
    p.life = std::max(1, lo + std::min(static_cast<int>(u_life * (hi - lo + 1)), hi - lo));
    if (p.life <= table_lives) p.opacity_row = static_cast<std::int16_t>(p.life * (p.life - 1) / 2);
    p.size = std::max(t.size_min + u_size * (t.size_max - t.size_min), 0.0);
    p.speed = std::max(t.speed_min + u_speed * (t.speed_max - t.speed_min), 0.0);
    p.direction = t.dir_min + u_dir * (t.dir_max - t.dir_min);
    p.orientation = t.orient_min + u_orient * (t.orient_max - t.orient_min);
    p.phase = u_phase;
    p.frame = t.sprite_random
                  ? std::min(static_cast<int>(u_frame * t.sprite_frames), t.sprite_frames - 1)
                  : 0;
    prepare_birth(p, t, r);
    widen_extent(p);
}

}  // namespace rt::gfx
