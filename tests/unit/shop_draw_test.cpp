// What the shop draws, recorded: the coin counter's wallet with its outline and its
// coin, the figure's layers in their order, the buy button's caption.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/shop/objButtonBuy.hpp"
#include "game/shop/objMoney.hpp"
#include "game/shop/objShopPlayer.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using rt::gfx::draw_record;

// Each test gets a fresh game standing in the shop room. Set state first, run a frame, then read:
// the canvas keeps the records of the latest frame, not a running history.
struct shop_draw : ::testing::Test {
    test::running_game run{"rm_shop"};
    const snow::game_assets& a() { return run.g->context().assets; }
    // Draw records carry a sprite as a plain int, so it is wrapped back into an id here. Pass only
    // ids taken from sprite records.
    std::string name_of(int id) { return run.w().sprites().get(rt::sprite_id{id}).name; }
    // The world's records at (x, y), in order.
    std::vector<draw_record> at(draw_record::kind k, double x, double y) {
        std::vector<draw_record> out;
        // Positions are compared exactly, with no tolerance, so callers must build x and y from
        // the instance's own coordinates plus the whole-pixel offset it draws with. Interface
        // records are left out.
        for (const draw_record& r : run.canvas.records)
            if (!r.gui && r.what == k && r.x == x && r.y == y) out.push_back(r);
        return out;
    }
};

TEST_F(shop_draw, the_counter_draws_the_wallet_outlined_beside_its_coin) {
    run.g->globals().total_coins = 250;
    run.frame(2);
    const auto* money = run.w().first<snow::objMoney>();
    ASSERT_NE(money, nullptr);
    const double x = money->x, y = money->y;
    ASSERT_EQ(at(draw_record::kind::sprite, x + 42, y).size(), 1u);
    EXPECT_EQ(name_of(at(draw_record::kind::sprite, x + 42, y)[0].id), "sprCoinShop");

    std::vector<draw_record> texts;
    // Searched by text rather than with at(), because the five copies of the number stand at five
    // different positions and at() would find one of them.
    for (const draw_record& r : run.canvas.records)
        if (r.what == draw_record::kind::text && r.text == "250") texts.push_back(r);
    ASSERT_EQ(texts.size(), 5u);
    // Draw order matters: four outline copies one pixel left, right, up and down, then the fill at
    // no offset, so that it lands on top. With the base 3 below y, copy 2 is expected at y + 2.
    const double offsets[5][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].x, x + offsets[i][0]) << i;
        EXPECT_EQ(texts[i].y, y + 3 + offsets[i][1]) << i;
        EXPECT_EQ(texts[i].col,
                  i < 4 ? snow::objMoney::outline_colour : snow::objMoney::text_colour);
        EXPECT_EQ(texts[i].h, rt::gfx::halign::center);
        EXPECT_EQ(texts[i].v, rt::gfx::valign::middle);
        EXPECT_EQ(texts[i].font, a().fontSnowboard);
    }
}

TEST_F(shop_draw, the_figure_stacks_its_layers_with_the_board_last) {
    auto* figure = run.w().first<snow::objShopPlayer>();
    ASSERT_NE(figure, nullptr);
    // Pants 12 must give frame 2 of the pants plus the fire layer; pants 9, further down, no fire
    // layer.
    figure->pants_index = 12;
    figure->board_index = 5;
    figure->body_index = 3;
    run.frame(2);
    std::vector<std::string> layers;
    std::vector<double> frames;
    for (const draw_record& r : at(draw_record::kind::sprite, figure->x, figure->y)) {
        const std::string n = name_of(r.id);
        // rfind with position 0 matches only at the start of the name, which makes this a prefix
        // test.
        if (n.rfind("sprPlayerShop", 0) != 0) continue;  // the stand stands there too
        layers.push_back(n);
        frames.push_back(r.frame);
        EXPECT_EQ(r.xscale, figure->image_xscale);
        EXPECT_EQ(r.angle, 0);
        EXPECT_EQ(r.col, rt::gfx::c_white);
    }
    EXPECT_EQ(layers, (std::vector<std::string>{"sprPlayerShopPants", "sprPlayerShopPantsFire",
                                                "sprPlayerShopBoots", "sprPlayerShopBody",
                                                "sprPlayerShopGloves", "sprPlayerShopCharacter",
                                                "sprPlayerShopHead", "sprPlayerShopBoard"}));
    // Parallel to the names above: pants 2, body 3 and board 5 come from the indices set before
    // the frames, and the other layers stay at 0.
    EXPECT_EQ(frames, (std::vector<double>{2, 0, 0, 3, 0, 0, 0, 5}));

    // Without flames, one layer fewer.
    figure->pants_index = 9;
    // The new index shows only once another frame has been drawn.
    run.frame();
    int fire = 0;
    for (const draw_record& r : at(draw_record::kind::sprite, figure->x, figure->y))
        fire += name_of(r.id) == "sprPlayerShopPantsFire";
    EXPECT_EQ(fire, 0);
}

TEST_F(shop_draw, the_buy_button_shows_its_caption_under_its_centre) {
    run.frame(2);
    const auto* buy = run.w().first<snow::objButtonBuy>();
    ASSERT_NE(buy, nullptr);
    const auto texts = at(draw_record::kind::text, buy->x, buy->y + 3);
    // Stops the test here if nothing was drawn, since texts[0] would then read past the end.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Equip");  // the default character, owned
    EXPECT_EQ(texts[0].col, snow::objButtonBuy::caption_colour);
    EXPECT_EQ(texts[0].h, rt::gfx::halign::center);
    EXPECT_EQ(texts[0].v, rt::gfx::valign::middle);
    const auto face = at(draw_record::kind::sprite, buy->x, buy->y);
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].frame, 1);  // the owned face
}

}  // namespace
