// The GL renderer for real: an OpenGL ES 2 context through SDL (SDL_VIDEODRIVER=offscreen
// needs no X server), a frame drawn and read back pixel by pixel. Skipped, saying so, only
// when no context can be made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "fixture.hpp"
#include "runtime/gfx/gl/gl_renderer.hpp"
#include "runtime/gfx/letterbox.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "tests/support/gl_driver_leaks.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

using namespace rt::gfx;

void* load_gl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

class gl_context : public ::testing::Test {
  protected:
    test_support::driver_allocations_ignored ignore_driver_;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            skip(SDL_GetError());
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window =
            SDL_CreateWindow("gfx_tests", 0, 0, 400, 400, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return skip(SDL_GetError());
        context = SDL_GL_CreateContext(window);
        if (!context) return skip(SDL_GetError());
        SDL_GL_MakeCurrent(window, context);
    }
    void skip(const char* why) {
        std::printf("GL read-back test skipped: no GL context (%s)\n", why);
        GTEST_SKIP() << "no GL context: " << why;
    }
    void TearDown() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

struct image_view {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    color at(int x, int y) const {
        const std::uint8_t* p = &px[static_cast<size_t>(y * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

::testing::AssertionResult near(color got, color want, int tolerance = 3) {
    const auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
        d(got.b, want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

TEST_F(gl_context, letterboxed_frame_reads_back) {
    gfx_test::fixture_world w;
    gl_renderer r(load_gl, w.sprites, gfx_test::make_atlas());
    ASSERT_TRUE(r.ok());
    r.set_clear_color({10, 10, 10}, {0, 0, 50});
    batch_canvas& c = r.canvas();
    // A logical 100 x 200 surface on a 400 x 400 drawable: scale 2, pillarbox bars of 100.
    c.begin_frame(100, 200);
    c.begin_world(50, 0, 100, 200);
    c.set_color({0, 255, 0});
    c.rectangle(50, 0, 100, 50, false);  // room x 50 is the view's left edge
    c.begin_gui(100, 200);
    c.sprite(w.a, 0, 75, 150);                                      // red texels
    c.sprite_silhouette(w.a, 0, 25, 150, 1, 1, 0, {0, 0, 255}, 1);  // as one blue
    c.sprite(w.b, 0, 75, 100, 1, 1, 0, {255, 255, 0}, 1);           // blue tinted yellow: black
    c.set_color({255, 255, 255});
    c.set_alpha(0.5);
    c.rectangle(0, 60, 40, 80, false);  // half white over the background
    c.set_alpha(1);
    c.end_frame();
    r.present(400, 400);
    image_view img;
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    ASSERT_EQ(img.w, 400);
    ASSERT_EQ(img.h, 400);
    EXPECT_TRUE(near(img.at(50, 200), {10, 10, 10})) << "left bar";
    EXPECT_TRUE(near(img.at(350, 200), {10, 10, 10})) << "right bar";
    EXPECT_TRUE(near(img.at(290, 390), {0, 0, 50})) << "background";
    EXPECT_TRUE(near(img.at(150, 50), {0, 255, 0})) << "world rectangle";
    EXPECT_TRUE(near(img.at(250, 300), {255, 0, 0})) << "sprite";
    EXPECT_TRUE(near(img.at(150, 300), {0, 0, 255})) << "silhouette";
    EXPECT_TRUE(near(img.at(250, 200), {0, 0, 0})) << "tinted sprite";
    EXPECT_TRUE(near(img.at(140, 140), {128, 128, 153})) << "half-transparent rectangle";
    // The GL calls issued are what the null renderer counts for the same frame.
    EXPECT_EQ(r.last_frame_stats().draw_calls, measure(c.frame()).draw_calls);
    EXPECT_EQ(r.last_frame_stats().draw_calls, 2);  // page 0, page 1, then page 1 again
}

// The picture lands where the shared letterbox says, counted from the top-left as window
// points are: a pointer mapped through the same rectangle meets what was drawn there, also
// when the bars cannot split evenly.
TEST_F(gl_context, the_picture_lies_where_the_letterbox_puts_it) {
    gfx_test::fixture_world w;
    gl_renderer r(load_gl, w.sprites, gfx_test::make_atlas());
    ASSERT_TRUE(r.ok());
    r.set_clear_color({10, 10, 10}, {0, 0, 50});
    const struct {
        int dw, dh;
    } drawables[] = {{101, 201}, {103, 200}, {100, 203}, {301, 399}, {399, 301}, {200, 400}};
    for (const auto& d : drawables) {
        batch_canvas& c = r.canvas();
        c.begin_frame(100, 200);
        c.end_frame();
        r.present(d.dw, d.dh);
        image_view img;
        ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
        const letterbox_rect box = letterbox(d.dw, d.dh, 100, 200);
        for (int y = 0; y < d.dh; ++y)
            for (int x = 0; x < d.dw; ++x) {
                const bool inside =
                    x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                const color want = inside ? color{0, 0, 50} : color{10, 10, 10};
                ASSERT_TRUE(near(img.at(x, y), want))
                    << d.dw << " x " << d.dh << " at " << x << ", " << y;
            }
    }
}

TEST_F(gl_context, surfaces_composite_and_survive_a_lost_context) {
    gfx_test::fixture_world w;
    gl_renderer r(load_gl, w.sprites, gfx_test::make_atlas());
    ASSERT_TRUE(r.ok());
    batch_canvas& c = r.canvas();
    const auto frame = [&](bool with_shadow) {
        c.begin_frame(100, 200);
        c.begin_gui(100, 200);
        c.set_color(c_white);
        c.rectangle(0, 100, 50, 150, false);
        if (with_shadow) {
            // The shadow pattern: silhouettes into a clear surface, laid over in black at
            // 30%, the surface freed again.
            const surface_id s = c.surface_create(50, 50);
            c.surface_target(s);
            c.surface_clear(c_black, 0);
            c.rectangle(10, 10, 40, 40, false);
            c.rectangle(20, 20, 45, 45, false);  // overlapping: still one shade
            c.surface_reset_target();
            c.surface_draw(s, 0, 100, 1, 1, c_black, 0.3);
            c.surface_free(s);
        }
        c.end_frame();
        r.present(200, 400);
    };
    frame(true);
    image_view img;
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    EXPECT_TRUE(near(img.at(10, 210), {255, 255, 255})) << "outside the shadows";
    EXPECT_TRUE(near(img.at(30, 230), {179, 179, 179})) << "one shadow";
    EXPECT_TRUE(near(img.at(60, 260), {179, 179, 179})) << "two shadows overlapping";
    // The pass into the surface goes first: the screen is bound once.
    EXPECT_EQ(r.last_frame_stats().target_switches, 1);

    r.context_lost();
    EXPECT_FALSE(r.ok());
    ASSERT_TRUE(r.restore(load_gl));
    frame(true);
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    EXPECT_TRUE(near(img.at(30, 230), {179, 179, 179})) << "after the context came back";
}

// A mirrored frame on screen is its twin's image flipped, pixel for pixel: a frame of
// columns that all differ, trimmed off-centre in its box, drawn one texel to a pixel.
TEST_F(gl_context, a_mirrored_frame_shows_its_twin_flipped) {
    rt::sprite_table table;
    std::string error;
    ASSERT_TRUE(table.parse(
        "R frames=1 size=10x20 origin=5,10\nL frames=1 size=10x20 origin=5,10\n", error))
        << error;
    atlas a;
    ASSERT_TRUE(
        a.parse("page 0 - 64 64 2 2\n"
                "sprite R 10 20 5 10 1\nframe 0 8 8 14 24 1 4 8 16\n"
                "sprite L 10 20 5 10 1\nmirror R 0\n",
                error))
        << error;
    atlas_page& page = a.pages()[0];
    page.pixels.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* px = &page.pixels[static_cast<size_t>(y * 64 + x) * 4];
            const bool white = x < 4 && y < 4, frame = x >= 8 && x < 22 && y >= 8 && y < 32;
            if (!white && !frame) continue;
            px[0] = static_cast<std::uint8_t>(white ? 255 : 30 + 15 * (x - 8));
            px[1] = static_cast<std::uint8_t>(white ? 255 : 230 - 7 * (y - 8));
            px[2] = static_cast<std::uint8_t>(white ? 255 : (x * 53) % 256);
            px[3] = 255;
        }
    gl_renderer r(load_gl, table, std::move(a));
    ASSERT_TRUE(r.ok());
    r.set_clear_color({10, 10, 10}, {0, 0, 50});
    batch_canvas& c = r.canvas();
    // A logical 100 x 200 on 400 x 400: two pixels a logical pixel, the page's own scale.
    c.begin_frame(100, 200);
    c.begin_gui(100, 200);
    c.sprite(table.find("R"), 0, 25, 100);  // its origin at pixel 150, 200
    c.sprite(table.find("L"), 0, 75, 100);  // at pixel 250, 200
    c.end_frame();
    r.present(400, 400);
    image_view img;
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    int lopsided = 0;
    for (int dy = -24; dy < 24; ++dy)
        for (int dx = -12; dx < 12; ++dx) {
            const color twin = img.at(150 - 1 - dx, 200 + dy);
            ASSERT_TRUE(near(img.at(250 + dx, 200 + dy), twin)) << dx << ", " << dy;
            lopsided += !near(img.at(150 + dx, 200 + dy), twin);
        }
    EXPECT_GT(lopsided, 300) << "the twin itself is not symmetric, so a missed flip shows";
}

// A page shown at a quarter of its size reads its mipmaps: a checker of opaque red and clear
// white texels comes out as red at half coverage over the background, all over. Straight
// colours averaged would tint it pink (the clear texels' white), a missing level would
// leave it black, and no mipmaps would alias it to stripes.
TEST_F(gl_context, a_page_shown_smaller_reads_mipmaps_of_its_premultiplied_texels) {
    rt::sprite_table table;
    std::string error;
    ASSERT_TRUE(table.parse("C frames=1 size=16x16 origin=0,0\n", error)) << error;
    atlas a;
    ASSERT_TRUE(
        a.parse("page 0 - 64 64 2 2\nsprite C 16 16 0 0 1\nframe 0 16 16 32 32 0 0 16 16\n", error))
        << error;
    atlas_page& page = a.pages()[0];
    page.pixels.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* px = &page.pixels[static_cast<size_t>(y * 64 + x) * 4];
            const bool red = (x + y) % 2 == 0;
            px[0] = 255;
            px[1] = px[2] = red ? 0 : 255;
            px[3] = red ? 255 : 0;
        }
    gl_renderer r(load_gl, table, std::move(a));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.atlas_texture_bytes(), 64u * 64 * 4 * 4 / 3) << "one page with its mipmaps";
    r.set_clear_color({10, 10, 10}, {0, 0, 50});
    batch_canvas& c = r.canvas();
    // A logical 100 x 200 on 50 x 100: half a pixel a logical pixel, a quarter of the page's.
    c.begin_frame(100, 200);
    c.begin_gui(100, 200);
    c.sprite(table.find("C"), 0, 40, 90);  // pixels 20 to 28 across, 45 to 53 down
    c.end_frame();
    r.present(50, 100);
    image_view img;
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    ASSERT_EQ(img.w, 50);
    for (int y = 47; y < 51; ++y)
        for (int x = 22; x < 26; ++x)
            EXPECT_TRUE(near(img.at(x, y), {128, 0, 25}, 4)) << x << ", " << y;
}

// One draw call's 16-bit indices reach 16,384 quads: a longer batch goes on in a second
// call from where the first ended, so the quads past the split show, triangles too.
TEST_F(gl_context, a_batch_past_what_the_indices_reach_draws_every_quad) {
    gfx_test::fixture_world w;
    gl_renderer r(load_gl, w.sprites, gfx_test::make_atlas());
    ASSERT_TRUE(r.ok());
    r.set_clear_color(c_black, c_black);
    batch_canvas& c = r.canvas();
    c.begin_frame(100, 200);
    c.begin_gui(100, 200);
    c.set_color({255, 0, 0});
    for (std::uint32_t i = 0; i < max_quads_per_draw; ++i) c.rectangle(0, 0, 10, 10, false);
    c.set_color({0, 255, 0});
    c.rectangle(50, 0, 100, 50, false);  // the first quad of the second call
    c.set_color({0, 0, 255});
    c.circle(50, 150, 30, false);
    c.end_frame();
    r.present(100, 200);
    image_view img;
    ASSERT_TRUE(r.read_pixels(img.px, img.w, img.h));
    EXPECT_TRUE(near(img.at(5, 5), {255, 0, 0})) << "the first call";
    EXPECT_TRUE(near(img.at(75, 25), {0, 255, 0})) << "the second call's quad";
    EXPECT_TRUE(near(img.at(50, 150), {0, 0, 255})) << "the second call's triangles";
    EXPECT_TRUE(near(img.at(50, 100), {0, 0, 0})) << "nothing drawn there";
    EXPECT_EQ(r.last_frame_stats().draw_calls, 2);
    EXPECT_EQ(r.last_frame_stats().draw_calls, measure(c.frame()).draw_calls);
    EXPECT_EQ(r.last_frame_stats().vertices, measure(c.frame()).vertices);
}

// A folder without the atlas, or with its metrics but a page missing: the renderer is not
// ok and says why, so no program runs on boxes because the art was never drawn.
TEST_F(gl_context, without_its_art_the_renderer_refuses_to_draw) {
    test_support::temp_folder dir{"snow_no_art"};
    rt::sprite_table none;
    for (const bool metrics : {false, true}) {
        if (metrics)
            std::ofstream(dir.path() + "/atlas.txt") << "scale 3\npage 0 page0.png 64 64 1 1\n";
        rt::debug_log log;
        gl_renderer r(load_gl, none, dir.path(), &log);
        EXPECT_FALSE(r.ok()) << "metrics " << metrics;
        bool said = false;
        for (const auto& line : log.lines()) said |= line.find("no art: ") != std::string::npos;
        EXPECT_TRUE(said) << "metrics " << metrics;
    }
}

// The text "+5" drawn in white at twice its size on a 200-pixel-square drawable.
image_view draw_text(gl_renderer& r) {
    batch_canvas& c = r.canvas();
    c.begin_frame(100, 100);
    c.begin_gui(100, 100);
    c.set_font(c.font_find("fontSnowboard"));
    c.set_halign(halign::center);
    c.set_valign(valign::middle);
    c.set_color(c_white);
    c.text(50, 50, "+5", 2, 2);
    c.end_frame();
    r.present(200, 200);
    image_view img;
    EXPECT_TRUE(r.read_pixels(img.px, img.w, img.h));
    return img;
}

TEST_F(gl_context, generated_atlas_loads_and_draws_text) {
    rt::sprite_table none;
    rt::debug_log log;
    gl_renderer r(load_gl, none, SNOW_GFX_ASSETS_DIR, &log);
    ASSERT_TRUE(r.ok());
    for (const auto& line : log.lines()) ADD_FAILURE() << line;
    const image_view img = draw_text(r);
    ASSERT_FALSE(img.px.empty());
    int lit = 0, left = 200, right = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y).r > 128) {
                ++lit;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(lit, 200) << "the glyphs drew";
    // Centred: the ink's left and right margins agree within a few pixels.
    EXPECT_NEAR(left, 200 - 1 - right, 8);
}

// A renderer that takes another atlas while it runs (the desktop's window grown past what
// its 2x atlas serves) draws exactly as one that started with it, and holds only its
// pages; a folder without art is refused and the atlas in use kept.
TEST_F(gl_context, an_atlas_taken_while_running_draws_as_one_started_with_it) {
    rt::sprite_table none;
    rt::debug_log log;
    gl_renderer fresh(load_gl, none, SNOW_GFX_2X_ASSETS_DIR, &log);
    ASSERT_TRUE(fresh.ok());
    const image_view want = draw_text(fresh);
    const std::size_t want_bytes = fresh.atlas_texture_bytes();

    gl_renderer r(load_gl, none, SNOW_GFX_ASSETS_DIR, &log);
    ASSERT_TRUE(r.ok());
    const image_view before = draw_text(r);
    EXPECT_NE(before.px, want.px) << "the two atlases draw alike: the check shows nothing";
    EXPECT_GT(r.atlas_texture_bytes(), want_bytes);
    ASSERT_TRUE(r.use_atlas(SNOW_GFX_2X_ASSETS_DIR));
    EXPECT_EQ(r.atlas_dir(), SNOW_GFX_2X_ASSETS_DIR);
    EXPECT_EQ(r.atlas_texture_bytes(), want_bytes);
    EXPECT_EQ(draw_text(r).px, want.px);

    test_support::temp_folder empty{"snow_no_art"};
    EXPECT_FALSE(r.use_atlas(empty.path()));
    EXPECT_EQ(r.atlas_dir(), SNOW_GFX_2X_ASSETS_DIR);
    EXPECT_EQ(draw_text(r).px, want.px);
    for (const auto& line : log.lines())
        EXPECT_NE(line.find("no art: "), std::string::npos) << line;
}

}  // namespace
