// The main menu around its buttons' rules: what a press that does nothing leaves alone,
// the rate button's reward in the save file, the plain review button, the snowfall
// behind the buttons and the title on a narrow view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_context.hpp"
#include "game/rooms/transitions.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/platform_services.hpp"
#include "game/ui/menu_buttons.hpp"
#include "game/ui/obTitle.hpp"
#include "game/ui/objButtonShop.hpp"
#include "game/ui/rating_buttons.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using ev = rt::input_event::kind;

// Every entrance of the menu has ended by then (the title's bounce takes 120 frames).
constexpr int settled = 130;

void tap(test::running_game& run, double x, double y) {
    run.w().input.queue({ev::touch_down, 0, x, y});
    run.frame();
    run.w().input.queue({ev::touch_up, 0});
    run.frame();
}

double saved(test::running_game& run, std::string_view key) {
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    const double v = snow::kelsave_read_real(s, keys::section, key, -1);
    snow::kelsave_close(s);
    return v;
}

bool logged(test::running_game& run, const std::string& line) {
    const auto& lines = run.w().log.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The coins and the flag reach the file with the thank-you, so that a game closed right
// after it keeps them, and the next launch neither shows the button nor pays again.
TEST(rate_button, the_thank_you_is_saved_at_once_and_the_button_never_returns) {
    test::running_game run("rm_menu", rt::os_type::android);
    run.g->globals().total_coins = 7;
    run.frame(settled);
    tap(run, 42, 60);
    run.frame(60);
    ASSERT_EQ(run.w().instance_number<snow::objRateButton>(), 0);
    EXPECT_EQ(run.g->globals().total_coins, 107);
    EXPECT_EQ(saved(run, keys::review.name), 1);
    EXPECT_EQ(saved(run, keys::coins.name), 107);
    EXPECT_EQ(run.w().messages,
              std::vector<std::string>{"Thanks a lot for your review, it really helps us :D"});
    EXPECT_TRUE(logged(run, "ASYNC SOCIAL EVENT: {\"type\": \"review\", \"success\": true}"));

    run.restart("rm_menu");
    run.frame(settled);
    EXPECT_EQ(run.w().instance_number<snow::objRateButton>(), 0);
    EXPECT_EQ(run.g->globals().total_coins, 107);
    EXPECT_EQ(run.w().create<snow::objRateButton>(42, 60).alive(), false)
        << "made by hand, it removes itself at once";
}

TEST(rate_button, a_failed_prompt_is_logged_and_a_platform_without_one_pays_nothing) {
    {
        test::running_game run("rm_menu", rt::os_type::android);
        run.g->context().services.simulated_review->set_succeeds(false);
        run.frame(settled);
        tap(run, 42, 60);
        run.frame(100);
        EXPECT_TRUE(logged(run, "Review Failed"));
        EXPECT_EQ(run.g->globals().total_coins, 0);
        EXPECT_EQ(run.w().instance_number<snow::objRateButton>(), 1);
    }
    // No store, no star: a tap where it would stand pays nothing and writes nothing.
    test::running_game run("rm_menu");
    run.frame(settled);
    EXPECT_EQ(run.w().instance_number<snow::objRateButton>(), 0);
    EXPECT_EQ(run.w().create<snow::objRateButton>(42, 60).alive(), false)
        << "made by hand, it removes itself at once";
    tap(run, 42, 60);
    run.frame(200);
    EXPECT_EQ(run.g->globals().total_coins, 0);
    EXPECT_TRUE(run.w().messages.empty());
    EXPECT_EQ(saved(run, keys::review.name), -1) << "nothing written";
}

// The plain review button opens the prompt on the press itself and only logs the answer;
// the menu's rate button, which did not ask, takes no thank-you from it.
TEST(mobile_review, a_press_opens_the_prompt_and_the_answer_is_only_logged) {
    for (const bool ok : {true, false}) {
        test::running_game run("rm_menu", rt::os_type::ios);
        run.g->context().services.simulated_review->set_succeeds(ok);
        run.frame(settled);
        // Between the title and Play, where the touch meets nothing else.
        auto& b = run.w().create<snow::Obj_MobileReview>(300, 312);
        run.w().input.queue({ev::touch_down, 0, 225, 312});
        run.frame();
        EXPECT_EQ(run.g->context().services.simulated_review->requests(), 1) << ok;
        run.frame();
        EXPECT_TRUE(logged(run, ok ? "Review Success" : "Review Failed")) << ok;
        run.w().input.queue({ev::touch_up, 0});
        run.frame(100);
        EXPECT_TRUE(b.alive()) << ok;
        EXPECT_EQ(run.g->globals().total_coins, 0) << ok;
        EXPECT_EQ(saved(run, keys::review.name), -1) << ok;
        EXPECT_EQ(run.g->context().services.simulated_review->requests(), 1) << ok;
    }
}

// The snowfall falls in front of the slope, but behind the menu's title and buttons.
TEST(menu, the_title_and_buttons_are_drawn_over_the_snowfall) {
    test::running_game run("rm_menu", rt::os_type::android);  // with the rate button
    run.frame(settled);
    const snow::game_assets& a = run.g->context().assets;
    const std::vector<int> menu_sprites = [&] {
        std::vector<int> ids;
        for (const rt::sprite_id s :
             {a.sprTitle, a.sprButtonPlay, a.sprButtonShop, a.sprButtonAchievements,
              a.sprButtonLeaderboards, a.sprButtonSettings, a.sprButtonRate, a.sprButtonDaily})
            ids.push_back(rt::index_of(s));
        return ids;
    }();
    const auto& recs = run.canvas.records;
    using kind = rt::gfx::draw_record::kind;
    size_t flakes = 0, last_flake = 0, drawn = 0;
    for (size_t i = 0; i < recs.size(); ++i)
        if (recs[i].what == kind::shape) ++flakes, last_flake = i;
    ASSERT_GT(flakes, 500u) << "it snows in the menu";
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].what != kind::sprite) continue;
        if (std::find(menu_sprites.begin(), menu_sprites.end(), recs[i].id) == menu_sprites.end())
            continue;
        EXPECT_GT(i, last_flake) << "under the snow: sprite " << recs[i].id;
        ++drawn;
    }
    EXPECT_EQ(drawn, menu_sprites.size()) << "the title, six buttons and the rate button";
}

// The title drops in from above the room with a bounce; the rate button drops from 200
// above its own place, at the view's left edge all the way.
TEST(menu, the_title_and_the_rate_button_drop_in_from_above) {
    test::running_game run("rm_menu", rt::os_type::android);
    run.frame();  // the jump to the start
    const auto& title = *run.w().first<snow::obTitle>();
    const auto& rate = *run.w().first<snow::objRateButton>();
    EXPECT_DOUBLE_EQ(title.y, -200);
    EXPECT_DOUBLE_EQ(rate.y, 60 - 200);
    for (int i = 0; i < 119; ++i) {
        run.frame();
        ASSERT_DOUBLE_EQ(rate.x, run.w().view.x + 42) << i;
        ASSERT_NE(rate.y, 60 - 200) << "still at its start after " << i + 1 << " frames";
    }
    EXPECT_NE(title.y, 190) << "the bounce ends at 120 frames";
    run.frame();
    EXPECT_DOUBLE_EQ(title.y, 190);
    EXPECT_DOUBLE_EQ(rate.y, 60);
}

// The title is wider than a tall phone's view: it shrinks to fit, and no further.
TEST(title, fits_the_view_with_a_margin_at_each_side) {
    struct row {
        int display_w, display_h;
        double view_w;
    };
    for (const row r : {row{1080, 2340, 369}, row{1080, 1920, 450}, row{1536, 2048, 600}}) {
        test::running_game run;
        run.w().display_w = r.display_w;
        run.w().display_h = r.display_h;
        run.enter("rm_menu");
        run.frame(2);
        ASSERT_DOUBLE_EQ(run.w().view.w, r.view_w);
        const auto& t = *run.w().first<snow::obTitle>();
        EXPECT_DOUBLE_EQ(t.image_xscale, std::min(1.0, (r.view_w - 24) / 420)) << r.view_w;
        EXPECT_DOUBLE_EQ(t.image_yscale, t.image_xscale) << r.view_w;
        EXPECT_LE(t.sprite_width(), r.view_w - 24) << r.view_w;
    }
}

}  // namespace
