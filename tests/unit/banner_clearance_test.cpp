// The banner stands at the bottom of the shop and the wheel screens on a phone or a
// tablet; what can be tapped there must end above it, from a tall phone to a 3:4 tablet.
#include <gtest/gtest.h>

#include <string>

#include "game/shop/objShopPlayer.hpp"
#include "game/ui/ObjButton.hpp"
#include "game/wheel/wheel_buttons.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

struct display {
    int w, h;
};

TEST(banner_clearance, no_control_of_the_shop_or_the_wheel_ends_under_the_banner) {
    const display displays[] = {{1080, 2340}, {1080, 1920}, {1600, 2560}, {1536, 2048}};
    for (const std::string room : {"rm_shop", "rm_wheel"}) {
        for (const display d : displays) {
            SCOPED_TRACE(room + " on " + std::to_string(d.w) + "x" + std::to_string(d.h));
            test::temp_folder data;
            snow::game_config c = test::config_for(data.path());
            c.os = rt::os_type::android;
            c.display_w = d.w;
            c.display_h = d.h;
            snow::game g(c);
            g.start();
            g.world().room_goto(room);
            g.world().apply_pending_room();
            rt::gfx::draw_recorder canvas;
            const auto frames = [&](int n) {
                for (int i = 0; i < n; ++i) g.frame(canvas, d.w, d.h);
            };
            frames(130);  // every entrance is over
            if (room == "rm_shop") {
                // A locked character: the wheel button stands beside the buy button.
                g.world().first<snow::objShopPlayer>()->character_index = 1;
                frames(2);
                ASSERT_EQ(g.world().count(snow::objWheelButton::type()), 1);
            }
            ASSERT_TRUE(g.context().simulated->banner().visible);
            const rt::world& w = g.world();
            const double banner_top =
                w.view.y + w.view.h - rt::simulated_ads::banner_height(w.view.w);
            int controls = 0;
            w.with(snow::ObjButton::type(), [&](rt::Instance& b) {
                ++controls;
                EXPECT_LE(b.bbox().bottom, banner_top) << b.object().name;
            });
            EXPECT_GE(controls, 3);
        }
    }
}

}  // namespace
