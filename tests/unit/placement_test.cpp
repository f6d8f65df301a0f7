// Pinning instances to others and the instance list helpers.
#include "game/util/placement.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/gfx/draw_recorder.hpp"

namespace {

class Thing : public rt::Instance {
    RT_OBJECT(Thing, rt::Instance)
};
// Exists to show that a search by Thing also finds its children, while a search by SubThing leaves
// plain Things out.
class SubThing : public Thing {
    RT_OBJECT(SubThing, Thing)
};

// The tables are filled before any test body builds its world from them. The box sprite is the
// first one, hence id 0, and its origin is its top left corner.
struct placement : ::testing::Test {
    rt::sprite_table sprites;
    rt::room_table rooms;
    placement() {
        std::string error;
        sprites.parse("box frames=1 size=10x10 origin=0,0\n", error);
        rooms.parse("room r 500 500\n", error);
    }
};

TEST_F(placement, stick_to_angle_turns_the_offset_with_the_other) {
    rt::world w(sprites, rooms);
    w.start("r");
    Thing& base = w.create<Thing>(100, 100);
    Thing& rider = w.create<Thing>(0, 0);
    // A plain sum, without rotation: 100 + 10 and 100 - 5.
    snow::stick_to(rider, base, 10, -5);
    EXPECT_EQ(rider.x, 110);
    EXPECT_EQ(rider.y, 95);
    base.image_angle = 90;  // an offset to the right now points up (y down)
    // Turned by 90 degrees, the offset (10, 0) becomes (0, -10), giving (100, 90). The last
    // argument adds to the base's angle: 90 + 15 = 105.
    snow::stick_to_angle(rider, base, 10, 0, 15);
    EXPECT_NEAR(rider.x, 100, 1e-9);
    EXPECT_NEAR(rider.y, 90, 1e-9);
    EXPECT_EQ(rider.image_angle, 105);
}

TEST_F(placement, nearest_list_orders_by_distance_and_random_list_holds_everyone) {
    rt::world w(sprites, rooms);
    w.start("r");
    const rt::instance_id far = w.create<Thing>(50, 0).id;
    const rt::instance_id tie1 = w.create<SubThing>(0, 10).id;  // children count
    const rt::instance_id tie2 = w.create<Thing>(10, 0).id;
    const rt::instance_id close = w.create<Thing>(1, 1).id;
    // Distances are about 1.4, 10, 10 and 50. The two at equal distance are expected in the order
    // they were created.
    EXPECT_EQ(snow::instance_nearest_list(w, 0, 0, Thing::type()),
              (std::vector<rt::instance_id>{close, tie1, tie2, far}));
    EXPECT_TRUE(snow::instance_nearest_list(w, 0, 0, SubThing::type()).size() == 1);

    auto shuffled = snow::instance_list_random(w, Thing::type());
    // The order is random, so sorting leaves only membership to compare; ids rise with creation,
    // which gives the expected order.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<rt::instance_id>{far, tie1, tie2, close}));
}

TEST_F(placement, mouse_over_includes_the_edges) {
    rt::world w(sprites, rooms);
    rt::gfx::draw_recorder canvas;
    w.start("r");
    // An interface as large as the view means pointer positions need no scaling, so the rows below
    // can be read as room coordinates.
    w.gui_w = w.view.w;
    w.gui_h = w.view.h;
    Thing& t = w.create<Thing>(100, 100);  // box 100..110
    t.sprite_index = rt::sprite_id{0};
    struct row {
        double x, y;
        bool over;
    };
    for (const row r : {row{100, 100, true}, row{110, 110, true}, row{105, 99.9, false},
                        row{110.1, 105, false}}) {
        // A queued move takes effect only when a frame runs, so the check follows run_frame.
        w.input.queue({rt::input_event::kind::touch_move, 0, r.x, r.y});
        w.run_frame(canvas, 10, 10);
        EXPECT_EQ(snow::mouse_over(t), r.over) << r.x << "," << r.y;
    }
}

}  // namespace
