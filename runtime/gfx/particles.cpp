// Particle motion, ageing and drawing. Emission is in particle_emit.cpp.
#include "runtime/gfx/particles.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/gfx/rounding.hpp"

namespace rt::gfx {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double deg = pi / 180.0;

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

color mix(color a, color b, double t) {
    const auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(round_half_away(lerp(x, y, t)));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// -1..1, the swing of a wiggle at the particle's age.
double swing(const particle& p) {
    return std::sin(2 * pi * (p.phase + static_cast<double>(p.age) / particle_wiggle_period));
}

double life_fraction(const particle& p) {
    return p.life > 0 ? std::clamp(static_cast<double>(p.age) / p.life, 0.0, 1.0) : 1.0;
}

bool has_wiggles(const particle_type& t) {
    return t.speed_wiggle != 0 || t.dir_wiggle != 0 || t.size_wiggle != 0 || t.orient_wiggle != 0;
}

// The orientation the image is drawn at, in degrees.
double drawn_angle(const particle& p, const particle_type& t, double w) {
    double angle = p.orientation + t.orient_wiggle * w;
    if (t.orient_relative) angle += p.direction;
    return angle;
}

}  // namespace

void particle_system::prepare_draw(particle& p, const particle_type& t, bool wiggles, double w) {
    p.wiggle_age = wiggles ? p.age : -1;
    p.wiggle = w;
    // A fixed orientation keeps its cosine and sine for the particle's whole life.
    const double angle = drawn_angle(p, t, w);
    if (!(angle == p.drawn.degrees)) p.drawn = turn_of(angle);
}

void particle_system::prepare_birth(particle& p, const particle_type& t) {
    const bool wiggles = has_wiggles(t);
    prepare_draw(p, t, wiggles, wiggles ? swing(p) : 0);
}

particle_type& particle_type::one_color(color c) {
    colors = 1;
    color1 = color2 = color3 = c;
    return *this;
}

particle_type& particle_type::two_colors(color a, color b) {
    colors = 2;
    color1 = a;
    color2 = color3 = b;
    return *this;
}

particle_type& particle_type::three_colors(color a, color b, color c) {
    colors = 3;
    color1 = a;
    color2 = b;
    color3 = c;
    return *this;
}

particle_type& particle_type::alphas(double birth, double mid, double death) {
    alpha1 = birth;
    alpha2 = mid;
    alpha3 = death;
    return *this;
}

particle_system::particle_system(int capacity) : capacity_(std::max(capacity, 0)) {
    particles_.reserve(static_cast<size_t>(capacity_));
    types_.reserve(max_types);
}

int particle_system::add_type(const particle_type& t) {
    if (static_cast<int>(types_.size()) >= max_types) return -1;
    types_.push_back(t);
    return static_cast<int>(types_.size() - 1);
}

void particle_system::step() {
    // What a type adds every frame, worked out once a step instead of once a particle.
    struct type_rules {
        bool wiggles = false;
        double gx = 0, gy = 0;  // gravity's pull
    };
    type_rules rules[max_types];
    for (size_t k = 0; k < types_.size(); ++k) {
        const particle_type& t = types_[k];
        rules[k].wiggles = has_wiggles(t);
        if (t.gravity != 0) {
            rules[k].gx = t.gravity * std::cos(t.gravity_dir * deg);
            rules[k].gy = t.gravity * std::sin(t.gravity_dir * deg);
        }
    }
    size_t keep = 0;
    const size_t n = particles_.size();
    for (size_t i = 0; i < n; ++i) {
        particle& p = particles_[i];
        ++p.age;
        if (p.age >= p.life) continue;  // its life is over: compacted away, order kept
        const particle_type& t = types_[p.type];
        const type_rules& r = rules[p.type];
        p.speed = std::max(p.speed + t.speed_incr, 0.0);
        p.direction += t.dir_incr;
        if (t.gravity != 0) {
            double vx = p.speed * std::cos(p.direction * deg);
            double vy = -p.speed * std::sin(p.direction * deg);
            vx += r.gx;
            vy -= r.gy;
            p.speed = std::sqrt(vx * vx + vy * vy);
            if (p.speed > 0) p.direction = std::atan2(-vy, vx) / deg;
        }
        const double w = r.wiggles ? swing(p) : 0;
        const double speed = std::max(p.speed + t.speed_wiggle * w, 0.0);
        const double dir = (p.direction + t.dir_wiggle * w) * deg;
        if (!(dir == p.move_dir)) {  // straight flight turns nothing
            p.move_dir = dir;
            p.move_cos = std::cos(dir);
            p.move_sin = std::sin(dir);
        }
        p.x += speed * p.move_cos;
        p.y -= speed * p.move_sin;
        p.size = std::max(p.size + t.size_incr, 0.0);
        p.orientation += t.orient_incr;
        prepare_draw(p, t, r.wiggles, w);
        if (keep != i) particles_[keep] = p;
        ++keep;
    }
    particles_.resize(keep);
}

color particle_system::color_of(const particle& p) const {
    const particle_type& t = types_[p.type];
    if (t.colors == 1) return t.color1;
    const double f = life_fraction(p);
    switch (t.colors) {
        case 2:
            return mix(t.color1, t.color2, f);
        default:
            return f < 0.5 ? mix(t.color1, t.color2, f * 2) : mix(t.color2, t.color3, f * 2 - 1);
    }
}

double particle_system::alpha_of(const particle& p) const {
    const particle_type& t = types_[p.type];
    const double f = life_fraction(p);
    return f < 0.5 ? lerp(t.alpha1, t.alpha2, f * 2) : lerp(t.alpha2, t.alpha3, f * 2 - 1);
}

void particle_system::draw(canvas& c) const {
    const blend_mode before = blend_mode::normal;
    blend_mode current = before;
    c.set_blend(current);
    for (const particle& p : particles_) {
        const particle_type& t = types_[p.type];
        if (t.blend != current) {
            current = t.blend;
            c.set_blend(current);
        }
        double w = 0;  // only size and orientation wiggles show in the picture
        if (t.size_wiggle != 0 || t.orient_wiggle != 0)
            w = p.wiggle_age == p.age ? p.wiggle : swing(p);
        const double size = std::max(p.size + t.size_wiggle * w, 0.0);
        const double alpha = alpha_of(p);
        if (alpha <= 0 || size <= 0) continue;
        const double angle = drawn_angle(p, t, w);
        const turn a = angle == p.drawn.degrees ? p.drawn : turn_of(angle);
        if (t.sprite != no_sprite) {
            double frame = p.frame;
            if (t.sprite_stretch)
                frame = life_fraction(p) * t.sprite_frames;
            else if (t.sprite_animate)
                frame = p.frame + p.age;
            c.sprite_turned(t.sprite, frame, x + p.x, y + p.y, size * t.xscale, size * t.yscale, a,
                            color_of(p), alpha);
        } else {
            c.shape_turned(t.shape, x + p.x, y + p.y, size * t.xscale, size * t.yscale, a,
                           color_of(p), alpha);
        }
    }
    if (current != before) c.set_blend(before);
}

}  // namespace rt::gfx
