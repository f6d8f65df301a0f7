/*
 * Builds cairo paths, paints them, and turns a drawing callback into an image with straight alpha.
 * The shape helpers each start a new path on the context, and the fill and stroke helpers then
 * consume it, so a shape must be built again before it is painted a second time. Text works the
 * same way, but depends on one font face held for the whole process, which has to load before
 * letters appear. Source colour, line width, caps and joins stay set on the context after a helper
 * returns.
 */
#include "paint.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace art {

// Parsing stops at the first character that is not a hex digit, and text with no digits gives
// black. "FF9F1C" becomes 255, 159 and 28, each divided by 255.
colour hex(const char* text, double a) {
    if (*text == '#') ++text;
    const unsigned long v = std::strtoul(text, nullptr, 16);
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a};
}

colour mix(colour x, colour y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

colour shade(colour c, double f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    return mix(c, {1, 1, 1, c.a}, std::min(1.0, f - 1));
}

namespace pal {
// Filled by calls to hex at program start, so static initialisers in other source files cannot
// rely on these being ready.
const colour snow_lit = hex("F4F8FC"), snow_mid = hex("E3ECF5"), snow_shade = hex("C9D8EA");
const colour ink = hex("2B3A55"), ink_soft = hex("4A5C7A"), white = hex("FFFFFF");
const colour pine_dark = hex("1F4D3A"), pine_mid = hex("2E6B4F"), pine_light = hex("4A8C63");
const colour pine_snow_shade = hex("D6E4F0"), trunk = hex("6B4A34");
const colour rock_dark = hex("4F5D6E"), rock_mid = hex("6F7F92"), rock_light = hex("9AA8B8");
const colour ice = hex("A8D8EA"), ice_light = hex("C8ECF6");
const colour coin = hex("F5B700"), coin_light = hex("FFD54A"), coin_rim = hex("C98A00");
const colour coin_glint = hex("FFF6C8");
const colour coral = hex("FF6B4A"), orange = hex("FF9F1C"), teal = hex("2EC4B6");
const colour blue = hex("3A86FF"), violet = hex("8338EC"), red = hex("E63946");
const colour green = hex("5BBA47"), yellow = hex("FFD23F");
}  // namespace pal

void set(cairo_t* cr, colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 14 x 36 box asked for radius 20 gets 7.
    r = std::min({r, w / 2, h / 2});
    cairo_new_path(cr);
    // cairo_arc draws a line from the current point to its start, which supplies the straight
    // sides.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale would make the matrix singular and put the context into an error state. The
    // restore before painting keeps outlines evenly thick.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_path(cr);
    const double* p = xy.begin();
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        i == 0 ? cairo_move_to(cr, p[i], p[i + 1]) : cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void fill_outlined(cairo_t* cr, colour f, colour line, double width) {
    set(cr, f);
    if (width > 0) {
        cairo_fill_preserve(cr);
        set(cr, line);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fill(cairo_t* cr, colour c) {
    set(cr, c);
    cairo_fill(cr);
}

void fill_vertical(cairo_t* cr, colour top, colour bottom, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the gradient, so this drops just the local one.
    cairo_pattern_destroy(g);
}

void stroke(cairo_t* cr, colour c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void capsule(cairo_t* cr, double ax, double ay, double bx, double by, double r) {
    // When both ends coincide the angle is 0 and the two half circles form a full circle.
    const double a = std::atan2(by - ay, bx - ax);
    cairo_new_path(cr);
    cairo_arc(cr, bx, by, r, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, ax, ay, r, a + M_PI / 2, a + 1.5 * M_PI);
    cairo_close_path(cr);
}

atlas_tool::image render(int w, int h, double scale, const painter& draw) {
    // Rounded up so a fractional last pixel is kept: 50 at scale 1.25 needs 63.
    const int pw = static_cast<int>(std::ceil(w * scale)),
              ph = static_cast<int>(std::ceil(h * scale));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    atlas_tool::image out(pw, ph);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            std::uint32_t v;
            // Each pixel is a native-endian 32-bit word with alpha on top, so the shifts hold on
            // either byte order. Rows are stride bytes apart.
            std::memcpy(&v, data + y * stride + x * 4, 4);
            const unsigned a = v >> 24;
            atlas_tool::rgba& p = out.at(x, y);
            p.a = static_cast<std::uint8_t>(a);
            // Also avoids dividing by zero below.
            if (a == 0) continue;
            // Cairo keeps premultiplied alpha; the atlas keeps it straight.
            const auto un = [a](unsigned c) {
                // Adding a / 2 rounds to nearest: c = 64 with a = 128 gives 16384 / 128 = 128.
                return static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
            };
            p.r = un((v >> 16) & 255);
            p.g = un((v >> 8) & 255);
            p.b = un(v & 255);
        }
    cairo_surface_destroy(s);
    return out;
}

namespace {
FT_Library ft_library = nullptr;
cairo_font_face_t* font_face = nullptr;
}  // namespace

void set_font_file(const std::string& path) {
    // The first successful load wins; after a failure, a later call may try again.
    if (font_face) return;
    if (!ft_library && FT_Init_FreeType(&ft_library) != 0) return;
    FT_Face face;
    if (FT_New_Face(ft_library, path.c_str(), 0, &face) != 0) return;
    font_face = cairo_ft_font_face_create_for_ft_face(face, 0);
}

bool font_ready() {
    return font_face != nullptr;
}

void text_path(cairo_t* cr, const std::string& s, double x, double y, double size) {
    cairo_new_path(cr);
    if (!font_face) return;
    cairo_set_font_face(cr, font_face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the inked box, not the advance: with bearing 2 and width 20 at x = 40, the pen
    // starts at 28 and ink spans 30 to 50.
    cairo_move_to(cr, x - e.x_bearing - e.width / 2, y - e.y_bearing - e.height / 2);
    cairo_text_path(cr, s.c_str());
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, colour f,
          colour outline, double width) {
    text_path(cr, s, x, y, size);
    if (width > 0) {
        set(cr, outline);
        // Half the stroke falls inside the letters and the fill then covers it, so doubling leaves
        // the requested width visible outside.
        cairo_set_line_width(cr, width * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    set(cr, f);
    cairo_fill(cr);
}

}  // namespace art
