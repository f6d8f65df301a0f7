// Particles against a plain model of their rules: every sine and cosine worked out again
// at every step and every draw (with the particles' own sincos_degrees), exactly as the
// rules read. Whatever the system keeps from
// frame to frame to go faster, its particles, its draw calls and the vertices the batch
// gets must stay the same to the last bit, and it must take the same random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "runtime/gfx/draw_recorder.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particle_trig.hpp"
#include "runtime/gfx/particles.hpp"

namespace {

using namespace rt::gfx;

// Runs a simple reference simulation beside the real particle system and fails at the first value
// that differs. New particles are copied from the system into the model after each burst, so the
// model never picks random values itself; from there the two advance separately. Each frame the
// model's step comes first, then its list of expected draw calls, then the vertices worked out
// from those calls, and each stage is compared with the system's own result. Both sides must keep
// particles in the same order, because everything is matched by index.
constexpr double pi = 3.14159265358979323846;
// Radians in one degree. Dividing by it turns the result of atan2 back into degrees, the unit of
// every stored angle.
constexpr double deg = pi / 180.0;

// --- The model ---

struct model_particle {
    // Direction and orientation are degrees, counter-clockwise on a screen whose y grows
    // downwards. Phase is a fraction of a full turn.
    double x, y, speed, direction, size, orientation, phase;
    // Age and life count steps. Type indexes the list of types, so that list must be in the order
    // the system numbered them. The test fills this struct by position, so the fields cannot be
    // reordered alone.
    int age, life, frame, type;
};

// The shared wave behind every wiggle, from -1 to 1. Age adds one full turn per wiggle period, and
// phase sets where each particle starts on it.
double swing(const model_particle& p) {
    return sine_degrees(360 * (p.phase + static_cast<double>(p.age) / particle_wiggle_period));
}

// A life of zero or less counts as fully spent, which also avoids dividing by zero.
double life_fraction(const model_particle& p) {
    return p.life > 0 ? std::clamp(static_cast<double>(p.age) / p.life, 0.0, 1.0) : 1.0;
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// Rounds each channel to the nearest whole value instead of cutting it off: red from 10 to 250 at
// t = 0.25 gives 70. With t within 0 to 1 the result always fits a byte.
color mix(color a, color b, double t) {
    const auto ch = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(lerp(x, y, t)));
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

void model_step(std::vector<model_particle>& ps, const std::vector<particle_type>& types) {
    std::vector<model_particle> kept;
    for (model_particle p : ps) {
        ++p.age;
        // Age goes up before this check, so a particle with a life of 6 moves on five steps and is
        // gone on the sixth. Survivors keep their order.
        if (p.age >= p.life) continue;
        const particle_type& t = types[static_cast<size_t>(p.type)];
        // Slowing stops at rest; a negative speed would send the particle backwards.
        p.speed = std::max(p.speed + t.speed_incr, 0.0);
        p.direction += t.dir_incr;
        // Gravity is added as a vector, after the speed and direction increments. Since y grows
        // downwards, the sine is subtracted: gravity 0.3 at 250 degrees adds about -0.10 to vx and
        // +0.28 to vy, a pull down and slightly left. Without gravity the direction must not go
        // through atan2, which could change its last bits and wrap it into -180 to 180.
        if (t.gravity != 0) {
            double vx = p.speed * sincos_degrees(p.direction).cosine;
            double vy = -p.speed * sincos_degrees(p.direction).sine;
            vx += t.gravity * sincos_degrees(t.gravity_dir).cosine;
            vy -= t.gravity * sincos_degrees(t.gravity_dir).sine;
            p.speed = std::sqrt(vx * vx + vy * vy);
            // At a standstill there is no angle to find, so the old direction stays.
            if (p.speed > 0) p.direction = std::atan2(-vy, vx) / deg;
        }
        // Uses the age already raised in this step. The wiggled speed and direction below move the
        // particle this once and are not stored, so wiggles do not build up.
        const double w = swing(p);
        const double speed = std::max(p.speed + t.speed_wiggle * w, 0.0);
        const double dir = p.direction + t.dir_wiggle * w;
        p.x += speed * sincos_degrees(dir).cosine;
        p.y -= speed * sincos_degrees(dir).sine;
        p.size = std::max(p.size + t.size_incr, 0.0);
        p.orientation += t.orient_incr;
        kept.push_back(p);
    }
    ps = kept;
}

// The calls the system should make, in the recorder's terms.
std::vector<draw_record> model_draw(const std::vector<model_particle>& ps,
                                    const std::vector<particle_type>& types, double ox, double oy) {
    // Particles that would not show add no record, so the length of this list is also the number
    // of calls expected.
    std::vector<draw_record> out;
    for (const model_particle& p : ps) {
        const particle_type& t = types[static_cast<size_t>(p.type)];
        const double w = swing(p);
        const double size = std::max(p.size + t.size_wiggle * w, 0.0);
        double angle = p.orientation + t.orient_wiggle * w;
        if (t.orient_relative) angle += p.direction;
        const double f = life_fraction(p);
        // Two straight ramps that meet at alpha2 half-way through life. With alphas 0.2, 1, 0.4, a
        // quarter of the life gives 0.6 and three quarters give 0.7.
        const double alpha =
            f < 0.5 ? lerp(t.alpha1, t.alpha2, f * 2) : lerp(t.alpha2, t.alpha3, f * 2 - 1);
        // A type whose first alpha is 0 makes no call at age 0, so its fresh particles are missing
        // from frames drawn before a step.
        if (alpha <= 0 || size <= 0) continue;
        color c = t.color1;
        if (t.colors == 2) c = mix(t.color1, t.color2, f);
        if (t.colors == 3)
            c = f < 0.5 ? mix(t.color1, t.color2, f * 2) : mix(t.color2, t.color3, f * 2 - 1);
        draw_record r{};
        r.x = ox + p.x;
        r.y = oy + p.y;
        r.xscale = size * t.xscale;
        r.yscale = size * t.yscale;
        r.angle = angle;
        r.col = c;
        r.alpha = alpha;
        if (t.sprite != no_sprite) {
            r.what = draw_record::kind::sprite;
            r.id = static_cast<int>(t.sprite);
            r.frame = p.frame;
            // Stretching wins over animating when both are set. It gives a fractional frame, such
            // as 1.5 at three quarters of the life with two frames, while animating counts on past
            // the last frame; both are brought into range when the vertices are made.
            if (t.sprite_stretch)
                r.frame = f * t.sprite_frames;
            else if (t.sprite_animate)
                r.frame = p.frame + p.age;
        } else {
            r.what = draw_record::kind::shape;
            r.id = static_cast<int>(t.shape);
        }
        out.push_back(r);
    }
    return out;
}

// The four vertices the batch should get for one record, on the fixture atlas (the snow
// shape at 8,8 40x40 of page 0; sprite "A" 10x20, origin 5,10, frames at x 8 and 28),
// with the world layer scaled by (sx, sy) and moved by (tx, ty).
std::vector<vertex> model_vertices(const draw_record& r, double sx, double sy, double tx,
                                   double ty) {
    // Shapes are drawn about their centre, at a nominal size that is separate from their 40 x 40
    // area on the page.
    double w = particle_shape_size, h = particle_shape_size, xo = w / 2, yo = h / 2;
    double u0 = 8, v0 = 8, u1 = 48, v1 = 48;
    if (r.what == draw_record::kind::sprite) {
        w = 10, h = 20, xo = 5, yo = 10;
        // Rounds down, then wraps over the two frames: 1.5 gives frame 1, and so does 5. The
        // remainder of a negative number can be negative in C++, hence the correction.
        long k = static_cast<long>(std::floor(r.frame)) % 2;
        if (k < 0) k += 2;
        u0 = 8 + 20.0 * static_cast<double>(k), u1 = u0 + 20, v0 = 8, v1 = 48;
    }
    // Edges are measured from the origin and scaled before turning, so unequal scales stretch the
    // image along its own axes. The corners run top left, top right, bottom right, bottom left.
    const double l = -xo * r.xscale, t = -yo * r.yscale;
    const double rr = (w - xo) * r.xscale, b = (h - yo) * r.yscale;
    const double lx[4] = {l, rr, rr, l}, ly[4] = {t, t, b, b};
    const double c = sincos_degrees(r.angle).cosine, s = sincos_degrees(r.angle).sine;
    const float us[4] = {static_cast<float>(u0) / 64, static_cast<float>(u1) / 64,
                         static_cast<float>(u1) / 64, static_cast<float>(u0) / 64};
    const float vs[4] = {static_cast<float>(v0) / 64, static_cast<float>(v0) / 64,
                         static_cast<float>(v1) / 64, static_cast<float>(v1) / 64};
    vertex corner[4];
    for (int i = 0; i < 4; ++i) {
        // An angle of exactly 0 skips the rotation. Otherwise positive angles turn
        // counter-clockwise: at 90 degrees a corner to the right of the origin ends up above it.
        const double px = r.angle == 0 ? r.x + lx[i] : r.x + lx[i] * c + ly[i] * s;
        const double py = r.angle == 0 ? r.y + ly[i] : r.y - lx[i] * s + ly[i] * c;
        vertex& v = corner[i];
        // Everything stays in double until this single cast; rounding to float earlier could
        // change the last bit. With a scale of 1.5 and a shift of -30, world x 20 lands on target
        // x 0.
        v.x = static_cast<float>(px * sx + tx);
        v.y = static_cast<float>(py * sy + ty);
        v.u = us[i];
        v.v = vs[i];
        v.r = r.col.r, v.g = r.col.g, v.b = r.col.b;
        // Alpha is clamped before it becomes a byte, and halves round up: 0.5 gives 127.5, stored
        // as 128.
        v.a = static_cast<std::uint8_t>(std::lround(std::clamp(r.alpha, 0.0, 1.0) * 255.0));
        v.fill = 0;
    }
    return {corner[0], corner[1], corner[2], corner[3]};
}

// --- The cases ---

particle_type flake() {
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = 0.1, t.size_max = 0.15;
    t.one_color(c_white).alphas(0, 1, 0);
    t.speed_min = 1, t.speed_max = 5;
    // Centred on 270 degrees, which is straight down.
    t.dir_min = 260, t.dir_max = 280, t.dir_wiggle = 1;
    t.orient_min = 70, t.orient_max = 110;
    t.life_min = 60, t.life_max = 400;
    return t;
}

particle_type spray() {
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = 0, t.size_max = 0.05;
    t.xscale = t.yscale = 2;
    t.one_color({247, 255, 254}).alphas(0, 1, 0);
    t.speed_min = 0, t.speed_max = 25;
    t.dir_min = 180, t.dir_max = 360;
    t.orient_min = 0, t.orient_max = 360;
    t.life_min = 6, t.life_max = 60;
    return t;
}

particle_type wobbling() {  // every wiggle, a spin, three colours, additive
    particle_type t = flake();
    t.three_colors({10, 20, 30}, {250, 100, 0}, {0, 0, 200}).alphas(0.2, 1, 0.4);
    // More than the slowest starting speed of 1, so the wiggle can push the moving speed below
    // zero and reach the clamp in the step.
    t.speed_wiggle = 1.5;
    t.size_wiggle = 0.04;
    t.orient_incr = 7;
    t.orient_wiggle = 20;
    t.blend = blend_mode::additive;
    t.life_min = 5, t.life_max = 90;
    return t;
}

particle_type falling() {  // gravity turns it; it faces where it goes; it slows and shrinks
    particle_type t = spray();
    t.two_colors({255, 0, 0}, {0, 255, 0});
    t.gravity = 0.3, t.gravity_dir = 250;
    t.dir_min = 0, t.dir_max = 180, t.dir_incr = 2;
    t.speed_incr = -0.05;
    t.size_min = 0.1, t.size_incr = -0.001;
    t.orient_relative = true;
    return t;
}

particle_type unturned() {  // the image never turns: the batch takes the quick path
    particle_type t = spray();
    // Orientation starts at exactly 0. The change at frame 75 adds a spin of 3 degrees a step, so
    // later frames of this case also take the turning path.
    t.orient_min = t.orient_max = 0;
    t.size_min = 0.05;
    return t;
}

particle_type sprite_stream(rt::sprite_id sprite, bool stretch, bool animate, bool random_frame) {
    particle_type t = spray();
    t.sprite = sprite;
    // Must match the two frames of the fixture sprite, which the vertex model wraps over.
    t.sprite_frames = 2;
    t.sprite_stretch = stretch, t.sprite_animate = animate, t.sprite_random = random_frame;
    t.orient_relative = true;  // with a fixed direction: a fixed angle
    // Unequal scales make a mix-up of the two axes visible in the vertices.
    t.xscale = 1.5, t.yscale = 0.5;
    t.size_min = 0.5, t.size_max = 2;
    return t;
}

struct model_case {
    const char* name;
    // A function rather than a ready list, because the sprite id exists only once the test has
    // built its fixture world.
    std::vector<particle_type> (*types)(rt::sprite_id sprite);
};

const model_case model_cases[] = {
    {"snowfall", [](rt::sprite_id) { return std::vector<particle_type>{flake()}; }},
    {"spray", [](rt::sprite_id) { return std::vector<particle_type>{spray()}; }},
    {"every_wiggle_and_spin", [](rt::sprite_id) { return std::vector<particle_type>{wobbling()}; }},
    {"gravity_and_facing", [](rt::sprite_id) { return std::vector<particle_type>{falling()}; }},
    {"unturned", [](rt::sprite_id) { return std::vector<particle_type>{unturned()}; }},
    {"sprites",
     [](rt::sprite_id a) {
         // In order: frame stretched over life, animated from a random first frame, and a random
         // frame held for life.
         return std::vector<particle_type>{sprite_stream(a, true, false, false),
                                           sprite_stream(a, false, true, true),
                                           sprite_stream(a, false, false, true)};
     }},
    {"mixed_blends",
     [](rt::sprite_id) {
         // An additive type sits among others, and each frame's bursts interleave all four, so
         // calls must come out in particle order and not grouped by type or blend.
         return std::vector<particle_type>{flake(), wobbling(), spray(), falling()};
     }},
};

class particle_model : public ::testing::TestWithParam<model_case> {};

// The system next to the model over 150 frames: a burst of every type each frame over an
// ellipse, then a step; the system drawn into the recorder and into the batch. Half-way
// through, every type changes its turning and wiggles.
TEST_P(particle_model, particles_draw_calls_and_vertices_match_bit_for_bit) {
    gfx_test::fixture_world world;
    std::vector<particle_type> types = GetParam().types(world.a);
    particle_system ps(600);
    // The system's own position is added only when drawing; particle positions are stored without
    // it.
    ps.x = 12.5, ps.y = -40;
    for (const auto& t : types) ASSERT_GE(ps.add_type(t), 0);
    std::vector<model_particle> model;
    rt::random_generator rng(2024);
    particle_emitter e;
    e.region(40, 400, 100, 700, emitter_shape::ellipse);
    draw_recorder rec;
    null_renderer batch(world.sprites, gfx_test::make_atlas());
    // A view of 300 x 500 from (20, 30) on a 450 x 800 target: scaled and moved.
    const double sx = 450.0 / 300, sy = 800.0 / 500, tx = -20 * sx, ty = -30 * sy;
    long emitted = 0, left_out = 0;
    for (int frame = 0; frame < 150; ++frame) {
        if (frame == 75) {
            // A type may change while its particles live: nothing kept may go stale.
            for (int k = 0; k < ps.type_count(); ++k) {
                // The system and the model hold separate copies of each type, so both get the same
                // change. Frame 75 has no step, so the new size wiggle and facing must already
                // show in the draw that follows directly.
                for (particle_type* t : {&ps.type(k), &types[static_cast<size_t>(k)]}) {
                    t->orient_incr += 3;
                    t->dir_wiggle += 2;
                    t->size_wiggle += 0.01;
                    t->orient_relative = !t->orient_relative;
                }
            }
        }
        for (int type = 0; type < ps.type_count(); ++type) {
            // New particles are added at the end, so everything from the old count onwards belongs
            // to this burst.
            const int before = ps.count();
            ps.burst(e, type, 4, rng);
            emitted += 4;
            for (int i = before; i < ps.count(); ++i) {
                const particle& p = ps.at(i);
                model.push_back({p.x, p.y, p.speed, p.direction, p.size, p.orientation, p.phase,
                                 p.age, p.life, p.frame, p.type});
            }
        }
        if (frame % 3 != 0) {  // drawn straight after emission too, at age 0
            ps.step();
            model_step(model, types);
        }
        // Stops here on a mismatch, so the loop below cannot index past the model.
        ASSERT_EQ(ps.count(), static_cast<int>(model.size())) << "frame " << frame;
        for (int i = 0; i < ps.count(); ++i) {
            const particle& p = ps.at(i);
            const model_particle& m = model[static_cast<size_t>(i)];
            ASSERT_EQ(p.age, m.age);
            // Plain equality on doubles is intended: the tolerance of ASSERT_DOUBLE_EQ would let
            // last-bit differences through.
            ASSERT_EQ(p.x, m.x) << "frame " << frame << " particle " << i;
            ASSERT_EQ(p.y, m.y) << "frame " << frame << " particle " << i;
            ASSERT_EQ(p.speed, m.speed);
            ASSERT_EQ(p.direction, m.direction);
            ASSERT_EQ(p.size, m.size);
            ASSERT_EQ(p.orientation, m.orientation);
        }

        const std::vector<draw_record> want = model_draw(model, types, ps.x, ps.y);
        rec.begin_frame(450, 800);
        rec.begin_world(20, 30, 300, 500);
        ps.draw(rec);
        ASSERT_EQ(rec.records.size(), want.size()) << "frame " << frame;
        for (size_t i = 0; i < want.size(); ++i) {
            const draw_record& got = rec.records[i];
            ASSERT_EQ(got.what, want[i].what);
            ASSERT_EQ(got.id, want[i].id);
            ASSERT_EQ(got.x, want[i].x) << "frame " << frame << " call " << i;
            ASSERT_EQ(got.y, want[i].y) << "frame " << frame << " call " << i;
            ASSERT_EQ(got.xscale, want[i].xscale);
            ASSERT_EQ(got.yscale, want[i].yscale);
            ASSERT_EQ(got.angle, want[i].angle) << "frame " << frame << " call " << i;
            ASSERT_EQ(got.col, want[i].col);
            ASSERT_EQ(got.alpha, want[i].alpha);
            // The model leaves the frame at 0 for shapes, so it is compared for sprites only.
            if (got.what == draw_record::kind::sprite) {
                ASSERT_EQ(got.frame, want[i].frame);
            }
        }

        batch.begin_frame(450, 800);
        batch.begin_world(20, 30, 300, 500);
        // The second draw of the same state in this frame; it must give the same picture, so
        // drawing may not change the particles.
        ps.draw(batch);
        batch.end_frame();
        // A quad wholly beyond an edge of the 450 x 800 target is left out.
        std::vector<std::vector<vertex>> shown;
        for (const draw_record& r : want) {
            std::vector<vertex> quad = model_vertices(r, sx, sy, tx, ty);
            const auto all = [&](auto beyond) {
                return std::all_of(quad.begin(), quad.end(), beyond);
            };
            // All four corners must lie beyond the same edge. A quad that only touches an edge, or
            // is outside but spread over two edges, still counts as drawn.
            if (all([](const vertex& v) { return v.x < 0; }) ||
                all([](const vertex& v) { return v.x > 450; }) ||
                all([](const vertex& v) { return v.y < 0; }) ||
                all([](const vertex& v) { return v.y > 800; })) {
                ++left_out;
                continue;
            }
            shown.push_back(std::move(quad));
        }
        const vertex_array& got = batch.frame().vertices;
        ASSERT_EQ(got.size(), shown.size() * 4) << "frame " << frame;
        for (size_t i = 0; i < shown.size(); ++i) {
            const std::vector<vertex>& quad = shown[i];
            for (size_t k = 0; k < 4; ++k) {
                // Four vertices per quad in call order: corner 3 of quad 2 is vertex 11.
                const vertex& g = got[i * 4 + k];
                const vertex& m = quad[k];
                ASSERT_EQ(g.x, m.x) << "frame " << frame << " call " << i << " corner " << k;
                ASSERT_EQ(g.y, m.y) << "frame " << frame << " call " << i << " corner " << k;
                ASSERT_EQ(g.u, m.u);
                ASSERT_EQ(g.v, m.v);
                ASSERT_EQ(g.r, m.r);
                ASSERT_EQ(g.g, m.g);
                ASSERT_EQ(g.b, m.b);
                ASSERT_EQ(g.a, m.a);
                ASSERT_EQ(g.fill, m.fill);
            }
        }
    }
    EXPECT_GT(ps.count(), 100);  // the run kept a crowd alive to compare
    EXPECT_GT(left_out, 0);      // and some of it off the target
    // Nine draws a particle in a burst (two for the place, seven for the particle).
    rt::random_generator same(2024);
    // One type emits 600 particles over the run, so 5400 draws are skipped. The count is the same
    // for types with fixed ranges or no random frame, so emission must draw even when the value
    // makes no difference.
    for (long i = 0; i < emitted * 9; ++i) same.next_u64();
    // Equal next values show that both generators stand at the same place in the sequence.
    EXPECT_EQ(rng.next_u64(), same.next_u64());
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(types, particle_model, ::testing::ValuesIn(model_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
