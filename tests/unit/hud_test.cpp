// The run's heads-up display, drawn through the draw API and recorded: the score disc,
// the score, the wallet and the control hint of a player's first runs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/ui/pause_overlay.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using rt::gfx::draw_record;

struct hud : ::testing::Test {
    test::temp_folder data;
    rt::gfx::draw_recorder canvas;

    snow::game_config config() const { return test::config_for(data.path()); }
    std::vector<draw_record> gui_texts() const {
        std::vector<draw_record> out;
        for (const auto& r : canvas.records)
            if (r.gui && r.what == draw_record::kind::text) out.push_back(r);
        return out;
    }
    // A game started straight in the run room, as a player's run after `games_before`.
    std::unique_ptr<snow::game> run(int games_before = 0) const {
        auto g = std::make_unique<snow::game>(config());
        g->start();
        g->globals().total_games = games_before;
        g->world().room_goto("rm_mountain");
        g->world().apply_pending_room();
        return g;
    }
    // The control hint's texts in the last frame (its shadow, then the hint itself).
    std::vector<draw_record> hints() const {
        std::vector<draw_record> out;
        for (const auto& t : gui_texts())
            if (t.text == "Tap to Turn\nPress to Slide") out.push_back(t);
        return out;
    }
};

TEST_F(hud, draws_disc_score_and_wallet_where_the_layout_puts_them) {
    snow::game g(config());
    g.start();
    g.world().room_goto("rm_mountain");
    g.world().apply_pending_room();
    g.globals().total_coins = 37;
    g.globals().score = 15;
    g.world().first<snow::objControl>()->world_y = 1250;  // 12 whole metres
    g.frame(canvas, 1080, 1920);

    const double vw = g.world().view.w;
    const draw_record* disc = nullptr;
    for (const auto& r : canvas.records)
        if (r.gui && r.what == draw_record::kind::circle) disc = &r;
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->x, vw / 2);
    EXPECT_EQ(disc->y, 40);
    EXPECT_EQ(disc->a, 32);
    EXPECT_FALSE(disc->outline);
    EXPECT_EQ(disc->col, (rt::gfx::color{64, 64, 64}));
    EXPECT_DOUBLE_EQ(disc->alpha, 0.3);

    const auto texts = gui_texts();
    ASSERT_GE(texts.size(), 2u);
    // Score: bonus points plus whole metres (the scroll is still 0 on a run's first frame).
    EXPECT_EQ(texts[0].text, "27");
    EXPECT_EQ(texts[0].x, vw / 2);
    EXPECT_EQ(texts[0].y, 26);
    EXPECT_EQ(texts[0].h, rt::gfx::halign::center);
    EXPECT_EQ(texts[0].v, rt::gfx::valign::top);
    EXPECT_DOUBLE_EQ(texts[0].alpha, 1);
    EXPECT_EQ(texts[1].text, "37");
    EXPECT_EQ(texts[1].x, 52);
    EXPECT_EQ(texts[1].h, rt::gfx::halign::left);

    bool coin = false;
    for (const auto& r : canvas.records)
        if (r.gui && r.what == draw_record::kind::sprite && r.x == 30 && r.y == 38) coin = true;
    EXPECT_TRUE(coin);
}

TEST_F(hud, the_hint_shows_for_the_first_24_runs_only) {
    struct row {
        int games_before;  // lifetime runs before this one
        bool shown;
    };
    for (const row r : {row{0, true}, row{23, true}, row{24, false}, row{60, false}}) {
        const auto g = run(r.games_before);
        g->frame(canvas, 1080, 1920);
        const auto drawn = hints();
        for (const auto& t : drawn) {
            EXPECT_EQ(t.xscale, 1.5);
            EXPECT_DOUBLE_EQ(t.alpha, 1);  // 5 - 0.03 draws fully opaque
        }
        EXPECT_EQ(drawn.size(), r.shown ? 2u : 0u) << "run " << r.games_before + 1;
    }
}

// The hint fades from 5 by 0.03 a frame; from the frame it reaches 0 it is not drawn at
// all, rather than drawn at opacity 0 (two texts a frame for the rest of the run).
TEST_F(hud, the_faded_hint_is_not_drawn) {
    const auto g = run();
    const snow::objControl& control = *g->world().first<snow::objControl>();
    // The run must last the fade: no crash, which would hide the hint.
    g->context().spawner_on = false;
    int frames = 0;
    while (control.text_alpha > 0 && frames < 1000) {
        g->world().first<snow::objPlayer>()->x = g->world().room_width() / 2;
        g->frame(canvas, 1080, 1920);
        ++frames;
        if (control.text_alpha > 0) {
            const auto drawn = hints();
            EXPECT_EQ(drawn.size(), 2u) << "frame " << frames;
            for (const auto& t : drawn) EXPECT_GT(t.alpha, 0);
        }
    }
    EXPECT_EQ(frames, 167);  // 5 / 0.03, rounded up
    EXPECT_TRUE(hints().empty());
    g->frame(canvas, 1080, 1920);
    EXPECT_TRUE(hints().empty());
}

// The pause overlay's bottom row stands where the hint is written: the hint gives way to
// the dimming as it rises, is gone while paused, and comes back whole as the dimming falls,
// its own fade held meanwhile.
TEST_F(hud, the_hint_gives_way_to_the_pause_overlay) {
    const auto g = run();
    const auto hint_alphas = [&] {
        std::vector<double> out;
        for (const auto& t : hints()) out.push_back(t.alpha);
        return out;
    };
    g->frame(canvas, 1080, 1920);
    g->frame(canvas, 1080, 1920);
    auto& pause = *g->world().first<snow::objButtonPause>();
    pause.alpha_target = snow::objButtonPause::dimmed;
    struct step {
        int frames;
        double dimming;  // the pause button's alpha after them
        std::vector<double> hint;
    };
    const step steps[] = {
        {15, 0.15, {0.5, 0.5}},  // half the dimming: half the hint
        {15, 0.3, {}},           // fully dimmed: no hint at all
        {60, 0.3, {}},
    };
    for (const step& s : steps) {
        for (int i = 0; i < s.frames; ++i) g->frame(canvas, 1080, 1920);
        EXPECT_NEAR(pause.alpha, s.dimming, 1e-9);
        const auto got = hint_alphas();
        ASSERT_EQ(got.size(), s.hint.size()) << "dimming " << pause.alpha;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], s.hint[k], 1e-9);
    }
    const double held = g->world().first<snow::objControl>()->text_alpha;
    pause.alpha_target = 0;
    for (int i = 0; i < 30; ++i) g->frame(canvas, 1080, 1920);
    EXPECT_NEAR(pause.alpha, 0, 1e-9);
    EXPECT_EQ(g->world().first<snow::objControl>()->text_alpha, held) << "held while paused";
    const auto back = hint_alphas();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], 1);
}

// An early crash brings the level-end panel while the hint still shows: the hint goes, and
// comes back with a revive while its fade lasts.
TEST_F(hud, the_hint_goes_when_the_run_is_over) {
    const auto g = run();
    g->frame(canvas, 1080, 1920);
    EXPECT_EQ(hints().size(), 2u);
    g->globals().game_over = true;
    g->frame(canvas, 1080, 1920);
    EXPECT_TRUE(hints().empty());
    g->globals().game_over = false;
    g->frame(canvas, 1080, 1920);
    EXPECT_EQ(hints().size(), 2u);
}

TEST_F(hud, nothing_is_drawn_outside_the_run) {
    snow::game g(config());
    g.start();
    g.frame(canvas, 1080, 1920);
    g.frame(canvas, 1080, 1920);
    EXPECT_EQ(g.world().room_name(), "rm_menu");
    EXPECT_TRUE(gui_texts().empty());
}

}  // namespace
