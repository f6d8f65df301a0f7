// The world's per-type lists and the remembered mask shapes behind its queries: a query
// about one type must give what a walk over every instance would, in creation order,
// while instances come and go in the middle of a step, and a shape remembered from an
// earlier question must never outlive a move, a turn or a new sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/instance_pool.hpp"
#include "runtime/core/world.hpp"
#include "runtime/gfx/draw_recorder.hpp"

namespace {

class Thing : public rt::Instance {
    RT_OBJECT(Thing, rt::Instance)
  public:
    std::string tag;
};
class Tree : public Thing {
    RT_OBJECT(Tree, Thing)
};
class Pine : public Tree {
    RT_OBJECT(Pine, Tree)
};
class Rock : public Thing {
    RT_OBJECT(Rock, Thing)
};
// Instances that come and go every frame take the same slots again.
class Mark : public rt::Instance {
    RT_OBJECT(Mark, rt::Instance)
    RT_POOLED(Mark, 4)
};

// In its step: destroys what it was told to, makes a Pine, and records what the queries
// answered right after.
class Gardener : public rt::Instance {
    RT_OBJECT(Gardener, rt::Instance)
  public:
    rt::Instance* fell = nullptr;
    int seen_in_with = 0, counted_after = 0;
    rt::instance_id planted = rt::noone;
    void on_step() override {
        if (fell) fell->destroy();
        planted = w().create<Pine>(0, 0).id;
        w().with<Tree>([&](Tree&) { ++seen_in_with; });
        counted_after = w().instance_number<Tree>();
    }
};

struct type_lists : ::testing::Test {
    rt::sprite_table sprites;
    rt::room_table rooms;
    rt::gfx::draw_recorder canvas;
    rt::sprite_id square = rt::sprite_id::none, bar = rt::sprite_id::none;

    type_lists() {
        std::string error;
        sprites.parse(
            "square frames=1 size=20x20 origin=10,10\n"
            "bar frames=1 size=40x4 origin=20,2\n",
            error);
        rooms.parse("room r 1000 1000\n", error);
        square = sprites.find("square");
        bar = sprites.find("bar");
    }
    template <class T>
    T& put(rt::world& w, std::string tag, double x = 0, double y = 0) {
        T& t = w.create<T>(x, y);
        t.tag = std::move(tag);
        t.sprite_index = square;
        return t;
    }
    // Tags of the live instances of T, in the order the world's lists give them.
    template <class T>
    static std::string tags(rt::world& w) {
        std::string s;
        w.with<T>([&](T& t) { s += t.tag; });
        return s;
    }
    // The same through nth, which goes through the list by index.
    static std::string tags_by_nth(const rt::world& w, const rt::object_type& t) {
        std::string s;
        for (int k = 0; k < w.count(t); ++k) s += static_cast<Thing*>(w.nth(t, k))->tag;
        return s;
    }
};

TEST_F(type_lists, each_type_sees_itself_and_its_children_in_creation_order) {
    rt::world w(sprites, rooms);
    w.start("r");
    put<Tree>(w, "a");
    put<Rock>(w, "b");
    put<Pine>(w, "c");
    put<Thing>(w, "d");
    put<Tree>(w, "e");
    struct row {
        const rt::object_type& type;
        const char* expected;
    };
    const row rows[] = {
        {Thing::type(), "abcde"}, {Tree::type(), "ace"}, {Pine::type(), "c"},
        {Rock::type(), "b"},      {Mark::type(), ""},  // never made: an empty answer
    };
    for (const row& r : rows) {
        EXPECT_EQ(tags_by_nth(w, r.type), r.expected) << r.type.name;
        std::string s;
        w.with(r.type, [&](rt::Instance& i) { s += static_cast<Thing&>(i).tag; });
        EXPECT_EQ(s, r.expected) << r.type.name;
    }
    EXPECT_EQ(w.count(rt::Instance::type()), 5);
    EXPECT_EQ(w.nth(Tree::type(), 3), nullptr);
}

TEST_F(type_lists, made_and_destroyed_during_a_step_as_the_frame_order_says) {
    rt::world w(sprites, rooms);
    w.start("r");
    Tree& first = put<Tree>(w, "a", 100, 100);
    put<Pine>(w, "b", 300, 300);
    Gardener& g = w.create<Gardener>(0, 0);
    g.fell = &first;
    w.run_frame(canvas, 450, 800);
    // Made in the step, the Pine is in every query at once (the walk began after it);
    // destroyed in the same step, the first tree is in none.
    EXPECT_EQ(g.seen_in_with, 2);  // b and the new Pine
    EXPECT_EQ(g.counted_after, 2);
    // The destroyed one left the lists at once, its slot freed at the end of the frame.
    EXPECT_EQ(w.collision_rectangle(90, 90, 110, 110, Tree::type()), nullptr);
    EXPECT_EQ(w.nth(Tree::type(), 0)->id, w.nth(Pine::type(), 0)->id);
    EXPECT_EQ(w.nth(Tree::type(), 1)->id, g.planted);  // creation order kept
    g.fell = nullptr;
    w.run_frame(canvas, 450, 800);
    EXPECT_EQ(w.instance_number<Tree>(), 3);
    EXPECT_EQ(w.instance_number<Pine>(), 3);
    EXPECT_EQ(tags<Thing>(w), "b");  // the planted Pines carry no tag
}

// A walk over a type's list leaves out what is made during the walk (it joins from the
// next one) and skips what is destroyed before its turn.
TEST_F(type_lists, a_walk_sees_the_instances_alive_when_it_began) {
    rt::world w(sprites, rooms);
    w.start("r");
    put<Tree>(w, "a");
    Tree& b = put<Tree>(w, "b");
    put<Tree>(w, "c");
    std::string walked;
    w.with<Tree>([&](Tree& t) {
        walked += t.tag;
        if (t.tag == "a") {
            b.destroy();
            put<Pine>(w, "n");  // grows the list under the walk
        }
    });
    EXPECT_EQ(walked, "ac");
    EXPECT_EQ(tags<Tree>(w), "acn");
}

// A pooled slot taken again after a frame's end holds a new instance: the lists must
// forget the old one, or it would be counted twice at the same address.
TEST_F(type_lists, pooled_slots_reused_from_frame_to_frame_are_counted_once) {
    rt::world w(sprites, rooms);
    w.start("r");
    std::vector<rt::instance_id> seen;
    for (int frame = 0; frame < 12; ++frame) {
        Mark& m = w.create<Mark>(frame, 0);
        m.sprite_index = square;
        seen.push_back(m.id);
        if (frame >= 2) w.nth(Mark::type(), 0)->destroy();  // the oldest goes
        w.run_frame(canvas, 450, 800);
        ASSERT_EQ(w.instance_number<Mark>(), frame >= 2 ? 2 : frame + 1) << "frame " << frame;
    }
    // The last two made, oldest first, both findable by a query at their places.
    EXPECT_EQ(w.nth(Mark::type(), 0)->id, seen[10]);
    EXPECT_EQ(w.nth(Mark::type(), 1)->id, seen[11]);
    EXPECT_EQ(w.collision_rectangle(20.5, 0, 20.5, 0, Mark::type())->id, seen[11]);
    EXPECT_EQ(w.collision_rectangle(-5, 0, -5, 0, Mark::type()),
              nullptr);  // only gone ones lay there
}

// Every input of the shape changes it; asking again after each change must give the new
// box, never the remembered one.
TEST_F(type_lists, a_remembered_shape_follows_every_change_of_the_instance) {
    rt::world w(sprites, rooms);
    w.start("r");
    Thing& t = put<Thing>(w, "t", 100, 100);
    struct row {
        const char* change;
        void (*apply)(Thing&, rt::sprite_id bar);
        rt::rect box;
    };
    const row rows[] = {
        {"as made", [](Thing&, rt::sprite_id) {}, {90, 90, 110, 110}},
        {"moved", [](Thing& i, rt::sprite_id) { i.x = 200; }, {190, 90, 210, 110}},
        {"wider", [](Thing& i, rt::sprite_id) { i.image_xscale = 2; }, {180, 90, 220, 110}},
        {"taller", [](Thing& i, rt::sprite_id) { i.image_yscale = 0.5; }, {180, 95, 220, 105}},
        {"turned", [](Thing& i, rt::sprite_id) { i.image_angle = 90; }, {195, 80, 205, 120}},
        {"other sprite",
         [](Thing& i, rt::sprite_id b) { i.sprite_index = b; },
         {199, 60, 201, 140}},
        {"other mask",
         [](Thing& i, rt::sprite_id) { i.mask_index = i.w().sprites().find("square"); },
         {195, 80, 205, 120}},
        {"back",
         [](Thing& i, rt::sprite_id) {
             i.mask_index = rt::gfx::no_sprite;
             i.sprite_index = i.w().sprites().find("square");
             i.image_angle = 0;
             i.image_xscale = i.image_yscale = 1;
             i.y = 300;
         },
         {190, 290, 210, 310}},
        {"no sprite",
         [](Thing& i, rt::sprite_id) { i.sprite_index = rt::gfx::no_sprite; },
         {200, 300, 200, 300}},
    };
    for (const row& r : rows) {
        r.apply(t, bar);
        for (int again = 0; again < 2; ++again) {  // worked out, then remembered
            const rt::rect b = t.bbox();
            EXPECT_NEAR(b.left, r.box.left, 1e-9) << r.change;
            EXPECT_NEAR(b.top, r.box.top, 1e-9) << r.change;
            EXPECT_NEAR(b.right, r.box.right, 1e-9) << r.change;
            EXPECT_NEAR(b.bottom, r.box.bottom, 1e-9) << r.change;
        }
    }
    // A shape asked at another place does not stand in for the instance's own.
    t.sprite_index = square;
    const rt::rect there = t.mask_quad_at(500, 500).bounds();
    EXPECT_NEAR(there.left, 490, 1e-9);
    EXPECT_NEAR(t.bbox().left, 190, 1e-9);
}

}  // namespace
