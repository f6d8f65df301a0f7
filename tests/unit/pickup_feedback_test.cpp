// What the feedback of a pickup and the room cover draw, recorded: the bonus text's
// outlined "+N" and the transition's snow-coloured cover.
#include <gtest/gtest.h>

#include "game/rooms/transitions.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/ui/daily_button.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using rt::gfx::draw_record;

std::vector<draw_record> drawn(const rt::gfx::draw_recorder& c, draw_record::kind k, bool gui) {
    std::vector<draw_record> out;
    for (const auto& r : c.records)
        if (r.what == k && r.gui == gui) out.push_back(r);
    return out;
}

TEST(bonus_text, draws_plus_and_the_bonus_outlined_in_black_at_half_size) {
    struct row {
        double bonus;
        const char* text;
    };
    const row rows[] = {{5, "+5"}, {10, "+10"}, {2.5, "+2.5"}, {0, "+0"}};
    for (const row& r : rows) {
        test::running_game game("rm_menu");
        // The menu's daily card writes its date in the world too.
        game.w().for_each([](rt::Instance& i) {
            if (i.is_a(snow::objButtonDaily::type())) i.destroy();
        });
        auto& t = snow::create_bonus_text(game.w(), 200, 300, r.bonus);
        // Nearly spent: the life value is a timer only and never fades the text.
        t.life = 0.1;
        rt::gfx::draw_recorder& c = game.canvas;
        game.frame();
        const auto texts = drawn(c, draw_record::kind::text, false);
        ASSERT_EQ(texts.size(), 5u) << r.text;
        const double y = t.y;  // after its step
        const double at[5][2] = {{199, y}, {201, y}, {200, y - 1}, {200, y + 1}, {200, y}};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(texts[i].text, r.text);
            EXPECT_EQ(texts[i].x, at[i][0]) << r.text << " copy " << i;
            EXPECT_EQ(texts[i].y, at[i][1]) << r.text << " copy " << i;
            EXPECT_EQ(texts[i].xscale, 0.5);
            EXPECT_EQ(texts[i].yscale, 0.5);
            EXPECT_EQ(texts[i].h, rt::gfx::halign::center);
            EXPECT_EQ(texts[i].v, rt::gfx::valign::middle);
            EXPECT_DOUBLE_EQ(texts[i].alpha, 1);
            const rt::gfx::color want = i < 4 ? rt::gfx::c_black : rt::gfx::c_white;
            EXPECT_EQ(texts[i].col, want) << r.text << " copy " << i;
        }
    }
}

TEST(transition_cover, covers_the_room_in_snow_colour_and_restores_opacity_and_white) {
    struct row {
        double alpha;
        double drawn_alpha;
    };
    // An opacity above 1 draws as 1.
    const row rows[] = {{0.5, 0.5}, {1, 1}, {1.15, 1}};
    for (const row& r : rows) {
        test::running_game game("rm_menu");
        game.frame(31);  // the room's own fade-in is over
        auto& t = snow::start_transition(game.w(), game.w().current_room());
        t.alpha = r.alpha - t.fade;  // reaches r.alpha in this frame's end step
        game.frame();
        const auto rects = drawn(game.canvas, draw_record::kind::rectangle, true);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].x, 0);
        EXPECT_EQ(rects[0].y, 0);
        EXPECT_EQ(rects[0].a, 600);
        EXPECT_EQ(rects[0].b, 800);
        EXPECT_FALSE(rects[0].outline);
        EXPECT_EQ(rects[0].col, (rt::gfx::color{239, 237, 238}));
        EXPECT_DOUBLE_EQ(rects[0].alpha, r.drawn_alpha);
        EXPECT_EQ(game.canvas.get_color(), rt::gfx::c_white);
        EXPECT_DOUBLE_EQ(game.canvas.get_alpha(), 1);
    }
}

TEST(transition_cover, spans_an_interface_wider_than_the_room) {
    // A square display gives an 800-wide interface over the 600-wide menu room.
    test::running_game game;
    game.w().display_w = game.w().display_h = 1000;
    game.enter("rm_menu");
    game.frame(2);
    ASSERT_EQ(game.w().gui_w, 800);
    const auto rects = drawn(game.canvas, draw_record::kind::rectangle, true);
    ASSERT_EQ(rects.size(), 1u);  // the fade-in's cover
    EXPECT_EQ(rects[0].a, 800);
    EXPECT_EQ(rects[0].b, 800);
}

}  // namespace
