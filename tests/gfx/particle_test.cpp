// Particles: life in frames, the opacity and colour curves, capacity, emitter regions,
// motion rules, and draws from the generator that do not depend on the settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fixture.hpp"
#include "runtime/gfx/draw_recorder.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particle_trig.hpp"
#include "runtime/gfx/particles.hpp"

namespace {

using namespace rt::gfx;

// The snowfall flake as the game sets it up.
particle_type flake() {
    // The values here are shared by several tests, which copy the type and then pin or widen
    // single fields. A change to a range moves the numbers those tests check, such as the 60 and
    // 400 of the life range.
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = 0.1;
    t.size_max = 0.15;
    // A flake is fully transparent at birth and at the end of its life. A particle whose opacity
    // is zero gets no quad, so a test that counts vertices right after creation has to set its own
    // opacities first.
    t.one_color(c_white).alphas(0, 1, 0);
    t.speed_min = 1;
    t.speed_max = 5;
    t.dir_min = 260;
    t.dir_max = 280;
    t.dir_wiggle = 1;
    t.orient_min = 70;
    t.orient_max = 110;
    t.life_min = 60;
    t.life_max = 400;
    return t;
}

TEST(particles, a_particle_lives_exactly_its_life_in_steps) {
    particle_system ps(10);
    particle_type t;
    // Equal ends pin a random range to one value, so the result does not hang on the seed. The
    // tests below do the same with speed, direction and size.
    t.life_min = t.life_max = 10;
    const int type = ps.add_type(t);
    rt::random_generator rng(1);
    ps.create(type, 0, 0, 1, rng);
    // Age starts at 0 and grows by one a step. Nine steps leave it at 9, still alive; the tenth
    // brings it to the life of 10 and the particle is gone, so it can be seen at ages 0 to 9.
    for (int i = 0; i < 9; ++i) ps.step();
    ASSERT_EQ(ps.count(), 1);
    EXPECT_EQ(ps.at(0).age, 9);
    ps.step();
    EXPECT_EQ(ps.count(), 0);
}

TEST(particles, opacity_goes_birth_mid_death_linearly) {
    particle_system ps(4);
    particle_type t;
    t.life_min = t.life_max = 40;
    t.alphas(0, 1, 0.5);
    const int type = ps.add_type(t);
    rt::random_generator rng(3);
    ps.create(type, 0, 0, 1, rng);
    struct at_age {
        int age;
        double alpha;
    };
    // With a life of 40 the middle opacity falls at age 20. Age 10 is halfway from 0 to 1, and age
    // 30 halfway from 1 to 0.5, which is 0.75. Age 39 gives 1 - 0.5 * 19 / 20 = 0.525; the final
    // 0.5 itself is not reached, because the particle ends at age 40.
    const at_age curve[] = {{0, 0}, {10, 0.5}, {20, 1}, {30, 0.75}, {39, 0.525}};
    // The one particle is aged onwards from case to case, so the table must list its ages in
    // rising order.
    int age = 0;
    for (const auto& c : curve) {
        while (age < c.age) {
            ps.step();
            ++age;
        }
        EXPECT_NEAR(ps.alpha_of(ps.at(0)), c.alpha, 1e-9) << "age " << c.age;
    }
}

TEST(particles, colours_over_life) {
    particle_system ps(4);
    particle_type two, three;
    two.life_min = two.life_max = three.life_min = three.life_max = 10;
    two.two_colors({0, 0, 0}, {200, 100, 0});
    three.three_colors({0, 0, 0}, {200, 0, 0}, {0, 0, 200});
    const int t2 = ps.add_type(two), t3 = ps.add_type(three);
    rt::random_generator rng(5);
    ps.create(t2, 0, 0, 1, rng);
    ps.create(t3, 0, 0, 1, rng);
    for (int i = 0; i < 5; ++i) ps.step();
    // Index order is creation order, so 0 is the two-colour particle. At age 5 of 10 it is halfway
    // between its colours, while the three-colour one is exactly at its middle colour.
    EXPECT_EQ(ps.color_of(ps.at(0)), (color{100, 50, 0}));
    EXPECT_EQ(ps.color_of(ps.at(1)), (color{200, 0, 0}));
    for (int i = 0; i < 4; ++i) ps.step();  // age 9 of 10
    // Age 9 is four fifths of the way through the second half: red falls to 200 * 0.2 = 40 and
    // blue rises to 200 * 0.8 = 160.
    EXPECT_EQ(ps.color_of(ps.at(1)), (color{40, 0, 160}));
}

TEST(particles, capacity_drops_the_excess_but_draws_the_same_randoms) {
    particle_system small(10), large(1000);
    const int a = small.add_type(flake()), b = large.add_type(flake());
    // Both generators start from one seed, so any difference later on can come only from the two
    // capacities.
    rt::random_generator r1(42), r2(42);
    particle_emitter e;
    e.region(0, 450, 0, 0, emitter_shape::rectangle);
    small.burst(e, a, 100, r1);
    large.burst(e, b, 100, r2);
    EXPECT_EQ(small.count(), 10);
    EXPECT_EQ(small.dropped(), 90);
    EXPECT_EQ(large.count(), 100);
    // Equal next values show that both generators moved on equally far: the 90 dropped particles
    // used up their random draws too. Skipping the draws of a dropped particle would make
    // everything drawn later depend on the capacity.
    EXPECT_EQ(r1.next_u64(), r2.next_u64());
    // The ones that fit are the same particles.
    EXPECT_DOUBLE_EQ(small.at(9).x, large.at(9).x);
    // Index 9 is the last one the small system could hold, so the excess is cut from the end of
    // the burst and nothing older is replaced.
    EXPECT_EQ(small.at(9).life, large.at(9).life);
}

TEST(particles, births_follow_the_type_ranges) {
    particle_system ps(2000);
    const int type = ps.add_type(flake());
    rt::random_generator rng(7);
    // The count equals the capacity, so no birth is dropped and all 2000 are examined.
    ps.create(type, 100, 50, 2000, rng);
    // The starting values lie outside the life range, so the first particle replaces both. There
    // are 341 whole lives from 60 to 400; 2000 draws are enough to meet both ends, and the fixed
    // seed makes the outcome repeatable.
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < ps.count(); ++i) {
        const particle& p = ps.at(i);
        EXPECT_GE(p.direction, 260);
        EXPECT_LE(p.direction, 280);
        EXPECT_GE(p.speed, 1);
        EXPECT_LE(p.speed, 5);
        EXPECT_GE(p.size, 0.1);
        EXPECT_LE(p.size, 0.15);
        lo = std::min(lo, p.life);
        hi = std::max(hi, p.life);
    }
    // Both ends of the life range are reachable, nothing outside it.
    EXPECT_EQ(lo, 60);
    EXPECT_EQ(hi, 400);
}

struct region_case {
    const char* name;
    emitter_shape shape;
};

// It holds no state of its own: each shape arrives through GetParam, and the test body builds its
// own system and generator.
class emitter_regions : public ::testing::TestWithParam<region_case> {};

TEST_P(emitter_regions, points_fall_inside_and_spread_over_the_region) {
    particle_system ps(4000);
    particle_type t;
    t.life_min = t.life_max = 5;
    const int type = ps.add_type(t);
    rt::random_generator rng(11);
    particle_emitter e;
    // The two calls order their arguments differently. A line takes its end points, (0, 0) and
    // (100, 50); a region takes the x range and then the y range. Both cover the same box, so the
    // bounds below serve every shape.
    if (GetParam().shape == emitter_shape::line)
        e.line(0, 0, 100, 50);
    else
        e.region(0, 100, 0, 50, GetParam().shape);
    ps.burst(e, type, 4000, rng);
    int left_half = 0;
    for (int i = 0; i < ps.count(); ++i) {
        const particle& p = ps.at(i);
        ASSERT_GE(p.x, 0);
        ASSERT_LE(p.x, 100);
        ASSERT_GE(p.y, 0);
        ASSERT_LE(p.y, 50);
        if (GetParam().shape == emitter_shape::ellipse) {
            // Distances from the centre (50, 25) are divided by the half axes 50 and 25, which
            // turns the ellipse into a unit circle. A corner such as (0, 0) passes the box checks
            // but gives 1 + 1 = 2 here and fails.
            const double dx = (p.x - 50) / 50, dy = (p.y - 25) / 25;
            ASSERT_LE(dx * dx + dy * dy, 1 + 1e-9);
        }
        if (GetParam().shape == emitter_shape::line) {
            ASSERT_NEAR(p.y, p.x / 2, 1e-9);
        }
        left_half += p.x < 50;
    }
    // Uniform: about half on each side (4000 draws: 3 sigma is about 95).
    EXPECT_NEAR(left_half, 2000, 150);
}

// The generator turns each case's name into the end of its test name, so the names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(shapes, emitter_regions,
                         ::testing::Values(region_case{"rectangle", emitter_shape::rectangle},
                                           region_case{"ellipse", emitter_shape::ellipse},
                                           region_case{"line", emitter_shape::line}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(particles, motion_speed_gravity_growth_and_turning) {
    particle_system ps(4);
    particle_type t;
    t.life_min = t.life_max = 100;
    t.speed_min = t.speed_max = 2;
    t.speed_incr = 1;
    t.dir_min = t.dir_max = 0;  // to the right
    t.size_min = t.size_max = 1;
    // After three steps the size is 0.1 and the fourth would take it to -0.2, so four steps are
    // the fewest that show the clamp.
    t.size_incr = -0.3;
    t.orient_incr = 5;
    const int type = ps.add_type(t);
    particle_type fall;
    fall.life_min = fall.life_max = 100;
    fall.gravity = 0.5;
    fall.gravity_dir = 270;  // down the screen
    const int g = ps.add_type(fall);
    rt::random_generator rng(13);
    ps.create(type, 0, 0, 1, rng);
    ps.create(g, 0, 0, 1, rng);
    for (int i = 0; i < 4; ++i) ps.step();
    const particle& p = ps.at(0);
    EXPECT_DOUBLE_EQ(p.x, 3 + 4 + 5 + 6);  // speed grows before each move
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_DOUBLE_EQ(p.size, 0);  // clamped at zero, not negative
    EXPECT_DOUBLE_EQ(p.orientation, 20);
    const particle& q = ps.at(1);
    EXPECT_NEAR(q.x, 0, 1e-9);
    // Gravity adds 0.5 to the downward speed before each move, so the four moves are 0.5, 1, 1.5
    // and 2. Screen y grows downwards, which makes the sum positive for direction 270.
    EXPECT_NEAR(q.y, 0.5 + 1 + 1.5 + 2, 1e-9);
    // Once gravity has acted, the direction reads -90 and not 270. The heading is the same but the
    // number is not, so code that compares directions must allow for both forms.
    EXPECT_NEAR(q.direction, -90, 1e-9);
}

TEST(particles, wiggle_swings_within_its_amount_around_the_direction) {
    particle_system ps(1);
    particle_type t = flake();
    // The life outlasts the 64 steps below, so index 0 stays valid throughout.
    t.life_min = t.life_max = 200;
    t.dir_min = t.dir_max = 270;
    t.speed_min = t.speed_max = 1;
    t.dir_wiggle = 10;
    const int type = ps.add_type(t);
    rt::random_generator rng(17);
    ps.create(type, 0, 0, 1, rng);
    double min_dx = 0, max_dx = 0, px = 0;
    for (int i = 0; i < 64; ++i) {
        ps.step();
        // At speed 1 and heading straight down, all sideways movement comes from the wiggle, so
        // the change in x is the sine of the current swing.
        const double dx = ps.at(0).x - px;
        px = ps.at(0).x;
        min_dx = std::min(min_dx, dx);
        max_dx = std::max(max_dx, dx);
    }
    // A swing of 10 degrees moves the particle at most sin(10) = 0.174 sideways in a step. The
    // checks want at least 80 per cent of that, about 0.139, on both sides, so a wiggle that leans
    // only one way fails.
    const double reach = std::sin(10 * 3.14159265358979323846 / 180);
    EXPECT_GT(max_dx, reach * 0.8);
    EXPECT_LT(max_dx, reach + 1e-9);
    EXPECT_LT(min_dx, -reach * 0.8);
}

TEST(particles, same_seed_same_particles) {
    particle_system a(100), b(100);
    const int ta = a.add_type(flake()), tb = b.add_type(flake());
    rt::random_generator r1(99), r2(99);
    particle_emitter e;
    e.region(0, 450, 0, 800, emitter_shape::rectangle);
    // Thirty frames of three births make 90 particles, below the capacity of 100, and no flake
    // lives under 60 frames. Nothing is dropped or ended, so this compares the births and the
    // motion alone.
    for (int frame = 0; frame < 30; ++frame) {
        a.burst(e, ta, 3, r1);
        b.burst(e, tb, 3, r2);
        a.step();
        b.step();
    }
    ASSERT_EQ(a.count(), b.count());
    for (int i = 0; i < a.count(); ++i) {
        EXPECT_DOUBLE_EQ(a.at(i).x, b.at(i).x);
        EXPECT_DOUBLE_EQ(a.at(i).y, b.at(i).y);
    }
}

TEST(particles, draw_batches_and_restores_the_blend) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    particle_system ps(100);
    particle_type glow = flake();
    glow.alphas(1, 1, 1);
    glow.blend = blend_mode::additive;
    particle_type plain = flake();
    plain.alphas(1, 1, 1);
    const int tg = ps.add_type(glow), tp = ps.add_type(plain);
    rt::random_generator rng(21);
    // The two types are interleaved on purpose. Drawn in creation order they make three runs,
    // glow, plain and glow; grouping them by type would save a draw call but change what lies over
    // what.
    ps.create(tg, 10, 10, 5, rng);
    ps.create(tp, 10, 10, 5, rng);
    ps.create(tg, 10, 10, 5, rng);
    r.begin_frame(450, 800);
    r.begin_world(0, 0, 450, 800);
    ps.draw(r);
    r.rectangle(0, 0, 1, 1, false);  // after the system the blend is normal again
    r.end_frame();
    // additive | normal | additive | normal (the rectangle)
    EXPECT_EQ(r.last_frame_stats().draw_calls, 4);
    // Fifteen particles and one rectangle, at four vertices each.
    EXPECT_EQ(r.last_frame_stats().vertices, 15 * 4 + 4);
    EXPECT_EQ(r.frame().commands.back().blend, blend_mode::normal);
}

// Particles of mixed lives end out of order; the ended ones must leave the count, the
// indexed view and the picture at once, and never keep a newcomer out of a full system,
// however long they wait in storage to be closed up.
TEST(particles, ended_particles_leave_at_once_and_make_room) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    // Two births a frame with lives of 1 to 9 ask for more room than six places, so the system
    // keeps running into its limit while particles end in mixed order.
    constexpr int capacity = 6;
    particle_system ps(capacity);
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = t.size_max = 1;
    t.speed_min = t.speed_max = 1;  // along x, a pixel a step: x tells the age
    t.life_min = 1;
    t.life_max = 9;
    const int type = ps.add_type(t);
    rt::random_generator rng(5);
    struct alive {
        int age, life;
    };
    // The expected particles, in creation order. The system must show the same order through at,
    // whatever gaps the ended ones leave in its storage.
    std::vector<alive> model;
    long model_dropped = 0;
    for (int frame = 0; frame < 80; ++frame) {
        for (int k = 0; k < 2; ++k) {
            const int before = ps.count();
            ps.create(type, 10, 10, 1, rng);
            // In a full system a birth only raises the dropped count. The count is read before the
            // call, since afterwards a full system and a just filled one look alike.
            if (before == capacity) {
                ++model_dropped;
                ASSERT_EQ(ps.count(), capacity) << "frame " << frame;
            } else {
                ASSERT_EQ(ps.count(), before + 1) << "frame " << frame;
                // The life is random, so it is read back from the system. The newcomer is found at
                // the old count, because births go to the end of the indexed view.
                model.push_back({0, ps.at(before).life});
            }
        }
        r.begin_frame(450, 800);
        r.begin_world(0, 0, 450, 800);
        ps.draw(r);
        r.end_frame();
        // Drawn before the step, so the newborns at age 0 are included. An ended particle that
        // still waited in storage would show up here as four extra vertices.
        ASSERT_EQ(r.last_frame_stats().vertices, static_cast<int>(model.size()) * 4)
            << "frame " << frame;
        ps.step();
        // Ageing comes before removal, as in step: a particle of life 1 is drawn once and goes at
        // the first step. The erase keeps the order of the rest, which the comparison by index
        // relies on.
        for (alive& a : model) ++a.age;
        std::erase_if(model, [](const alive& a) { return a.age >= a.life; });
        ASSERT_EQ(ps.count(), static_cast<int>(model.size())) << "frame " << frame;
        for (int i = 0; i < ps.count(); ++i) {
            EXPECT_EQ(ps.at(i).age, model[static_cast<size_t>(i)].age) << frame << " #" << i;
            EXPECT_EQ(ps.at(i).life, model[static_cast<size_t>(i)].life) << frame << " #" << i;
            EXPECT_EQ(ps.at(i).x, 10 + ps.at(i).age) << frame << " #" << i;
        }
    }
    EXPECT_EQ(ps.dropped(), model_dropped);
    EXPECT_GT(model_dropped, 0);  // the system was full at times
    ps.clear();
    EXPECT_EQ(ps.count(), 0);
    // Filling the system to the brim straight after clear shows that no place is still held by a
    // particle from before.
    ps.create(type, 0, 0, capacity, rng);
    EXPECT_EQ(ps.count(), capacity);
}

// The opacity a quad carries is alpha_of's at the particle's age, for short lives and long
// ones alike, and follows a type whose opacities are changed after its particles were made.
TEST(particles, drawn_opacity_follows_the_curve_and_a_changed_type) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    particle_system ps(400);
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = t.size_max = 1;
    t.life_min = 1;
    t.life_max = 150;
    t.alphas(0.2, 1, 0);
    const int type = ps.add_type(t);
    rt::random_generator rng(8);
    // The 300 particles fit into the capacity of 400, and their lives from 1 to 150 put many
    // different points of the curve into each frame.
    ps.create(type, 100, 100, 300, rng);
    const auto check = [&](int frame) {
        r.begin_frame(450, 800);
        r.begin_world(0, 0, 450, 800);
        ps.draw(r);
        r.end_frame();
        const auto& v = r.frame().vertices;
        // Counts the quads separately from the particles, since one with no opacity has no quad.
        // It moves on only past a drawn particle, which keeps the two lists in step.
        size_t quad = 0;
        for (int i = 0; i < ps.count(); ++i) {
            const double alpha = ps.alpha_of(ps.at(i));
            if (alpha <= 0) continue;  // not drawn
            ASSERT_LT(quad * 4, v.size()) << "frame " << frame;
            // The opacity is carried as a byte, limited to 1 and rounded to the nearest: 0.2 at
            // birth becomes 51.
            EXPECT_EQ(v[quad * 4].a, std::lround(std::min(alpha, 1.0) * 255))
                << "frame " << frame << ", age " << ps.at(i).age << " of " << ps.at(i).life;
            ++quad;
        }
        EXPECT_EQ(v.size(), quad * 4) << "frame " << frame;
    };
    for (int frame = 0; frame < 70; ++frame) {
        // By now the longer-lived particles have been through part of the old curve. They must
        // take the new one at once, so opacities worked out ahead for a type have to be renewed
        // when it changes.
        if (frame == 30) ps.type(type).alphas(1, 0.5, 0.25);  // fully drawn at birth now
        check(frame);
        ps.step();
    }
}

// A system wholly beyond the target is left out at once, by a box kept round its
// particles: what it leaves out must be what each particle's own test would. Sprays are
// swept from far beside the target, through it and far beyond, and each frame's quads
// are compared, byte for byte, with the canvas drawing every particle on its own.
struct sweep_case {
    const char* name;
    // Moves the emitter or the system, or changes what flies, before frame `frame`.
    void (*twist)(particle_system& ps, particle_emitter& e, int frame);
    // A wider spacing leaves time between bursts in which the particles only fly on and die out.
    int burst_every = 1;  // frames
};

// The twist runs before the burst and the step of its frame. An emitter at -1500 + 20 * frame
// passes x = 0 at frame 75 and ends at 2480, so a case meets the target from both sides.
const sweep_case sweeps[] = {
    {"the_emitter_swept_across",
     [](particle_system&, particle_emitter& e, int frame) { e.point(-1500 + 20.0 * frame, 300); }},
    {"the_system_moved_instead",
     [](particle_system& ps, particle_emitter& e, int frame) {
         e.point(200, 400);
         // The particles stay near one place within the system while its own offset carries them,
         // from 3000 through 0 at frame 120 and on to -1975. A box kept in the system's
         // coordinates must have the offset added before it is compared with the target.
         ps.y = 3000 - 25.0 * frame;
     }},
    {"quads_grown_to_reach_in_from_beside",
     [](particle_system& ps, particle_emitter& e, int frame) {
         e.point(-300, 300);
         // Handle 0 is the single type the test adds. The scale jumps while particles are already
         // in flight, so a reach taken from the old scale would be too small.
         if (frame == 100) ps.type(0).xscale = ps.type(0).yscale = 60;
     }},
    {"bursts_flying_in_from_beside",
     [](particle_system&, particle_emitter& e, int) { e.point(-40, 400); }, 40},
    {"a_particle_without_a_finite_place",
     [](particle_system& ps, particle_emitter& e, int frame) {
         e.point(-1500, 300);
         // For ten frames the offset makes every position not a number, then it returns. From
         // frame 150 only the new births lack a finite x, and they share the system with older,
         // finite particles. Comparisons with NaN are false, so a box test must not let such
         // values spoil it for good.
         if (frame == 100) ps.x = std::numeric_limits<double>::quiet_NaN();
         if (frame == 110) ps.x = 0;
         if (frame == 150) e.point(std::numeric_limits<double>::infinity(), 300);
     }},
    {"a_wiggle_for_a_while",
     [](particle_system& ps, particle_emitter& e, int frame) {
         e.point(-1500 + 20.0 * frame, 300);
         // The wiggle is switched on as the emitter goes from x = -300 to 300, with particles born
         // both before and during it.
         if (frame == 60) ps.type(0).dir_wiggle = 3;
         if (frame == 90) ps.type(0).dir_wiggle = 0;
     }},
};

class particle_sweep : public ::testing::TestWithParam<sweep_case> {};

TEST_P(particle_sweep, a_system_beyond_the_target_leaves_out_what_each_particle_would) {
    gfx_test::fixture_world w;
    null_renderer batch(w.sprites, gfx_test::make_atlas());
    null_renderer single(w.sprites, gfx_test::make_atlas());
    // Fifteen births a frame, each living at most 90 frames, stay under 1350, so the capacity
    // plays no part.
    particle_system ps(3000);
    particle_type t;
    t.shape = particle_shape::snow;
    t.size_min = 0.02, t.size_max = 0.1;
    t.one_color({247, 255, 254}).alphas(1, 1, 0.5);
    t.speed_min = 0, t.speed_max = 8;
    t.dir_min = 0, t.dir_max = 360;
    t.orient_min = 0, t.orient_max = 360;
    t.life_min = 6, t.life_max = 90;
    const int type = ps.add_type(t);
    particle_emitter e;
    rt::random_generator rng(5);
    int frames_with_none_drawn = 0, frames_with_some_drawn = 0;
    for (int frame = 0; frame < 200; ++frame) {
        GetParam().twist(ps, e, frame);
        if (frame % GetParam().burst_every == 0) ps.burst(e, type, 15, rng);
        ps.step();
        batch.begin_frame(450, 800);
        batch.begin_world(20, 30, 300, 500);
        ps.draw(batch);
        batch.end_frame();
        // The recorder takes the same draw as a list of single particles. Replaying it through the
        // second renderer gives the expected picture, with each particle judged on its own.
        draw_recorder each;
        ps.draw(each);
        single.begin_frame(450, 800);
        // The frame and the world view must match those of the batch renderer, or the vertices
        // would differ for reasons unrelated to the particles.
        single.begin_world(20, 30, 300, 500);
        for (const draw_record& r : each.records)
            single.shape_turned(static_cast<particle_shape>(r.id), r.x, r.y, r.xscale, r.yscale,
                                particle_turn(r.angle), r.col, r.alpha);
        single.end_frame();
        const vertex_array& got = batch.frame().vertices;
        const vertex_array& want = single.frame().vertices;
        // This must stop the test on a mismatch, because the byte comparison below reads as many
        // vertices from one array as the other holds.
        ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
        ASSERT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(vertex)), 0)
            << "frame " << frame;
        (got.empty() ? frames_with_none_drawn : frames_with_some_drawn) += ps.count() > 0;
    }
    // The sweep spends frames both wholly beyond the target and partly on it.
    EXPECT_GT(frames_with_none_drawn, 20);
    // Both counters skip frames without living particles. Without these two limits the comparison
    // could pass on empty pictures, or without ever leaving a system out.
    EXPECT_GT(frames_with_some_drawn, 20);
}

INSTANTIATE_TEST_SUITE_P(sweeps, particle_sweep, ::testing::ValuesIn(sweeps),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(particles, sines_and_cosines_match_the_library_within_a_few_units_in_the_last_place) {
    // Every quadrant, both sides of each 45-degree seam, negative angles, many turns, tiny
    // angles and huge ones. The reference reduces by whole
    // turns first (fmod is exact), so that it is exact itself up to its own rounding.
    const double angles[] = {
        0,     1e-9,   0.5,  30,     44.999999, 45,        45.000001,   60,     89.9,  91,    135,
        179.5, 200,    225,  269.99, 300,       315,       359.999,     360.25, 720.5, -0.75, -30,
        -45,   -134.9, -200, -359,   9000.125,  1e7 + 0.3, -1e9 - 17.4, 3e15,   -1e17};
    for (const double d : angles) {
        const double r = std::fmod(d, 360.0) * (3.14159265358979323846 / 180.0);
        const sine_cosine sc = sincos_degrees(d);
        EXPECT_NEAR(sc.sine, std::sin(r), 4e-16) << d << " degrees";
        // The tolerance is just under two steps of a double at 1, each about 2.2e-16.
        EXPECT_NEAR(sc.cosine, std::cos(r), 4e-16) << d << " degrees";
        EXPECT_EQ(sine_degrees(d), sc.sine) << d << " degrees";
    }
    // Whole quarter turns are exact: an unturned image, a straight fall.
    const struct {
        double degrees, sine, cosine;
    } quarters[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {270, -1, 0}, {-90, -1, 0}, {450, 1, 0}};
    // Compared without tolerance: going through radians would give a cosine of about 6e-17 at 90
    // degrees, enough to tilt what should be upright.
    for (const auto& q : quarters) {
        EXPECT_EQ(sincos_degrees(q.degrees).sine, q.sine) << q.degrees;
        EXPECT_EQ(sincos_degrees(q.degrees).cosine, q.cosine) << q.degrees;
    }
    // The last value overflows to minus infinity. An infinite angle has no remainder within a
    // turn, so it must come out as NaN, just as NaN does.
    for (const double d : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), -1e308 * 10}) {
        const sine_cosine sc = sincos_degrees(d);
        EXPECT_TRUE(std::isnan(sc.sine) && std::isnan(sc.cosine) && std::isnan(sine_degrees(d)))
            << d;
    }
    // A turn carries the angle together with its sine and cosine, and these must be the very
    // values sincos_degrees gives. The sweep test relies on that when it compares bytes.
    const turn t = particle_turn(30);
    EXPECT_EQ(t.degrees, 30);
    EXPECT_EQ(t.sine, sincos_degrees(30).sine);
    EXPECT_EQ(particle_turn(0).cosine, 1);
}

TEST(particles, types_per_system_are_limited) {
    particle_system ps(1);
    // Handles are given out in order from 0, and a full table answers -1 without disturbing the
    // earlier ones.
    for (int i = 0; i < particle_system::max_types; ++i) EXPECT_EQ(ps.add_type({}), i);
    EXPECT_EQ(ps.add_type({}), -1);
    rt::random_generator rng(1);
    ps.create(-1, 0, 0, 5, rng);  // an invalid handle emits nothing
    EXPECT_EQ(ps.count(), 0);
}

}  // namespace
