// The rider's outfit from the save file: the variant each saved index selects, the
// fallback to variant 0, the flames over pants 10 and above in all three poses and the
// order of the layers; and the catalogue load of item ownership.
#include <gtest/gtest.h>

#include "game/game_context.hpp"
#include "game/outfit/outfit_catalogue.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/rider_outfit.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_keys.hpp"
#include "game/shop/outfit_items.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

namespace keys = snow::save_keys;
using cat = snow::outfit_category;

// Changes the file only. A rider picks the values up when its room is entered, so call this before
// enter().
void save_values(test::running_game& run, const std::vector<std::pair<std::string, double>>& kv) {
    snow::kelsave_state& s = run.g->context().save;
    snow::kelsave_open(s, std::string(keys::gamedata_file));
    for (const auto& [k, v] : kv) snow::kelsave_write_real(s, keys::section, k, v);
    snow::kelsave_close(s);
}

// An id without a sprite gives "none", so a failed comparison prints a readable name instead of
// looking up an invalid sprite.
std::string name_of(test::running_game& run, rt::sprite_id s) {
    return run.w().sprites().valid(s) ? run.w().sprites().get(s).name : "none";
}

// The sprites drawn for the rider on the world layer in the last frame, in order (the
// shadow pass draws them into its own layer: tests/unit/shadows_test.cpp).
std::vector<std::string> rider_layers(test::running_game& run) {
    std::vector<std::string> out;
    for (const auto& r : run.canvas.records) {
        // Tested before the lookup below, because only a sprite record has a sprite's id in it.
        if (r.gui || r.what != rt::gfx::draw_record::kind::sprite) continue;
        if (r.target != rt::gfx::no_surface) continue;
        const std::string n = run.w().sprites().get(rt::sprite_id{r.id}).name;
        // rfind with position 0 is a starts-with test. The layers and the flames have differently
        // spelled names, so both prefixes are needed.
        if (n.rfind("snowboarder_", 0) == 0 || n.rfind("sprSnowboarderPantsFire", 0) == 0)
            out.push_back(n);
    }
    return out;
}

// Most rows pair the last index a category accepts with the one after it: body 16 stays 16, and 17
// falls back to 0. Pants have ten designs worn twice, so 10 to 19 map to 0 to 9: 12 gives 2 and 19
// gives 9. A negative index also falls back to 0.
TEST(rider_outfit, a_saved_index_selects_its_variant_and_an_unknown_one_variant_0) {
    struct row {
        cat category;
        int saved;
        int variant;
    };
    const row rows[] = {
        {cat::body, 16, 16}, {cat::body, 17, 0},  {cat::board, 13, 13},   {cat::board, 14, 0},
        {cat::head, 8, 8},   {cat::head, 9, 0},   {cat::character, 9, 9}, {cat::character, 10, 0},
        {cat::gloves, 9, 0}, {cat::boots, 7, 7},  {cat::boots, 8, 0},     {cat::pants, 12, 2},
        {cat::pants, 19, 9}, {cat::pants, 10, 0}, {cat::body, -3, 0},
    };
    for (const row& r : rows)
        EXPECT_EQ(snow::rider_variant(r.category, r.saved), r.variant)
            << static_cast<int>(r.category) << " " << r.saved;
}

TEST(rider_outfit, a_fresh_save_wears_variant_0_of_every_layer_without_flames) {
    test::running_game run("rm_mountain");
    // The rider's own sprite is its board, which is also the bottom layer.
    EXPECT_EQ(run.w().first<snow::objPlayer>()->sprite_index,
              run.w().first<snow::objPlayer>()->snowboarder_board);
    run.hold_pause(true);  // the straight pose it starts in
    run.frame();
    // Drawing order from the bottom up, where each layer covers those before it. An exact match
    // also proves that no flames come between pants and body.
    const std::vector<std::string> expected{
        "snowboarder_board",  "snowboarder_boots",     "snowboarder_pants", "snowboarder_body",
        "snowboarder_gloves", "snowboarder_character", "snowboarder_head"};
    EXPECT_EQ(rider_layers(run), expected);
}

TEST(rider_outfit, pants_12_wear_design_2_with_flames_in_every_pose) {
    test::running_game run;
    // Three cases in one save: pants 12 are design 2 with flames, body 17 is past the last one and
    // wears variant 0, and head 4 is an ordinary choice. They are written before the room is
    // entered, as the rider takes its outfit from the save then.
    save_values(run, {{keys::index_key(snow::category_index(cat::pants)), 12},
                      {keys::index_key(snow::category_index(cat::body)), 17},
                      {keys::index_key(snow::category_index(cat::head)), 4}});
    run.enter("rm_mountain");
    auto& rider = *run.w().first<snow::objPlayer>();
    // The rider keeps the saved 12, while the sprite beside it is already that of design 2. Both
    // matter, since 2 and 12 share a design and only 12 has flames.
    EXPECT_EQ(rider.pants, 12);
    EXPECT_EQ(name_of(run, rider.snowboarder_pants_left), "snowboarder_pants_left_2");
    struct row {
        snow::objPlayer::pose_kind pose;
        const char* layer;  // the pose in a layer's name
        const char* fire;   // in the flames' name
    };
    using pose = snow::objPlayer::pose_kind;
    for (const row r : {row{pose::straight, "", ""}, row{pose::left, "_left", "Left"},
                        row{pose::right, "_right", "Right"}}) {
        rider.pose = r.pose;
        rider.x = 300;
        run.hold_pause(true);  // holds the pose as set
        run.frame();
        const std::string p = r.layer;
        // A layer's name takes the pose first and then the variant, and variant 0 adds nothing:
        // left gives "snowboarder_pants_left_2" but plain "snowboarder_body_left". The flames go
        // right after the pants, so the body covers them.
        const std::vector<std::string> expected{
            "snowboarder_board" + p,        "snowboarder_boots" + p,
            "snowboarder_pants" + p + "_2", std::string("sprSnowboarderPantsFire") + r.fire,
            "snowboarder_body" + p,         "snowboarder_gloves" + p,
            "snowboarder_character" + p,    "snowboarder_head" + p + "_4"};
        EXPECT_EQ(rider_layers(run), expected) << p;
    }
}

TEST(rider_outfit, every_layer_shares_the_frame_and_only_the_straight_pose_turns) {
    test::running_game run("rm_mountain");
    auto& rider = *run.w().first<snow::objPlayer>();
    // Paused, so the angle and frame set below are still in place when the frame is drawn.
    run.hold_pause(true);
    rider.angle = 12;
    rider.image_index = 5;
    for (auto p : {snow::objPlayer::pose_kind::straight, snow::objPlayer::pose_kind::right}) {
        rider.pose = p;
        run.frame();
        int layers = 0;
        // There is no filter by name here, so any other sprite on the world layer would be checked
        // and counted too. The exact count of 7 shows that the rider's layers were there, without
        // flames on a fresh save, and nothing else was.
        for (const auto& r : run.canvas.records) {
            if (r.gui || r.what != rt::gfx::draw_record::kind::sprite) continue;
            if (r.target != rt::gfx::no_surface) continue;  // the shadow pass
            ++layers;
            EXPECT_EQ(r.frame, 5);
            // The angle of 12 stays set on the rider in both rounds, but the right pose has to be
            // drawn at 0.
            EXPECT_EQ(r.angle, p == snow::objPlayer::pose_kind::straight ? 12 : 0);
            EXPECT_EQ(r.x, rider.x);
        }
        EXPECT_EQ(layers, 7);
    }
}

TEST(outfit_catalogue, items_counts_and_pictures) {
    test::running_game run;
    const auto& a = run.g->context().assets;
    struct row {
        cat category;
        int max;
    };
    // These are the highest item numbers, not counts: pants go up to 19, which makes 20 items.
    for (const row r :
         {row{cat::character, 9}, row{cat::body, 16}, row{cat::pants, 19}, row{cat::gloves, 8},
          row{cat::head, 8}, row{cat::boots, 7}, row{cat::board, 13}})
        EXPECT_EQ(snow::max_index(a, run.w().sprites(), r.category), r.max);
    struct pic {
        cat category;
        int item, frame;
        bool fire;
    };
    // Pants 9 and 19 share picture frame 9 and differ only in the fire. Body 16 shows that a
    // number above 9 means flames for pants alone.
    for (const pic p : {pic{cat::pants, 9, 9, false}, pic{cat::pants, 10, 0, true},
                        pic{cat::pants, 19, 9, true}, pic{cat::body, 16, 16, false}}) {
        const snow::item_picture got = snow::picture_of(p.category, p.item);
        EXPECT_EQ(got.frame, p.frame) << p.item;
        EXPECT_EQ(got.fire, p.fire) << p.item;
    }
    EXPECT_EQ(snow::info_of(cat::head).prize_name, "Helmet");
}

TEST(outfit_catalogue, the_load_owns_item_0_reads_items_0_to_29_and_the_equipped_indices) {
    test::running_game run;
    // Pants 29 is past the highest pants item, 19, but still within the range the load reads.
    // Board item 30 is just outside it, and its key is written out by hand. Board 5 is stored as
    // owned only, though the index names it as worn.
    save_values(run, {{keys::item_key(snow::category_index(cat::body), 0), 2},
                      {keys::item_key(snow::category_index(cat::board), 5), 1},
                      {keys::item_key(snow::category_index(cat::pants), 29), 2},
                      {"board_item30", 1},
                      {keys::index_key(snow::category_index(cat::board)), 5}});
    snow::game_context& c = run.g->context();
    const snow::outfit_ownership o = snow::catalogue_load(c.save, c.assets, run.w().sprites());
    for (cat k : snow::all_outfit_categories) {
        EXPECT_EQ(o.state(k, 0), snow::item_owned) << "item 0, a stored 2 included";
        for (int n = 1; n < snow::catalogue_items; ++n) {
            // Only the two stored items inside the range may differ from 0, and each keeps its
            // stored value. The index of 5 doesn't raise board 5 to 2: mark and index are read
            // separately.
            const bool set = (k == cat::board && n == 5) || (k == cat::pants && n == 29);
            EXPECT_EQ(o.state(k, n), set ? (n == 29 ? 2 : 1) : 0) << static_cast<int>(k) << n;
        }
    }
    // The file holds a 1 for this item, yet it counts as locked.
    EXPECT_EQ(o.state(cat::board, 30), snow::item_locked);
    EXPECT_EQ(o.index(cat::board), 5);
    // No index was stored for the body, which reads as 0.
    EXPECT_EQ(o.index(cat::body), 0);
    // The load wrote item 0 of every category as owned, a 2 turned into 1.
    snow::kelsave_open(c.save, std::string(keys::gamedata_file));
    // The body had a 2 and the character no key at all. The default of 0 makes a key that was
    // never written fail the check.
    EXPECT_EQ(snow::kelsave_read_real(c.save, keys::section, "body_item0", 0), 1);
    EXPECT_EQ(snow::kelsave_read_real(c.save, keys::section, "character_item0", 0), 1);
    snow::kelsave_close(c.save);
}

}  // namespace
