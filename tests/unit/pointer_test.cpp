// Touch input and the primary pointer's events per instance: one-frame flags, the
// release over an instance coming before the release anywhere, enter and leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/world.hpp"
#include "runtime/gfx/draw_recorder.hpp"

namespace {

class Pad : public rt::Instance {
    RT_OBJECT(Pad, rt::Instance)
  public:
    std::vector<std::string> events;
    void on_pointer_pressed() override { events.push_back("press"); }
    void on_pointer_released() override { events.push_back("release"); }
    void on_pointer_enter() override { events.push_back("enter"); }
    void on_pointer_leave() override { events.push_back("leave"); }
    void on_pointer_released_anywhere() override { events.push_back("release_anywhere"); }
};

struct pointer : ::testing::Test {
    rt::sprite_table sprites;
    rt::room_table rooms;
    rt::gfx::draw_recorder canvas;
    pointer() {
        std::string error;
        sprites.parse("pad frames=1 size=100x50 origin=0,0\n", error);
        rooms.parse("room r 1000 1000 view=500x1000\n", error);
    }
    using ev = rt::input_event::kind;
};

TEST_F(pointer, flags_last_one_frame_and_a_tap_within_a_frame_counts) {
    rt::world w(sprites, rooms);
    w.start("r");
    w.input.queue({ev::touch_down, 2, 10, 20});
    w.run_frame(canvas, 10, 10);
    EXPECT_TRUE(w.input.touch(2).pressed);
    EXPECT_TRUE(w.input.touch(2).down);
    w.run_frame(canvas, 10, 10);
    EXPECT_FALSE(w.input.touch(2).pressed);
    EXPECT_TRUE(w.input.any_touch_down());
    // Down and up between two frames: both edges are seen in the one frame.
    w.input.queue({ev::touch_up, 2});
    w.input.queue({ev::touch_down, 1, 5, 5});
    w.input.queue({ev::touch_up, 1});
    w.run_frame(canvas, 10, 10);
    EXPECT_TRUE(w.input.touch(2).released);
    EXPECT_TRUE(w.input.touch(1).pressed);
    EXPECT_TRUE(w.input.touch(1).released);
    EXPECT_FALSE(w.input.any_touch_down());
    // Key repeat is not a new press.
    w.input.queue({ev::key_down, static_cast<int>(rt::key::space)});
    w.run_frame(canvas, 10, 10);
    w.input.queue({ev::key_down, static_cast<int>(rt::key::space)});
    w.run_frame(canvas, 10, 10);
    EXPECT_FALSE(w.input.key_pressed(rt::key::space));
    EXPECT_TRUE(w.input.key_down(rt::key::space));
}

TEST_F(pointer, instance_events_hit_test_in_room_coordinates) {
    rt::world w(sprites, rooms);
    w.start("r");
    w.gui_w = 250;  // the interface is half the view's size: pointer (x, y) is room (2x, 2y)
    w.gui_h = 500;
    w.view.x = 100;
    Pad& pad = w.create<Pad>(300, 100);  // room box 300..400 x 100..150
    pad.sprite_index = rt::sprite_id{0};
    auto step = [&](rt::input_event e) {
        w.input.queue(e);
        w.run_frame(canvas, 10, 10);
    };
    step({ev::touch_down, 0, 110, 60});  // room (320, 120): on the pad
    EXPECT_EQ(pad.events, (std::vector<std::string>{"enter", "press"}));
    pad.events.clear();
    step({ev::touch_move, 0, 10, 60});  // room (120, 120): off it
    EXPECT_EQ(pad.events, (std::vector<std::string>{"leave"}));
    pad.events.clear();
    step({ev::touch_move, 0, 120, 70});
    step({ev::touch_up, 0});
    EXPECT_EQ(pad.events, (std::vector<std::string>{"enter", "release", "release_anywhere"}));
    pad.events.clear();
    // Touch point 1 is not the primary pointer.
    step({ev::touch_down, 1, 110, 60});
    EXPECT_TRUE(pad.events.empty());
}

}  // namespace
