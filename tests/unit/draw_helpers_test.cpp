// The outlined and shadowed text and sprites, recorded: where each copy goes, in which
// colour and opacity, and what drawing colour is left behind.
#include "game/util/draw_helpers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/gfx/draw_recorder.hpp"

namespace {

using rt::gfx::color;
using rt::gfx::draw_record;

// Three colours that differ from each other and from white, so a copy drawn in the wrong one, or a
// colour left behind, shows up in the comparison.
constexpr color red{200, 10, 10}, ink{20, 30, 40}, grey{135, 135, 148};

// One expected draw: its offset from the position handed to the routine, with the colour and
// opacity in force when it was recorded.
struct copy {
    double dx, dy;
    color col;
    double alpha;
};

// Compares by index, so the order of drawing is tested too: the offset copies come first and the
// main one last, on top of them. One call checks a single kind of record.
void expect_copies(const std::vector<draw_record>& got, draw_record::kind kind, double x, double y,
                   const std::vector<copy>& want) {
    // Leaves this helper on a wrong count, before the loop indexes got by the size of want.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].what, kind);
        // A tolerance is needed because offsets may come from sines and cosines: 6 pixels at 180
        // degrees leaves a y of about 7e-16, not exactly 0.
        EXPECT_NEAR(got[i].x, x + want[i].dx, 1e-9);
        EXPECT_NEAR(got[i].y, y + want[i].dy, 1e-9);
        EXPECT_EQ(got[i].col, want[i].col);
        EXPECT_DOUBLE_EQ(got[i].alpha, want[i].alpha);
    }
}

TEST(draw_helpers, each_text_routine_places_its_copies_and_leaves_the_colour_white) {
    struct row {
        const char* name;
        std::function<void(rt::gfx::canvas&)> draw;
        std::vector<copy> copies;
    };
    const std::vector<row> rows{
        {"outlined",
         [](rt::gfx::canvas& c) { snow::draw_text_outlined(c, 100, 50, 250, ink, grey); },
         {{-1, 0, grey, 0.4},
          {1, 0, grey, 0.4},
          {0, -1, grey, 0.4},
          {0, 1, grey, 0.4},
          {0, 0, ink, 0.4}}},
        {"shadow",
         [](rt::gfx::canvas& c) { snow::draw_text_shadow(c, 100, 50, 250, ink, grey, 0.3); },
         {{0, 1, grey, 0.3}, {0, 0, ink, 1}}},
        // 315 degrees points right and down (y grows downward).
        {"shadow_ext",
         [](rt::gfx::canvas& c) {
             // The offset is 4 * cos 315 = 2.83 across and -4 * sin 315 = 2.83 down, the sign
             // turned because y grows downward.
             snow::draw_text_shadow_ext(c, 100, 50, 250, ink, grey, 315, 4, 0.5);
         },
         {{2.8284271247461903, 2.8284271247461903, grey, 0.5}, {0, 0, ink, 1}}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        rt::gfx::draw_recorder c;
        c.set_color(red);
        // An opacity other than 1 and other than the shadows' 0.3 and 0.5 tells apart a routine
        // that keeps the caller's value from one that sets its own.
        c.set_alpha(0.4);
        r.draw(c);
        expect_copies(c.records, draw_record::kind::text, 100, 50, r.copies);
        for (const draw_record& t : c.records) EXPECT_EQ(t.text, "250");
        EXPECT_EQ(c.get_color(), rt::gfx::c_white);
        // The outline keeps the caller's opacity; a shadow leaves it at 1.
        EXPECT_DOUBLE_EQ(c.get_alpha(), r.copies.back().alpha);
    }
}

TEST(draw_helpers, a_hash_breaks_the_line_in_every_text_routine) {
    rt::gfx::draw_recorder c;
    snow::draw_text_outlined(c, 0, 0, "Best#Score", ink, grey);
    // A std::string here and literals around it: both must convert to the text argument and have
    // their hash replaced alike.
    snow::draw_text_shadow(c, 0, 0, std::string("Best#Score"), ink, grey, 1);
    snow::draw_text_shadow_ext(c, 0, 0, "Best#Score", ink, grey, 90, 2, 1);
    // Five records from the outline and two from each shadow.
    ASSERT_EQ(c.records.size(), 9u);
    for (const draw_record& t : c.records) EXPECT_EQ(t.text, "Best\nScore");
}

TEST(draw_helpers, numbers_show_as_the_game_writes_them) {
    struct row {
        snow::display_text given;
        const char* shown;
    };
    // Whole values show without decimals whether given as an int or a double, a 64-bit integer
    // keeps its every digit, and a fraction gets two places, so 2.5 becomes 2.50.
    for (const row& r : {row{250, "250"}, row{std::int64_t{9007199254740992}, "9007199254740992"},
                         row{-3, "-3"}, row{250.0, "250"}, row{2.5, "2.50"}, row{"#", "\n"}})
        EXPECT_EQ(r.given.str(), r.shown);
}

TEST(draw_helpers, a_sprite_outline_stands_one_sprite_pixel_out_at_any_scale) {
    struct row {
        double xscale, yscale;
    };
    // The recorder only notes the id, so an arbitrary number does and no sprite table has to be
    // loaded.
    const auto spr = static_cast<rt::sprite_id>(4);
    for (const row r : {row{1, 1}, row{2, 2}, row{3, 0.5}}) {
        SCOPED_TRACE(r.xscale);
        rt::gfx::draw_recorder c;
        snow::draw_sprite_outlined(c, spr, 2, 100, 50, r.xscale, r.yscale, 30, red, ink);
        ASSERT_EQ(c.records.size(), 5u);
        // The offsets follow each axis's own scale: at 3 by 0.5 the side copies stand 3 pixels out
        // and the upper and lower ones 0.5. The 30 degree turn does not rotate them.
        const std::vector<copy> want{{-r.xscale, 0, ink, 1},
                                     {r.xscale, 0, ink, 1},
                                     {0, -r.yscale, ink, 1},
                                     {0, r.yscale, ink, 1}};
        // The four outline copies are silhouettes and the fifth record is the sprite itself, so
        // they are checked in two calls. The count asserted above makes the range of four valid.
        expect_copies({c.records.begin(), c.records.begin() + 4}, draw_record::kind::silhouette,
                      100, 50, want);
        expect_copies({c.records.back()}, draw_record::kind::sprite, 100, 50, {{0, 0, red, 1}});
        for (const draw_record& d : c.records) {
            EXPECT_EQ(d.id, 4);
            EXPECT_EQ(d.frame, 2);
            EXPECT_EQ(d.xscale, r.xscale);
            EXPECT_EQ(d.yscale, r.yscale);
            EXPECT_EQ(d.angle, 30);
        }
    }
}

// The instance is built without a world, as the routine needs only its sprite, frame, position and
// angle. Its mirrored xscale of -1 is there to show that the scale passed in replaces it.
TEST(draw_helpers, a_sprite_shadow_draws_only_the_shadow_of_the_instance) {
    rt::Instance self;
    self.sprite_index = static_cast<rt::sprite_id>(7);
    self.image_index = 3;
    self.x = 100, self.y = 50, self.image_angle = 20, self.image_xscale = -1;
    rt::gfx::draw_recorder c;
    snow::draw_sprite_shadow(c, self, 180, 6, 1.5, ink, 0.25);
    expect_copies(c.records, draw_record::kind::silhouette, 100, 50, {{-6, 0, ink, 0.25}});
    const draw_record& d = c.records.front();
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.frame, 3);
    // The given scale on both axes, the instance's own turn.
    EXPECT_EQ(d.xscale, 1.5);
    EXPECT_EQ(d.yscale, 1.5);
    EXPECT_EQ(d.angle, 20);
}

}  // namespace
