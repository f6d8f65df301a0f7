// Text layout from the font's metrics: alignment, line breaks, kerning, scale, and the
// real baked font read from the generated atlas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/text_layout.hpp"

namespace {

using namespace rt::gfx;

struct placed {
    std::uint32_t cp;
    double pen, baseline;
};

std::vector<placed> lay(const font_face& f, std::string_view s, halign h, valign v) {
    std::vector<placed> out;
    layout_text(f, s, h, v, [&](const glyph& g, double pen, double base) {
        out.push_back({g.codepoint, pen, base});
    });
    return out;
}

struct align_case {
    const char* name;
    const char* text;
    halign h;
    valign v;
    // Pen of the first and last glyph drawn, and the first glyph's baseline.
    double first_pen, last_pen, first_baseline;
};

class text_alignment : public ::testing::TestWithParam<align_case> {};

TEST_P(text_alignment, places_glyphs) {
    const atlas a = gfx_test::make_atlas();
    const auto g = lay(*a.font(0), GetParam().text, GetParam().h, GetParam().v);
    ASSERT_FALSE(g.empty());
    EXPECT_DOUBLE_EQ(g.front().pen, GetParam().first_pen);
    EXPECT_DOUBLE_EQ(g.back().pen, GetParam().last_pen);
    EXPECT_DOUBLE_EQ(g.front().baseline, GetParam().first_baseline);
}

// Glyphs are 10 wide, lines 20 apart, baseline 15 below a line's top; "AV" kerns by -3.
const align_case align_cases[] = {
    {"left_top", "abc", halign::left, valign::top, 0, 20, 15},
    {"center_top", "abcd", halign::center, valign::top, -20, 10, 15},
    {"right_bottom", "ab", halign::right, valign::bottom, -20, -10, -5},
    // Two lines, each centred on its own width; the block of 40 centred vertically.
    {"center_middle_two_lines", "abcd\nef", halign::center, valign::middle, -20, 0, -5},
    {"right_aligns_each_line", "a\nbcd", halign::right, valign::top, -10, -10, 15},
    {"kerning_moves_the_second_glyph", "AV", halign::left, valign::top, 0, 7, 15},
    {"kerning_counts_in_centring", "AV", halign::center, valign::top, -8.5, -1.5, 15},
    {"spaces_advance_but_draw_nothing", "a  b", halign::left, valign::top, 0, 30, 15},
    {"empty_line_still_takes_its_height", "a\n\nb", halign::left, valign::bottom, 0, 0, -45},
};

INSTANTIATE_TEST_SUITE_P(layouts, text_alignment, ::testing::ValuesIn(align_cases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(text_measure, width_is_the_widest_line_and_height_counts_lines) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.set_font(r.font_find("fontTest"));
    EXPECT_DOUBLE_EQ(r.string_width("ab\nabcd\nA"), 40);
    EXPECT_DOUBLE_EQ(r.string_height("ab\nabcd\nA"), 60);
    EXPECT_DOUBLE_EQ(r.string_width("AV"), 17);
    EXPECT_EQ(r.font_find("fontNope"), no_font);
}

TEST(text_measure, malformed_utf8_falls_back_without_overrunning) {
    const atlas a = gfx_test::make_atlas();
    // A cut-off two-byte sequence and a stray continuation byte: each reads as one
    // unknown codepoint drawn as '?'.
    const auto g = lay(*a.font(0), "a\xC3", halign::left, valign::top);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].cp, static_cast<std::uint32_t>('?'));
    EXPECT_DOUBLE_EQ(line_width(*a.font(0), "\x80z"), 20);
}

TEST(text_canvas, scale_and_rotation_apply_about_the_anchor) {
    gfx_test::fixture_world w;
    null_renderer r(w.sprites, gfx_test::make_atlas());
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.set_font(rt::gfx::font_id{0});
    r.set_halign(halign::center);
    r.set_valign(valign::middle);
    r.text(100, 200, "ab", 0.5, 0.5);
    r.end_frame();
    const auto& v = r.frame().vertices;
    ASSERT_EQ(v.size(), 8u);
    // "ab" is 20 wide, so the first glyph's pen is at -10, its box x0 = 1, y0 = -12 from a
    // baseline at -10 + 15 = 5; all halved about (100, 200).
    EXPECT_FLOAT_EQ(v[0].x, 100 + (-10 + 1) * 0.5f);
    EXPECT_FLOAT_EQ(v[0].y, 200 + (5 - 12) * 0.5f);
}

// The font the game uses, from the atlas the build generated: the null renderer must lay
// it out from the same metrics the GL renderer draws with.
TEST(text_baked_font, generated_atlas_has_the_game_font) {
    rt::sprite_table none;
    rt::debug_log log;
    null_renderer r(none, SNOW_GFX_ASSETS_DIR, &log);
    const font_id f = r.font_find("fontSnowboard");
    ASSERT_EQ(f, rt::gfx::font_id{0})
        << "fontSnowboard must be id 0 (the first line of assets/fonts/fonts.txt)";
    r.set_font(f);
    const double line = r.string_height("Tap");
    EXPECT_GT(line, 20);
    EXPECT_DOUBLE_EQ(r.string_height("Tap to Turn\nPress to Slide"), 2 * line);
    // Proportional: an "i" is narrower than a "W", and both lines have a real width.
    EXPECT_LT(r.string_width("i"), r.string_width("W"));
    EXPECT_GT(r.string_width("Press to Slide"), r.string_width("Tap"));
    r.begin_frame(450, 800);
    r.begin_gui(450, 800);
    r.text(0, 0, "+5");
    r.end_frame();
    EXPECT_EQ(r.last_frame_stats().vertices, 8);
    EXPECT_EQ(r.last_frame_stats().draw_calls, 1);
}

}  // namespace
