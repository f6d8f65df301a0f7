// The atlas metrics file: what the tool writes reads back the same, bad files are refused
// with the line named, and sprite ids map onto atlas frames by name.
#include "runtime/gfx/atlas.hpp"

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "runtime/gfx/null_renderer.hpp"

namespace {

using namespace rt::gfx;

TEST(atlas_file, round_trips_through_text) {
    atlas a = gfx_test::make_atlas();
    a.pages()[0].file = "page0.png";
    a.pages()[1].file = "page1.png";
    atlas b;
    std::string error;
    ASSERT_TRUE(b.parse(a.serialize(), error)) << error;
    ASSERT_EQ(b.pages().size(), 2u);
    EXPECT_EQ(b.pages()[1].file, "page1.png");
    ASSERT_NE(b.find_sprite("A"), nullptr);
    EXPECT_EQ(b.find_sprite("A")->frames[1].x, 28);
    EXPECT_EQ(b.shape(particle_shape::snow).w, 40);
    ASSERT_EQ(b.font_count(), 1);
    EXPECT_FLOAT_EQ(b.font(0)->kern('A', 'V'), -3);
    EXPECT_FLOAT_EQ(b.font(0)->kern('V', 'A'), 0);
    EXPECT_EQ(b.serialize(), a.serialize());
}

TEST(atlas_file, bad_files_are_refused_and_leave_the_atlas_alone) {
    const char* bad[] = {
        "page 0 p.png 64 64 1 1\nsprite S 4 4 0 0 2\nframe 0 0 0 8 8\n",  // a frame short
        "page 1 p.png 64 64 1 1\n",                                       // out of order
        "page 0 p.png 64 64 1 1\nsprite S 4 4 0 0 1\nframe 3 0 0 8 8\n",  // no page 3
        "glyph 65 10 0 0 1 1 0 0 0 1 1\n",                                // no font yet
        "scale 2\n",                                                      // no pages
        "page 0 p.png 64 64 1 1\nwhat 1\n",
    };
    for (const char* text : bad) {
        atlas a;
        std::string error;
        EXPECT_FALSE(a.parse(text, error)) << text;
        EXPECT_NE(error.find("atlas line"), std::string::npos) << text;
        EXPECT_EQ(a.pages().size(), 1u);  // still the fallback
    }
}

TEST(atlas_file, sprites_find_their_frames_by_name_and_missing_ones_are_logged) {
    gfx_test::fixture_world w;
    rt::debug_log log;
    null_renderer r(w.sprites, gfx_test::make_atlas(), &log);
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.sprite(w.missing, 0, 0, 0);
    r.sprite(w.missing, 0, 0, 0);
    r.sprite(w.b, 0, 0, 0);
    r.end_frame();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "gfx: no art for sprite NoArt");
    EXPECT_EQ(r.frame().commands.back().texture, 1);  // B is on page 1
    EXPECT_EQ(r.frame().vertices[0].r, 255);          // the magenta box
    EXPECT_EQ(r.frame().vertices[0].g, 0);
}

TEST(atlas_file, generated_atlas_covers_every_sprite_of_the_table) {
    rt::sprite_table table;
    std::string error;
    ASSERT_TRUE(table.load_file(SNOW_ASSETS_SPRITES, error)) << error;
    atlas a;
    ASSERT_TRUE(a.load_file(std::string(SNOW_GFX_ASSETS_DIR) + "/atlas.txt", error)) << error;
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& d = table.get(static_cast<rt::sprite_id>(i));
        const atlas_sprite* s = a.find_sprite(d.name);
        ASSERT_NE(s, nullptr) << d.name;
        EXPECT_EQ(static_cast<int>(s->frames.size()), d.frames) << d.name;
        // Drawn at the atlas scale: 2 page pixels per logical pixel.
        EXPECT_EQ(s->frames[0].w, d.width * 2) << d.name;
    }
    for (int k = 0; k < static_cast<int>(particle_shape::count); ++k)
        EXPECT_GT(a.shape(static_cast<particle_shape>(k)).w, 0);
}

}  // namespace
