// Collision queries: masks turned and scaled, rectangles and segments against bounding
// boxes, touching edges, children included, the nearest instance.
#include <gtest/gtest.h>

#include "runtime/core/world.hpp"

namespace {

class Box : public rt::Instance {
    RT_OBJECT(Box, rt::Instance)
};
class SmallBox : public Box {
    RT_OBJECT(SmallBox, Box)
};
class Other : public rt::Instance {
    RT_OBJECT(Other, rt::Instance)
};

struct collision : ::testing::Test {
    rt::sprite_table sprites;
    rt::room_table rooms;
    rt::sprite_id square = rt::sprite_id::none, bar = rt::sprite_id::none;

    collision() {
        std::string error;
        // A 20x20 square centred on its origin, and a 40x4 bar centred on its origin.
        sprites.parse(
            "square frames=1 size=20x20 origin=10,10\n"
            "bar frames=1 size=40x4 origin=20,2\n",
            error);
        rooms.parse("room r 1000 1000\n", error);
        square = sprites.find("square");
        bar = sprites.find("bar");
    }
    template <class T>
    T& put(rt::world& w, double x, double y, rt::sprite_id sprite, double angle = 0) {
        T& t = w.create<T>(x, y);
        t.sprite_index = sprite;
        t.image_angle = angle;
        return t;
    }
};

TEST_F(collision, rectangle_against_bounding_boxes) {
    rt::world w(sprites, rooms);
    w.start("r");
    put<Box>(w, 100, 100, square);  // box 90..110
    struct row {
        double x1, y1, x2, y2;
        bool hit;
    };
    const row rows[] = {
        {0, 0, 89, 89, false},      {0, 0, 90, 90, true},  // touching a corner counts
        {110, 100, 120, 100, true}, {110.01, 0, 200, 200, false},
        {100, 95, 100, 85, true},  // zero-width path, corners given in any order
        {95, 95, 105, 105, true},  // inside
    };
    for (const row& r : rows)
        EXPECT_EQ(w.collision_rectangle(r.x1, r.y1, r.x2, r.y2, Box::type()) != nullptr, r.hit)
            << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2;
    EXPECT_EQ(w.collision_rectangle(0, 0, 1000, 1000, Other::type()), nullptr);
}

TEST_F(collision, rotated_mask_grows_the_bounding_box_and_turns_the_shape) {
    rt::world w(sprites, rooms);
    w.start("r");
    Box& b = put<Box>(w, 500, 500, bar, 90);  // now 4 wide and 40 tall
    const rt::rect bb = b.bbox();
    EXPECT_NEAR(bb.left, 498, 1e-9);
    EXPECT_NEAR(bb.right, 502, 1e-9);
    EXPECT_NEAR(bb.top, 480, 1e-9);
    EXPECT_NEAR(bb.bottom, 520, 1e-9);
    // At 45 degrees the box is large but the bar's corners are empty.
    b.image_angle = 45;
    Other& probe = put<Other>(w, 0, 0, square);
    probe.image_xscale = probe.image_yscale = 0.1;  // a 2x2 probe
    EXPECT_NE(w.place_meeting(probe, 500, 500, Box::type()), nullptr);
    EXPECT_EQ(w.place_meeting(probe, 512, 512, Box::type()), nullptr);  // in the box, off the bar
    EXPECT_TRUE(b.bbox().contains(512, 512));
    EXPECT_NE(w.place_meeting(probe, 512, 488, Box::type()), nullptr);  // along the bar
}

TEST_F(collision, queries_include_children_and_skip_the_caller_and_the_dead) {
    rt::world w(sprites, rooms);
    w.start("r");
    SmallBox& child = put<SmallBox>(w, 100, 100, square);
    Box& self = put<Box>(w, 100, 100, square);
    EXPECT_EQ(w.place_meeting(self, 100, 100, Box::type()), &child);
    child.destroy();
    EXPECT_EQ(w.place_meeting(self, 100, 100, Box::type()), nullptr);
    EXPECT_EQ(w.collision_rectangle(0, 0, 200, 200, Box::type(), &self), nullptr);
}

TEST_F(collision, line_against_bounding_boxes) {
    rt::world w(sprites, rooms);
    w.start("r");
    put<Box>(w, 100, 100, square);
    EXPECT_NE(w.collision_line(0, 0, 200, 200, Box::type()), nullptr);     // diagonal through
    EXPECT_EQ(w.collision_line(0, 0, 200, 50, Box::type()), nullptr);      // passes above
    EXPECT_NE(w.collision_line(100, 0, 100, 90, Box::type()), nullptr);    // ends on the edge
    EXPECT_EQ(w.collision_line(100, 0, 100, 89.9, Box::type()), nullptr);  // stops short
}

TEST_F(collision, nearest_instance_ties_keep_creation_order) {
    rt::world w(sprites, rooms);
    w.start("r");
    Box& a = put<Box>(w, 10, 0, square);
    put<Box>(w, -10, 0, square);
    Box& c = put<Box>(w, 3, 4, square);
    EXPECT_EQ(w.instance_nearest(0, 0, Box::type()), &c);
    c.destroy();
    EXPECT_EQ(w.instance_nearest(0, 0, Box::type()), &a);
    EXPECT_EQ(w.instance_nearest(0, 0, Other::type()), nullptr);
}

}  // namespace
