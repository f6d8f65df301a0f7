// The backend's touch and key bookkeeping: which touch point each finger gets, and the
// event stream the app sees staying consistent (no lone releases, no double presses, and
// everything let go at once).
#include <gtest/gtest.h>

#include <vector>

#include "runtime/platform/sdl/held_inputs.hpp"
#include "runtime/platform/sdl/touch_slots.hpp"

namespace {

using namespace rt::platform;
using kind = rt::input_event::kind;

TEST(touch_slots, fingers_take_the_lowest_free_point_as_they_land) {
    touch_slots s;
    const touch_owner a{7, 100}, b{7, 101}, c{7, 102}, d{7, 103}, e{7, 104};
    const touch_owner other_device{8, 100}, mouse{-1, 0};
    enum op { land, lift, take0 };
    struct row {
        op what;
        touch_owner who;
        int want;  // the point, or for take0 1/0 for taken or not
    };
    const row rows[] = {
        {land, b, 0},  // the first finger down is point 0, whatever its id
        {land, a, 1},
        {land, b, 0},             // a finger that holds a point keeps it
        {take0, mouse, 0},        // the mouse cannot take a point a finger holds
        {land, other_device, 2},  // the same finger id on another device is another finger
        {land, c, 3},
        {land, d, -1},  // a fifth finger is ignored
        {lift, d, -1},  // and lifting it frees nothing
        {lift, b, 0},
        {land, e, 0},  // the freed point goes to the next finger
        {lift, e, 0},
        {take0, mouse, 1},
        {land, d, -1},  // all four held again: a, other_device, c and the mouse
        {lift, mouse, 0},
        {lift, a, 1},
        {land, d, 0},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const row& r = rows[i];
        const int got = r.what == land   ? s.land(r.who)
                        : r.what == lift ? s.lift(r.who)
                                         : (s.take(r.who, 0) ? 1 : 0);
        EXPECT_EQ(got, r.want) << "step " << i;
    }
    EXPECT_EQ(s.find(c), 3);
    s.clear();
    EXPECT_EQ(s.find(c), -1);
    EXPECT_EQ(s.land(c), 0);
}

TEST(held_inputs, only_consistent_events_pass_and_release_all_lets_go) {
    held_inputs h;
    const int space = static_cast<int>(rt::key::space), left = static_cast<int>(rt::key::left);
    struct row {
        rt::input_event e;
        bool passes;
    };
    const row rows[] = {
        {{kind::touch_move, 0, 5, 5}, false},  // a move with nothing held
        {{kind::touch_up, 0, 5, 5}, false},
        {{kind::touch_down, 0, 10, 20}, true},
        {{kind::touch_down, 0, 11, 21}, false},  // already down
        {{kind::touch_move, 0, 30, 40}, true},
        {{kind::touch_down, 2, 50, 60}, true},
        {{kind::touch_down, 4, 0, 0}, false},  // no such point
        {{kind::key_down, space}, true},
        {{kind::key_down, space}, false},  // the controller's button while the key is held
        {{kind::key_up, left}, false},     // the up of a key whose down was not passed
        {{kind::key_down, left}, true},
        {{kind::key_down, static_cast<int>(rt::key::count)}, false},
        // The focus is no input held: it always passes and holds nothing.
        {{kind::focus_lost}, true},
        {{kind::focus_lost}, true},
        {{kind::focus_gained}, true},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(h.pass(rows[i].e), rows[i].passes) << "event " << i;

    const std::vector<rt::input_event> released = h.release_all();
    struct want {
        kind type;
        int index;
        double x, y;
    };
    const want wants[] = {{kind::touch_up, 0, 30, 40},
                          {kind::touch_up, 2, 50, 60},
                          {kind::key_up, space, 0, 0},
                          {kind::key_up, left, 0, 0}};
    ASSERT_EQ(released.size(), std::size(wants));
    for (size_t i = 0; i < released.size(); ++i) {
        EXPECT_EQ(released[i].type, wants[i].type) << i;
        EXPECT_EQ(released[i].index, wants[i].index) << i;
        EXPECT_EQ(released[i].x, wants[i].x) << i;
        EXPECT_EQ(released[i].y, wants[i].y) << i;
    }
    EXPECT_TRUE(h.release_all().empty()) << "nothing is held after a release";
    EXPECT_FALSE(h.pass({kind::key_up, space})) << "nor after it";
    EXPECT_TRUE(h.pass({kind::touch_down, 0, 1, 1}));
}

}  // namespace
