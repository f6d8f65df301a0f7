// The carved trail: each mark draws the band back to the mark before it, a lighter rim
// under a darker core, shifted toward the side the rider was moving; marks scroll with
// the world, go once well above the room, and come from a fixed pool.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.hpp"
#include "game/rider/objSnowMark.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using rt::gfx::draw_record;

struct trail : ::testing::Test {
    test::running_game run{"rm_mountain"};
    rt::world& w() { return run.w(); }

    snow::objSnowMark& mark(double x, double y, rt::instance_ref prev = {}) {
        auto& m = w().create<snow::objSnowMark>(x, y);
        m.previd = prev;
        return m;
    }
    std::vector<draw_record> lines() const {
        std::vector<draw_record> out;
        for (const auto& r : run.canvas.records)
            if (r.what == draw_record::kind::line) out.push_back(r);
        return out;
    }
    void draw_only(snow::objSnowMark& m) {
        run.canvas.begin_frame(1080, 1920);
        m.on_draw(run.canvas);
    }
};

TEST_F(trail, a_segment_is_a_rim_then_a_core_shifted_by_the_newer_marks_speed) {
    struct band {
        double hsp, max_hsp, width;
        double shift;  // of both ends
        double core;   // thickness of the second line
    } cases[] = {
        {6, 6, 30, 10, 23},          // full speed right: a third of the width
        {-6.24, 6.24, 60, -20, 45},  // full speed left
        {0, 6, 45, 0, 34},           // 33.75 rounds up
        {3, 6, 20, 20.0 / 6, 15},    // half speed: a sixth
        {1, 0, 20, 0, 15},           // no limit: no shift rather than a division by zero
    };
    for (const band& b : cases) {
        const auto& older = mark(100, 50);
        auto& newer = mark(110, 60, {older.id});
        newer.hsp = b.hsp;
        newer.max_hsp = b.max_hsp;
        newer.width = b.width;
        draw_only(newer);
        const auto ls = lines();
        ASSERT_EQ(ls.size(), 2u) << b.hsp;
        for (const auto& l : ls) {
            EXPECT_NEAR(l.x, 110 + b.shift, 1e-9);
            EXPECT_EQ(l.y, 61);  // one pixel below the newer mark
            EXPECT_NEAR(l.a, 100 + b.shift, 1e-9);
            EXPECT_EQ(l.b, 50);
        }
        EXPECT_EQ(ls[0].col, snow::objSnowMark::rim);
        EXPECT_EQ(ls[0].xscale, b.width);
        EXPECT_EQ(ls[1].col, snow::objSnowMark::core);
        EXPECT_EQ(ls[1].xscale, b.core);
    }
}

TEST_F(trail, a_mark_without_a_live_previous_mark_draws_nothing) {
    auto& first = mark(100, 50);
    draw_only(first);
    EXPECT_TRUE(lines().empty()) << "the start of a trail";

    auto& second = mark(100, 60, {first.id});
    first.destroy();
    draw_only(second);
    EXPECT_TRUE(lines().empty()) << "its older end has gone";
}

TEST_F(trail, marks_scroll_and_go_only_once_more_than_30_above_the_top) {
    run.g->globals().game_over = true;  // the rider holds the scroll at 0
    const rt::instance_id at_edge = mark(100, -30).id;
    const rt::instance_id beyond = mark(100, -30.01).id;
    run.frame();
    EXPECT_TRUE(w().exists(at_edge));
    EXPECT_FALSE(w().exists(beyond));

    // Tested before the move: a mark that passes -30 in its move is kept one step more.
    auto& moving = mark(100, -25);
    const rt::instance_id id = moving.id;
    run.g->globals().world_vsp = 9;
    moving.on_step();
    ASSERT_TRUE(w().exists(id));
    EXPECT_EQ(moving.y, -34);
    moving.on_step();
    EXPECT_FALSE(w().exists(id));
}

TEST_F(trail, marks_come_from_the_pool_and_go_back_to_it) {
    auto& pool = snow::objSnowMark::instance_pool();
    const int before = pool.in_use();
    std::vector<rt::instance_id> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(mark(100, 100).id);
    EXPECT_EQ(pool.in_use(), before + 10);
    EXPECT_TRUE(pool.owns(w().find(ids[0])));
    for (rt::instance_id id : ids) w().find(id)->destroy();
    run.frame();                           // destroyed instances are freed at the end of the frame
    EXPECT_EQ(pool.in_use(), before + 1);  // the rider's mark of that frame
}

}  // namespace
