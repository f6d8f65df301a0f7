// On a phone the banner takes the bottom of the menu, the shop and the wheel screens, in
// proportion to the view's width; what can be tapped there must end above it at rest, on
// every phone shape from the tallest to a tablet's 3 : 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_context.hpp"
#include "game/shop/objShopPlayer.hpp"
#include "game/ui/ObjButton.hpp"
#include "game/ui/wheel_button.hpp"
#include "game/wheel/wheel_buttons.hpp"
#include "runtime/services/platform_ads.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

struct display {
    int w, h;
};

struct screen {
    std::string room;
    std::vector<display> displays;
    int buttons;  // exactly this many controls, or at least 3 when 0
};

TEST(banner_clearance, no_control_ends_under_the_banner) {
    const std::vector<display> phones_and_tablets = {
        {1080, 2340}, {1080, 1920}, {1600, 2560}, {1536, 2048}};
    const screen screens[] = {
        // The title, the seven buttons and the wheel's.
        {"rm_menu", {{1080, 2340}, {1080, 1920}, {1536, 2048}}, 9},
        {"rm_shop", phones_and_tablets, 0},
        {"rm_wheel", phones_and_tablets, 0},
    };
    for (const screen& s : screens) {
        for (const display d : s.displays) {
            SCOPED_TRACE(s.room + " on " + std::to_string(d.w) + "x" + std::to_string(d.h));
            test::temp_folder data;
            snow::game_config c = test::config_for(data.path());
            c.os = rt::os_type::android;
            c.ads = rt::ads_for_platform(c.os);
            c.display_w = d.w;
            c.display_h = d.h;
            snow::game g(c);
            g.start();
            g.world().room_goto(s.room);
            g.world().apply_pending_room();
            rt::gfx::draw_recorder canvas;
            const auto frames = [&](int n) {
                for (int i = 0; i < n; ++i) g.frame(canvas, d.w, d.h);
            };
            frames(130);  // every entrance is over
            if (s.room == "rm_shop") {
                // A locked character: the wheel button stands beside the buy button.
                g.world().first<snow::objShopPlayer>()->character_index = 1;
                frames(2);
                ASSERT_EQ(g.world().count(snow::objWheelButton::type()), 1);
            }
            const rt::simulated_ads& ads = *g.context().simulated;
            ASSERT_TRUE(ads.banner().visible && ads.banner().bottom);
            const rt::world& w = g.world();
            ASSERT_DOUBLE_EQ(w.gui_h, w.view.h) << "the interface is the view";
            const double banner_top =
                w.view.y + w.view.h - rt::simulated_ads::banner_height(w.view.w);
            int controls = 0;
            w.with(snow::ObjButton::type(), [&](rt::Instance& b) {
                ++controls;
                EXPECT_LE(b.bbox().bottom, banner_top)
                    << b.object().name << " on a view " << w.view.w << " wide";
            });
            if (s.buttons > 0)
                EXPECT_EQ(controls, s.buttons);
            else
                EXPECT_GE(controls, 3);
        }
    }
}

}  // namespace
