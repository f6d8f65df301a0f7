// Easing curves and the eased-move service: end points, the curves' known values, the
// delay in frames and exact arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/core/world.hpp"
#include "runtime/gfx/draw_recorder.hpp"
#include "runtime/tween/easing.hpp"

namespace {

TEST(easing, curves_meet_their_known_values) {
    struct row {
        rt::ease curve;
        double t, value;
    };
    const row rows[] = {
        {rt::ease::in_sine, 0, 0},
        {rt::ease::in_sine, 1, 1},
        {rt::ease::in_sine, 0.5, 1 - std::cos(std::numbers::pi / 4)},
        {rt::ease::out_sine, 0.5, std::sin(std::numbers::pi / 4)},
        {rt::ease::out_bounce, 0, 0},
        {rt::ease::out_bounce, 1, 1},
        // The bounce's segments join: 1/2.75 ends the first arc at exactly 1.
        {rt::ease::out_bounce, 1 / 2.75, 1},
        {rt::ease::out_bounce, 2 / 2.75, 1},
        {rt::ease::out_bounce, 0.5, 0.765625},
        {rt::ease::linear, 0.25, 0.25},
        {rt::ease::out_sine, 2, 1},
        {rt::ease::out_bounce, -1, 0},
    };
    for (const row& r : rows)
        EXPECT_NEAR(rt::ease_value(r.curve, r.t), r.value, 1e-12)
            << static_cast<int>(r.curve) << " at " << r.t;
}

class Mover : public rt::Instance {
    RT_OBJECT(Mover, rt::Instance)
};

TEST(eased_move, waits_its_delay_then_arrives_exactly_after_its_duration) {
    rt::sprite_table sprites;
    rt::room_table rooms;
    std::string error;
    rooms.parse("room r 100 100\n", error);
    rt::world w(sprites, rooms);
    rt::gfx::draw_recorder canvas;
    w.start("r");
    Mover& m = w.create<Mover>(0, 0);
    w.tweens.start({m.id, 0, 0, 100, 50, /*delay*/ 2, /*duration*/ 4, 0, rt::ease::out_bounce});
    std::vector<double> xs;
    for (int f = 0; f < 8; ++f) {
        w.run_frame(canvas, 100, 100);
        xs.push_back(m.x);
    }
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[1], 0);
    EXPECT_NEAR(xs[2], 100 * rt::ease_out_bounce(0.25), 1e-9);
    EXPECT_EQ(xs[5], 100);
    EXPECT_EQ(m.y, 50);
    EXPECT_FALSE(w.tweens.active(m.id));
    // A move on a destroyed instance is dropped without touching anything.
    Mover& gone = w.create<Mover>(0, 0);
    w.tweens.start({gone.id, 0, 0, 10, 10, 0, 10, 0, rt::ease::linear});
    gone.destroy();
    w.run_frame(canvas, 100, 100);
    EXPECT_EQ(w.tweens.size(), 0u);
}

}  // namespace
