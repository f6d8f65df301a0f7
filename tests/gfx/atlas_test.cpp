// The atlas metrics file: what the tool writes reads back the same, bad files are refused
// with the line named, and sprite ids map onto atlas frames by name.
#include "runtime/gfx/atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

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

// A frame trimmed to part of its box keeps that box in the file, and a bad box is refused.
TEST(atlas_file, trimmed_frames_keep_their_box) {
    atlas a = gfx_test::make_atlas();
    atlas_sprite t{"T", 10, 20, 5, 10, {{0, 8, 8, 12, 24}, {0, 8, 8, 20, 40}}, {}, {}};
    t.boxes = {{2, 4, 8, 16}, {}};  // the second frame fills its box
    a.add_sprite(t);
    atlas b;
    std::string error;
    ASSERT_TRUE(b.parse(a.serialize(), error)) << error;
    const atlas_sprite* s = b.find_sprite("T");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->box(0).x0, 2);
    EXPECT_FLOAT_EQ(s->box(0).y1, 16);
    EXPECT_TRUE(s->box(1).whole());
    EXPECT_EQ(b.serialize(), a.serialize());
    for (const char* bad : {"frame 0 0 0 8 8 1 2 3\n", "frame 0 0 0 8 8 4 4 2 2\n"}) {
        atlas c;
        const std::string text = "page 0 p.png 64 64 1 1\nsprite S 4 4 0 0 1\n" + std::string(bad);
        EXPECT_FALSE(c.parse(text, error)) << bad;
    }
}

// Sprites drawn as stand-ins are named in the file, so that the asset tests can find them.
TEST(atlas_file, placeholders_are_kept_by_name) {
    atlas a = gfx_test::make_atlas();
    a.add_placeholder("B");
    atlas b;
    std::string error;
    ASSERT_TRUE(b.parse(a.serialize(), error)) << error;
    EXPECT_EQ(b.placeholders(), std::vector<std::string>{"B"});
    EXPECT_FALSE(b.parse("page 0 p.png 64 64 1 1\nplaceholder\n", error));
}

// A trimmed frame draws its pixels where the whole box would have put them, scaled and on
// four corners alike.
TEST(atlas_file, a_trimmed_frame_draws_inside_its_box) {
    rt::sprite_table table;
    std::string error;
    ASSERT_TRUE(table.parse("T frames=1 size=10x20 origin=5,10\n", error)) << error;
    atlas a = gfx_test::make_atlas();
    atlas_sprite t{"T", 10, 20, 5, 10, {{0, 8, 8, 12, 24}}, {}, {}};
    t.boxes = {{1, 4, 8, 16}};  // off-centre, so a mirror shows
    a.add_sprite(t);
    null_renderer r(table, std::move(a));
    struct bounds {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    const auto drawn = [&](const std::function<void()>& draw) {
        r.begin_frame(450, 800);
        r.begin_gui(450, 800);
        draw();
        r.end_frame();
        bounds b;
        const auto& v = r.frame().vertices;
        for (size_t i = 0; i < v.size(); ++i) {
            b.x0 = std::min(b.x0, v[i].x), b.x1 = std::max(b.x1, v[i].x);
            b.y0 = std::min(b.y0, v[i].y), b.y1 = std::max(b.y1, v[i].y);
        }
        return b;
    };
    const rt::sprite_id id = table.find("T");
    const struct {
        const char* how;
        std::function<void()> draw;
        bounds want;
    } rows[] = {
        {"plain", [&] { r.sprite(id, 0, 100, 100); }, {96, 94, 103, 106}},
        {"doubled", [&] { r.sprite(id, 0, 100, 100, 2, 2); }, {92, 88, 106, 112}},
        {"mirrored", [&] { r.sprite(id, 0, 100, 100, -1, 1); }, {97, 94, 104, 106}},
        {"on corners",
         [&] { r.sprite_corners(id, 0, 0, 0, 100, 0, 100, 200, 0, 200, 1); },
         {10, 40, 80, 160}},
    };
    for (const auto& row : rows) {
        const bounds b = drawn(row.draw);
        EXPECT_NEAR(b.x0, row.want.x0, 1e-3) << row.how;
        EXPECT_NEAR(b.y0, row.want.y0, 1e-3) << row.how;
        EXPECT_NEAR(b.x1, row.want.x1, 1e-3) << row.how;
        EXPECT_NEAR(b.y1, row.want.y1, 1e-3) << row.how;
    }
}

// Mirrored frames name a twin, which may come later in the file: reading fills them with
// the twin's region read right to left (x its right edge, w negative) and its box flipped
// from about the twin's origin to about the sprite's own; writing names the twin again.
const char* const mirrored_atlas =
    "page 0 p.png 64 64 1 1\n"
    "sprite L 10 20 5 10 2\n"
    "mirror R 0\n"
    "mirror R 1\n"
    "sprite R 10 20 5 10 2\n"
    "frame 0 8 8 14 24 1 4 8 16\n"
    "frame 0 30 8 20 40\n"
    "sprite S 10 20 5 10 3\n"
    "frame 0 8 8 14 24 1 4 8 16\n"
    "mirror S 0\n"
    "frame 0 30 8 20 40\n"
    "sprite O 10 20 3 10 1\n"  // its origin 2 left of the twin's
    "mirror R 0\n";

TEST(atlas_file, a_mirrored_frame_reads_its_twin_flipped) {
    atlas a;
    std::string error;
    ASSERT_TRUE(a.parse(mirrored_atlas, error)) << error;
    const struct {
        const char* sprite;
        size_t frame;
        atlas_rect rect;
        frame_box box;  // whole when the twin fills its box
    } rows[] = {
        {"L", 0, {0, 22, 8, -14, 24}, {2, 4, 9, 16}}, {"L", 1, {0, 50, 8, -20, 40}, {}},
        {"S", 1, {0, 22, 8, -14, 24}, {2, 4, 9, 16}}, {"S", 2, {0, 30, 8, 20, 40}, {}},
        {"O", 0, {0, 22, 8, -14, 24}, {0, 4, 7, 16}},
    };
    for (const auto& r : rows) {
        const atlas_sprite* s = a.find_sprite(r.sprite);
        ASSERT_NE(s, nullptr) << r.sprite;
        ASSERT_LT(r.frame, s->frames.size()) << r.sprite;
        const atlas_rect& got = s->frames[r.frame];
        EXPECT_EQ(got.page, r.rect.page) << r.sprite << " frame " << r.frame;
        EXPECT_EQ(got.x, r.rect.x) << r.sprite << " frame " << r.frame;
        EXPECT_EQ(got.y, r.rect.y) << r.sprite << " frame " << r.frame;
        EXPECT_EQ(got.w, r.rect.w) << r.sprite << " frame " << r.frame;
        EXPECT_EQ(got.h, r.rect.h) << r.sprite << " frame " << r.frame;
        const frame_box b = s->box(r.frame);
        EXPECT_EQ(b.whole(), r.box.whole()) << r.sprite << " frame " << r.frame;
        if (b.whole() || r.box.whole()) continue;
        EXPECT_FLOAT_EQ(b.x0, r.box.x0) << r.sprite << " frame " << r.frame;
        EXPECT_FLOAT_EQ(b.y0, r.box.y0) << r.sprite << " frame " << r.frame;
        EXPECT_FLOAT_EQ(b.x1, r.box.x1) << r.sprite << " frame " << r.frame;
        EXPECT_FLOAT_EQ(b.y1, r.box.y1) << r.sprite << " frame " << r.frame;
    }
    EXPECT_TRUE(a.find_sprite("S")->mirrored(1));
    EXPECT_FALSE(a.find_sprite("S")->mirrored(2));
    const std::string text = a.serialize();
    EXPECT_NE(text.find("mirror R 1\n"), std::string::npos);
    atlas b;
    ASSERT_TRUE(b.parse(text, error)) << error;
    EXPECT_EQ(b.serialize(), text);
}

TEST(atlas_file, mirrors_without_a_drawn_twin_are_refused_with_their_line) {
    const std::string head = "page 0 p.png 64 64 1 1\nsprite R 10 20 5 10 2\nframe 0 8 8 4 4\n";
    const struct {
        const char* lines;  // after the head's three lines
        const char* message;
    } rows[] = {
        {"mirror X 0\n", "atlas line 4: a mirror of a sprite that does not exist"},
        {"mirror R 5\n", "atlas line 4: a mirror of a frame that does not exist"},
        {"mirror R 1\n", "atlas line 4: a mirror of a mirrored frame"},
        {"mirror R 0\nsprite S 4 4 0 0 1\nmirror R 1\n",
         "atlas line 6: a mirror of a mirrored frame"},
        {"mirror R -1\n", "atlas line 4: bad mirror"},
        {"mirror R\n", "atlas line 4: bad mirror"},
        {"mirror R 0\nmirror R 0\n", "atlas line 5: frame outside a sprite"},
    };
    for (const auto& r : rows) {
        // The row's first line is R's second frame.
        atlas a;
        std::string error;
        EXPECT_FALSE(a.parse(head + r.lines, error)) << r.lines;
        EXPECT_EQ(error, r.message) << r.lines;
        EXPECT_EQ(a.pages().size(), 1u);  // still the fallback
    }
}

// Drawn, a mirrored frame is its twin drawn with an x scale of -1: the same corners with
// the same texture coordinates, so the flip costs nothing and no drawing path knows of it.
TEST(atlas_file, a_mirrored_frame_draws_as_its_twin_flipped) {
    rt::sprite_table table;
    std::string error;
    ASSERT_TRUE(table.parse(
        "L frames=2 size=10x20 origin=5,10\nR frames=2 size=10x20 origin=5,10\n", error))
        << error;
    atlas a;
    ASSERT_TRUE(a.parse(mirrored_atlas, error)) << error;
    null_renderer r(table, std::move(a));
    using corner = std::tuple<float, float, float, float>;
    const auto corners = [&](rt::sprite_id s, double frame, double xscale, double angle) {
        r.begin_frame(450, 800);
        r.begin_gui(450, 800);
        r.sprite(s, frame, 100, 100, xscale, 1.5, angle);
        r.end_frame();
        std::vector<corner> out;
        for (const auto& v : r.frame().vertices) out.emplace_back(v.x, v.y, v.u, v.v);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    const rt::sprite_id left = table.find("L"), right = table.find("R");
    for (const double angle : {0.0, 30.0})
        for (const int frame : {0, 1}) {
            const std::vector<corner> mirrored = corners(left, frame, 1, angle);
            const std::vector<corner> flipped = corners(right, frame, -1, angle);
            ASSERT_EQ(mirrored.size(), 4u);
            ASSERT_EQ(flipped.size(), 4u);
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_NEAR(std::get<0>(mirrored[k]), std::get<0>(flipped[k]), 1e-3) << frame;
                EXPECT_NEAR(std::get<1>(mirrored[k]), std::get<1>(flipped[k]), 1e-3) << frame;
                EXPECT_FLOAT_EQ(std::get<2>(mirrored[k]), std::get<2>(flipped[k])) << frame;
                EXPECT_FLOAT_EQ(std::get<3>(mirrored[k]), std::get<3>(flipped[k])) << frame;
            }
            // Not the twin unflipped: the test sees a frame that forgot to mirror.
            EXPECT_NE(corners(right, frame, 1, angle), mirrored) << frame;
        }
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
        // Every frame is trimmed to a part of the sprite's box, drawn at the sprite's own
        // resolution or else the atlas's, and never below two page pixels a logical pixel.
        const double res = d.resolution > 0 ? d.resolution : a.scale();
        EXPECT_GE(res, 2) << d.name;
        for (size_t f = 0; f < s->frames.size(); ++f) {
            const frame_box b = s->box(f);
            ASSERT_FALSE(b.whole()) << d.name << " frame " << f;
            EXPECT_GE(b.x0, 0) << d.name;
            EXPECT_GE(b.y0, 0) << d.name;
            EXPECT_LE(b.x1, d.width + 0.01) << d.name;
            EXPECT_LE(b.y1, d.height + 0.01) << d.name;
            EXPECT_NEAR(std::abs(s->frames[f].w), (b.x1 - b.x0) * res, 0.51)
                << d.name << " frame " << f;
            EXPECT_NEAR(s->frames[f].h, (b.y1 - b.y0) * res, 0.51) << d.name << " frame " << f;
            // What the table mirrors has no pixels of its own: it reads its twin's flipped.
            std::string twin_name;
            int tf = 0;
            const bool mirrored = d.mirrored(static_cast<int>(f), twin_name, tf);
            EXPECT_EQ(s->mirrored(f), mirrored) << d.name << " frame " << f;
            EXPECT_EQ(s->frames[f].w < 0, mirrored) << d.name << " frame " << f;
            const atlas_sprite* twin = a.find_sprite(twin_name);
            if (!mirrored || !twin || static_cast<size_t>(tf) >= twin->frames.size()) continue;
            const atlas_rect& r = twin->frames[static_cast<size_t>(tf)];
            EXPECT_EQ(s->frames[f].x, r.x + r.w) << d.name << " frame " << f;
            EXPECT_EQ(s->frames[f].y, r.y) << d.name << " frame " << f;
            EXPECT_EQ(s->frames[f].w, -r.w) << d.name << " frame " << f;
            EXPECT_NEAR(b.x0, 2 * d.xorigin - twin->box(static_cast<size_t>(tf)).x1, 1e-4)
                << d.name << " frame " << f;
        }
    }
    // The rider's mirror pairs are what halves its share of the pages.
    const atlas_sprite* left = a.find_sprite("snowboarder_body_left_3");
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->mirrored(0));
    ASSERT_NE(a.find_sprite("snowboarder_head"), nullptr);
    EXPECT_TRUE(a.find_sprite("snowboarder_head")->mirrored(14));
    for (int k = 0; k < static_cast<int>(particle_shape::count); ++k)
        EXPECT_GT(a.shape(static_cast<particle_shape>(k)).w, 0);
}

// A page is texture memory: each is only as large as what it holds, so what it holds
// reaches past half its width and half its height.
TEST(atlas_file, generated_pages_are_sized_to_what_they_hold) {
    atlas a;
    std::string error;
    ASSERT_TRUE(a.load_file(std::string(SNOW_GFX_ASSETS_DIR) + "/atlas.txt", error)) << error;
    std::vector<int> right(a.pages().size()), bottom(a.pages().size());
    const auto reach = [&](const atlas_rect& r) {
        if (r.w <= 0 || r.page < 0 || r.page >= static_cast<int>(right.size())) return;
        right[static_cast<size_t>(r.page)] =
            std::max(right[static_cast<size_t>(r.page)], r.x + r.w);
        bottom[static_cast<size_t>(r.page)] =
            std::max(bottom[static_cast<size_t>(r.page)], r.y + r.h);
    };
    for (const atlas_sprite& s : a.sprites())
        for (const atlas_rect& r : s.frames) reach(r);
    for (int f = 0; f < a.font_count(); ++f)
        for (const glyph& g : a.font(f)->glyphs) reach(g.rect);
    for (int k = 0; k < static_cast<int>(particle_shape::count); ++k)
        reach(a.shape(static_cast<particle_shape>(k)));
    for (size_t p = 0; p < a.pages().size(); ++p) {
        EXPECT_GT(right[p] * 2, a.pages()[p].width)
            << "page " << p << " is twice as wide as its art";
        EXPECT_GT(bottom[p] * 2, a.pages()[p].height)
            << "page " << p << " is twice as high as its art";
    }
}

}  // namespace
