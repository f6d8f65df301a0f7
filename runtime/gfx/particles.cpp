// Particle motion, ageing and drawing. Emission is in particle_emit.cpp.
#include "runtime/gfx/particles.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "runtime/core/same_bits.hpp"
#include "runtime/gfx/batch_canvas.hpp"
#include "runtime/gfx/particle_trig.hpp"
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
    return sine_degrees(360 * (p.phase + static_cast<double>(p.age) / particle_wiggle_period));
}

// One step along the particle's way. The sine and cosine of its direction are kept, and
// worked out again only when the direction changes: most fly straight.
[[gnu::always_inline]] inline void fly(particle& p, double speed, double dir) {
    if (!(dir == p.move_dir)) {
        p.move_dir = dir;
        const sine_cosine sc = sincos_degrees(dir);
        p.move_cos = sc.cosine;
        p.move_sin = sc.sine;
    }
    p.x += speed * p.move_cos;
    p.y -= speed * p.move_sin;
}

double life_fraction(int age, int life) {
    return life > 0 ? std::clamp(static_cast<double>(age) / life, 0.0, 1.0) : 1.0;
}

double life_fraction(const particle& p) {
    return life_fraction(p.age, p.life);
}

double alpha_at(const particle_type& t, int age, int life) {
    const double f = life_fraction(age, life);
    return f < 0.5 ? lerp(t.alpha1, t.alpha2, f * 2) : lerp(t.alpha2, t.alpha3, f * 2 - 1);
}

// The opacity byte a vertex carries for this opacity.
std::uint8_t opacity_byte(double alpha) {
    return static_cast<std::uint8_t>(round_half_away(std::min(alpha, 1.0) * 255.0));
}

bool has_wiggles(const particle_type& t) {
    return t.speed_wiggle != 0 || t.dir_wiggle != 0 || t.size_wiggle != 0 || t.orient_wiggle != 0;
}

// Flying straight at a constant speed, its image unchanging: such a particle's step is a
// move by the same step every frame (snow dust and spray, by the thousand).
bool flies_straight(const particle_type& t) {
    return !has_wiggles(t) && t.speed_incr == 0 && t.dir_incr == 0 && t.gravity == 0 &&
           t.size_incr == 0 && t.orient_incr == 0;
}

// Drawn as a built-in shape in one colour, its size and turn changing by no wiggle: the
// batch takes it as one quad written straight from the particle.
bool draws_plain(const particle_type& t) {
    return t.sprite == no_sprite && t.colors == 1 && t.size_wiggle == 0 && t.orient_wiggle == 0;
}

// The orientation the image is drawn at, in degrees.
double drawn_angle(const particle& p, const particle_type& t, double w) {
    double angle = p.orientation + t.orient_wiggle * w;
    if (t.orient_relative) angle += p.direction;
    return angle;
}

// Whether every centre in the box, moved by (dx, dy), with a reach of at most the one
// given, fails the first test of draw_batched: the same sums on the box's edges bound the
// sums on every particle, since rounding keeps their order.
bool beyond_target(const particle_extent& e, double dx, double dy,
                   const batch_canvas::shape_quads& q, double reach) {
    const double ax = (dx + e.x0) * q.sx + q.ox, bx = (dx + e.x1) * q.sx + q.ox;
    const double ay = (dy + e.y0) * q.sy + q.oy, by = (dy + e.y1) * q.sy + q.oy;
    return std::max(ax, bx) + reach < 0 || std::min(ax, bx) - reach > q.clip_w ||
           std::max(ay, by) + reach < 0 || std::min(ay, by) - reach > q.clip_h;
}

}  // namespace

void particle_system::prepare_draw(particle& p, const particle_type& t, bool wiggles, double w) {
    p.wiggle_age = wiggles ? p.age : -1;
    p.wiggle = w;
    // A fixed orientation keeps its cosine and sine for the particle's whole life.
    const double angle = drawn_angle(p, t, w);
    if (!(angle == p.drawn.degrees)) p.drawn = particle_turn(angle);
}

particle_system::birth_rules particle_system::birth_rules_of(int type) const {
    const particle_type& t = types_[static_cast<size_t>(type)];
    return {has_wiggles(t), flies_straight(t)};
}

void particle_system::prepare_birth(particle& p, const particle_type& t, birth_rules r) {
    const bool wiggles = r.wiggles;
    prepare_draw(p, t, wiggles, wiggles ? swing(p) : 0);
    if (r.straight) {  // the one direction it will ever move in
        p.move_dir = p.direction;
        const sine_cosine sc = sincos_degrees(p.move_dir);
        p.move_cos = sc.cosine;
        p.move_sin = sc.sine;
    }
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
    opacities_.reserve(max_types);
}

int particle_system::add_type(const particle_type& t) {
    if (static_cast<int>(types_.size()) >= max_types) return -1;
    types_.push_back(t);
    opacities_.emplace_back().by_age.resize(table_lives * (table_lives + 1) / 2);
    return static_cast<int>(types_.size() - 1);
}

// Worked out again whenever the type's opacities have changed since.
const particle_system::opacity_table& particle_system::opacities_of(int type) const {
    const particle_type& t = types_[static_cast<size_t>(type)];
    opacity_table& o = opacities_[static_cast<size_t>(type)];
    if (o.known && same_bits(o.alpha1, t.alpha1) && same_bits(o.alpha2, t.alpha2) &&
        same_bits(o.alpha3, t.alpha3))
        return o;
    for (int life = 1; life <= table_lives; ++life) {
        std::int16_t* ages = o.by_age.data() + life * (life - 1) / 2;
        for (int age = 0; age < life; ++age) {
            const double alpha = alpha_at(t, age, life);
            ages[age] = alpha <= 0 ? std::int16_t{-1} : std::int16_t{opacity_byte(alpha)};
        }
    }
    o.alpha1 = t.alpha1;
    o.alpha2 = t.alpha2;
    o.alpha3 = t.alpha3;
    o.known = true;
    return o;
}

void particle_system::step() {
    // What a type adds every frame, worked out once a step instead of once a particle.
    struct type_rules {
        bool wiggles = false, straight = false;
        double gx = 0, gy = 0;  // gravity's pull
    };
    type_rules rules[max_types];
    for (size_t k = 0; k < types_.size(); ++k) {
        const particle_type& t = types_[k];
        rules[k].wiggles = has_wiggles(t);
        rules[k].straight = flies_straight(t);
        if (t.gravity != 0) {
            const sine_cosine sc = sincos_degrees(t.gravity_dir);
            rules[k].gx = t.gravity * sc.cosine;
            rules[k].gy = t.gravity * sc.sine;
        }
    }
    // Once a quarter have ended, this step moves the survivors up over them as it goes.
    const bool closing = ended_ * 4 >= static_cast<int>(particles_.size());
    bool all_straight = true;
    for (size_t k = 0; k < types_.size(); ++k) all_straight = all_straight && rules[k].straight;
    if (all_straight) {  // the sprays and the dust: no type to look up per particle
        if (closing)
            step_straight<true>();
        else
            step_straight<false>();
        return;
    }
    extent_.tame = false;  // speeds and sizes may change here
    size_t keep = 0;
    const size_t n = particles_.size();
    for (size_t i = 0; i < n; ++i) {
        particle& p = particles_[i];
        if (!grows_older(p)) continue;
        const type_rules& r = rules[p.type];
        if (r.straight) {  // what the full rules below come to for it, exactly
            fly(p, p.speed, p.direction);
            if (closing && keep != i) particles_[keep] = p;
            ++keep;
            continue;
        }
        const particle_type& t = types_[p.type];
        p.speed = std::max(p.speed + t.speed_incr, 0.0);
        p.direction += t.dir_incr;
        if (t.gravity != 0) {
            const sine_cosine sc = sincos_degrees(p.direction);
            double vx = p.speed * sc.cosine;
            double vy = -p.speed * sc.sine;
            vx += r.gx;
            vy -= r.gy;
            p.speed = std::sqrt(vx * vx + vy * vy);
            if (p.speed > 0) p.direction = std::atan2(-vy, vx) / deg;
        }
        const double w = r.wiggles ? swing(p) : 0;
        const double speed = std::max(p.speed + t.speed_wiggle * w, 0.0);
        const double dir = p.direction + t.dir_wiggle * w;
        fly(p, speed, dir);
        p.size = std::max(p.size + t.size_incr, 0.0);
        p.orientation += t.orient_incr;
        prepare_draw(p, t, r.wiggles, w);
        if (closing && keep != i) particles_[keep] = p;
        ++keep;
    }
    if (closing) {
        particles_.resize(keep);
        ended_ = 0;
    }
}

// The loop of step() when every type flies straight, the same to the bit. A closing
// step, which touches every survivor anyway, works their extent out afresh; the others
// widen it by the longest move a step can make.
template <bool closing>
void particle_system::step_straight() {
    particle_extent box;
    double x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    size_t keep = 0;
    const size_t n = particles_.size();
    for (size_t i = 0; i < n; ++i) {
        particle& p = particles_[i];
        if (!grows_older(p)) continue;
        fly(p, p.speed, p.direction);
        if (closing) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            if (keep != i) particles_[keep] = p;
            ++keep;
        }
    }
    particle_extent& e = extent_;
    if (closing) {
        particles_.resize(keep);
        ended_ = 0;
        e.x0 = x0, e.x1 = x1, e.y0 = y0, e.y1 = y1;
        return;
    }
    // A move is the speed times a sine or cosine, which may lie a few units in the last
    // place beyond 1: the margin covers that, and rounding keeps the order of the sums.
    const double most = e.speed * (1 + 0x1p-20);
    e.x0 -= most, e.x1 += most;
    e.y0 -= most, e.y1 += most;
}

void particle_system::close_up() {
    if (ended_ == 0) return;
    std::erase_if(particles_, ended);
    ended_ = 0;
}

const particle& particle_system::at(int i) const {
    if (ended_ == 0) return particles_[static_cast<size_t>(i)];
    for (const particle& p : particles_)
        if (!ended(p) && i-- == 0) return p;
    return particles_.back();  // out of range, as a plain index would be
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
    return alpha_at(types_[p.type], p.age, p.life);
}

// Whether every type draws as the same plain shape in the same blend mode.
bool particle_system::draws_as_one_shape() const {
    if (types_.empty()) return false;
    for (const particle_type& t : types_)
        if (!draws_plain(t) || t.shape != types_[0].shape || t.blend != types_[0].blend)
            return false;
    return true;
}

// The quads written straight into the batch, corner for corner what shape_turned would
// write: the same arithmetic in the same order, without the calls per particle.
void particle_system::draw_batched(batch_canvas& b) const {
    const particle_type& first = types_[0];
    b.set_blend(first.blend);
    const int n = count();
    batch_canvas::shape_quads q = b.reserve_shapes(first.shape, n);
    if (!q.out) return;
    vertex* out = q.out;
    constexpr double half = particle_shape_size / 2.0;
    static_assert(particle_shape_size - half == half, "corners at +-half the size");
    const double far = std::max(std::abs(q.sx), std::abs(q.sy));
    // What the loop reads of a type, side by side. The corner's half width is half the
    // size times (xscale * half): half is a power of two, so that is the same to the bit
    // as half * (size * xscale).
    struct plain_type {
        double half_x, half_y;
        double reach;  // per unit of size: how far beyond its centre a corner can lie
        const std::int16_t* opacities;
        std::uint64_t paint;
        bool relative;
    };
    plain_type kinds[max_types];
    for (size_t k = 0; k < types_.size(); ++k) {
        const particle_type& t = types_[k];
        plain_type& d = kinds[k];
        d.half_x = t.xscale * half;
        d.half_y = t.yscale * half;
        d.reach = (std::abs(d.half_x) + std::abs(d.half_y)) * far;
        d.opacities = opacities_of(static_cast<int>(k)).by_age.data();
        const color c = t.color1;
        const std::uint8_t bytes[8] = {c.r, c.g, c.b, 0, 0, 0, 0, 0};
        std::memcpy(&d.paint, bytes, sizeof bytes);
        d.relative = t.orient_relative;
    }
    double widest = 0;
    for (size_t k = 0; k < types_.size(); ++k) widest = std::max(widest, kinds[k].reach);
    if (extent_.tame && beyond_target(extent_, x, y, q, extent_.size * widest + 1)) {
        b.shapes_unused(n);
        if (first.blend != blend_mode::normal) b.set_blend(blend_mode::normal);
        return;
    }
    static_assert(offsetof(vertex, v) - offsetof(vertex, u) == 4, "u and v side by side");
    const auto uv_word = [](float u, float v) {
        const float pair[2] = {u, v};
        std::uint64_t w;
        std::memcpy(&w, pair, sizeof w);
        return w;
    };
    const std::uint64_t uv[4] = {uv_word(q.u0, q.v0), uv_word(q.u1, q.v0), uv_word(q.u1, q.v1),
                                 uv_word(q.u0, q.v1)};
    static_assert(offsetof(vertex, fill) - offsetof(vertex, r) == 4 && sizeof(vertex) == 24,
                  "colour, opacity, fill and padding: the last 8 bytes of a vertex");
    // A system with a box lies partly on the target (or the box left it out above): most
    // of its particles are drawn, and a quick look at each first costs more than it saves.
    // Without a box (the snowfall, over the whole room), the quick look pays.
    const bool sift = !extent_.tame;
    // Held here, not read through this and q at every particle: the vertex stores might
    // alias them, and the target's size is compared as a double.
    const double dx = x, dy = y;
    const double clip_w = q.clip_w, clip_h = q.clip_h;
    for (const particle& p : particles_) {
        if (ended(p)) continue;
        const plain_type& t = kinds[p.type];
        const double size = p.size;
        if (!(size > 0)) continue;
        const double cx = dx + p.x, cy = dy + p.y;
        if (sift) {
            // Surely beyond an edge of the target, by more than any rounding: the exact
            // test below would leave it out too.
            const double reach = size * t.reach + 1;
            const double tcx = cx * q.sx + q.ox, tcy = cy * q.sy + q.oy;
            if (tcx + reach < 0 || tcx - reach > clip_w || tcy + reach < 0 || tcy - reach > clip_h)
                continue;
        }
        int opacity;
        if (p.opacity_row >= 0 && p.age >= 0) {
            opacity = t.opacities[p.opacity_row + p.age];
            if (opacity < 0) continue;
        } else {
            const double alpha = alpha_of(p);
            if (alpha <= 0) continue;
            opacity = opacity_byte(alpha);
        }
        // Half the quad's width and height; a corner is (+-hx, +-hy) turned.
        const double hx = size * t.half_x, hy = size * t.half_y;
        // A plain type has no orientation wiggle: the angle is drawn_angle's.
        const double angle = t.relative ? p.orientation + p.direction : p.orientation;
        const turn a = angle == p.drawn.degrees ? p.drawn : particle_turn(angle);
        double px[4], py[4];
        if (a.degrees == 0) {
            px[0] = px[3] = cx + -hx;
            px[1] = px[2] = cx + hx;
            py[0] = py[1] = cy + -hy;
            py[2] = py[3] = cy + hy;
        } else {
            const double xc = hx * a.cosine, xs = hx * a.sine;
            const double yc = hy * a.cosine, ys = hy * a.sine;
            px[0] = cx + -xc + -ys;
            px[1] = cx + xc + -ys;
            px[2] = cx + xc + ys;
            px[3] = cx + -xc + ys;
            py[0] = cy - -xs + -yc;
            py[1] = cy - xs + -yc;
            py[2] = cy - xs + yc;
            py[3] = cy - -xs + yc;
        }
        // Colour, opacity and fill as one word, the same for the four vertices: the type's
        // colour with this particle's opacity in its place (byte 3, as in vertex).
        std::uint64_t paint = t.paint;
        const auto opacity_8 = static_cast<std::uint8_t>(opacity);
        std::memcpy(
            reinterpret_cast<unsigned char*>(&paint) + offsetof(vertex, a) - offsetof(vertex, r),
            &opacity_8, 1);
        // A loop over the corners, so that the compiler may take them two at a time.
        float tx[4], ty[4];
        for (int i = 0; i < 4; ++i) {
            tx[i] = static_cast<float>(px[i] * q.sx + q.ox);
            ty[i] = static_cast<float>(py[i] * q.sy + q.oy);
        }
        if (batch_canvas::outside(tx, ty, q.clip_w, q.clip_h)) continue;
        // The texture corners are the same for every quad: one word each, made once.
        for (int i = 0; i < 4; ++i) {
            vertex& o = out[i];
            o.x = tx[i];
            o.y = ty[i];
            std::memcpy(&o.u, &uv[i], sizeof uv[i]);
            std::memcpy(&o.r, &paint, sizeof paint);
        }
        out += quad_vertices;
    }
    b.shapes_unused(n - static_cast<int>((out - q.out) / quad_vertices));
    if (first.blend != blend_mode::normal) b.set_blend(blend_mode::normal);
}

void particle_system::draw(canvas& c) const {
    if (batch_canvas* b = c.as_batch(); b && draws_as_one_shape()) {
        draw_batched(*b);
        return;
    }
    const blend_mode before = blend_mode::normal;
    blend_mode current = before;
    c.set_blend(current);
    for (const particle& p : particles_) {
        if (ended(p)) continue;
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
        const turn a = angle == p.drawn.degrees ? p.drawn : particle_turn(angle);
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
