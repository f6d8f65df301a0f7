/*
 * Holds the looks each outfit category can wear, and turns a category and a variant number into
 * colours, a drawn pattern or a sprite name. The category picks a table and the variant indexes
 * it, so a row's position is its public number. look_of hands out a row, and paint_pattern draws
 * that row's mark over a box the caller chooses. The tables are constant, and the cairo context is
 * the only state the drawing code changes.
 */
#include "outfit.hpp"

#include <cmath>

namespace art {
namespace {

using p = pattern;

// Keeps the rows below short. The three colours are main, second and trim, in that order; all are
// plain strings, so two swapped ones still compile and only show up in the picture.
look L(const char* a, const char* b, const char* t, pattern pt) {
    return {hex(a), hex(b), hex(t), pt};
}

// Characters: skin (main), hair (second), feature (trim). The pattern field picks a few
// special faces: dots = freckles, split = beard, checks = panda, band = robot, star =
// alien, flame = fox.
const std::vector<look> characters = {
    L("F6D2B8", "7A4A2A", "C8806A", p::solid),  L("E0A878", "2A2A34", "B06A4A", p::solid),
    L("8D5A3B", "1E1A1C", "5E3A26", p::solid),  L("F8DCC8", "D2602A", "E0906A", p::dots),
    L("EDBF95", "F2C94C", "C8806A", p::solid),  L("D9A27C", "5A3A24", "5A3A24", p::split),
    L("FFFFFF", "22252B", "22252B", p::checks), L("B8C4D4", "5C6B80", "FF5A36", p::band),
    L("8BD66B", "3E8E3A", "1E2A1E", p::star),   L("F08A3C", "FFFFFF", "3A2A22", p::flame),
};
// A row's index is its variant number, here 0 to 16. Add new looks at the end: a row inserted in
// the middle renumbers every later one, and with it the sprite names built from those numbers.
const std::vector<look> bodies = {
    L("FF6B4A", "FFFFFF", "2B3A55", p::band),     L("3A86FF", "FFFFFF", "1F4FA8", p::solid),
    L("2EC4B6", "FFFFFF", "1B7F76", p::stripes),  L("8338EC", "FFD23F", "4E1F99", p::chevron),
    L("FF9F1C", "2B3A55", "B86A00", p::split),    L("FFD23F", "2B3A55", "C49A00", p::diagonal),
    L("5BBA47", "1F5E2B", "2F7A2A", p::camo),     L("E63946", "FFFFFF", "8E1B24", p::star),
    L("F4F4F8", "3A86FF", "8A9AB0", p::sash),     L("2B3A55", "FF6B4A", "121A2A", p::zigzag),
    L("FF77B7", "FFFFFF", "B8407A", p::dots),     L("B6E33A", "2B3A55", "6E9A12", p::checks),
    L("7FD8FF", "FFFFFF", "2F8FC0", p::stripes),  L("8E2A3B", "F2C94C", "5A1423", p::band),
    L("F5B700", "FFF6C8", "A87A00", p::diagonal), L("6FE3C1", "2B3A55", "2E9E80", p::split),
    L("6F7F92", "FF9F1C", "3E4A58", p::flame),
};
const std::vector<look> pants = {
    L("2B3A55", "4A5C7A", "121A2A", p::solid),   L("E63946", "FFFFFF", "8E1B24", p::band),
    L("3A86FF", "FFD23F", "1F4FA8", p::stripes), L("5BBA47", "2F6E2A", "2F6E2A", p::camo),
    L("FF9F1C", "2B3A55", "B86A00", p::checks),  L("8338EC", "FF77B7", "4E1F99", p::diagonal),
    L("F4F4F8", "2EC4B6", "8A9AB0", p::split),   L("FFD23F", "2B3A55", "C49A00", p::zigzag),
    L("2EC4B6", "FFFFFF", "1B7F76", p::dots),    L("22252B", "FF6B4A", "000000", p::star),
};
const std::vector<look> gloves = {
    L("2B3A55", "4A5C7A", "121A2A", p::solid),  L("E63946", "FFFFFF", "8E1B24", p::band),
    L("FFD23F", "2B3A55", "C49A00", p::solid),  L("5BBA47", "FFFFFF", "2F6E2A", p::band),
    L("3A86FF", "FF9F1C", "1F4FA8", p::split),  L("FF77B7", "FFFFFF", "B8407A", p::dots),
    L("F4F4F8", "3A86FF", "8A9AB0", p::band),   L("8338EC", "2EC4B6", "4E1F99", p::split),
    L("FF9F1C", "2B3A55", "B86A00", p::checks),
};
// Head items: helmets and hats. The pattern picks the shape's extra: solid a plain
// helmet, stripes a racing stripe, dots a pompom beanie, band a beanie with a band, star a
// starred helmet, chevron cat ears, split horns, checks a crown, zigzag a mohawk.
const std::vector<look> heads = {
    L("3A86FF", "FFFFFF", "1F4FA8", p::solid),  L("E63946", "FFFFFF", "8E1B24", p::stripes),
    L("FF9F1C", "FFFFFF", "B86A00", p::dots),   L("2EC4B6", "2B3A55", "1B7F76", p::band),
    L("8338EC", "FFD23F", "4E1F99", p::star),   L("FF77B7", "FFFFFF", "B8407A", p::chevron),
    L("9AA8B8", "F4E9D8", "4F5D6E", p::split),  L("F5B700", "E63946", "A87A00", p::checks),
    L("22252B", "5BBA47", "000000", p::zigzag),
};
const std::vector<look> boots = {
    L("4A5C7A", "2B3A55", "22252B", p::solid), L("E63946", "FFFFFF", "22252B", p::band),
    L("FFD23F", "2B3A55", "22252B", p::solid), L("5BBA47", "FFFFFF", "22252B", p::band),
    L("F4F4F8", "3A86FF", "4A5C7A", p::band),  L("8338EC", "2EC4B6", "22252B", p::split),
    L("FF9F1C", "2B3A55", "22252B", p::band),  L("6B4A34", "F4E9D8", "3A2618", p::split),
};
const std::vector<look> boards = {
    L("3A86FF", "FFFFFF", "1F4FA8", p::band),     L("E63946", "FFFFFF", "8E1B24", p::stripes),
    L("2EC4B6", "2B3A55", "1B7F76", p::diagonal), L("FFD23F", "E63946", "C49A00", p::flame),
    L("8338EC", "FFD23F", "4E1F99", p::star),     L("F4F4F8", "2B3A55", "8A9AB0", p::checks),
    L("22252B", "FF6B4A", "000000", p::zigzag),   L("5BBA47", "FFFFFF", "2F6E2A", p::chevron),
    L("FF9F1C", "8338EC", "B86A00", p::split),    L("FF77B7", "FFFFFF", "B8407A", p::dots),
    L("6B4A34", "D9A86C", "3A2618", p::stripes),  L("7FD8FF", "3A86FF", "2F8FC0", p::camo),
    L("F5B700", "FFF6C8", "A87A00", p::sash),     L("2B3A55", "2EC4B6", "121A2A", p::band),
};

// Adds slanted stripes to a fresh path and leaves the filling to the caller. Each stripe is a
// parallelogram whose bottom edge is shifted sideways by slope times its height, one pixel past
// the box at top and bottom.
void stripe_set(cairo_t* cr, double x0, double y0, double x1, double y1, double step, double width,
                double slope) {
    cairo_new_path(cr);
    const double h = y1 - y0;
    // Starts and ends well outside the box, because a stripe that begins left of it can still lean
    // in lower down. For a 60 by 60 box with step 26 and slope 0.8, x starts at -74; the stripe at
    // -22 is outside at the top but reaches 27.6 at the bottom.
    for (double x = x0 - h * std::abs(slope) - step; x < x1 + h * std::abs(slope) + step;
         x += step) {
        cairo_move_to(cr, x, y0 - 1);
        cairo_line_to(cr, x + width, y0 - 1);
        cairo_line_to(cr, x + width + slope * (h + 2), y1 + 1);
        cairo_line_to(cr, x + slope * (h + 2), y1 + 1);
        cairo_close_path(cr);
    }
}

void star_path(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the full radius and 0.45 of it. The
        // start at -90 degrees puts the first point straight up, as y grows downwards.
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

}  // namespace

// The enum's value is the index, so the words must stay in the enum's order. They also become part
// of the sprite names.
const char* category_word(category c) {
    static const char* words[] = {"character", "body", "pants", "gloves", "head", "boots", "board"};
    return words[static_cast<int>(c)];
}

static const std::vector<look>& table(category c) {
    switch (c) {
        case category::character:
            return characters;
        case category::body:
            return bodies;
        case category::pants:
            return pants;
        case category::gloves:
            return gloves;
        case category::head:
            return heads;
        case category::boots:
            return boots;
        case category::board:
            return boards;
    }
    // Reached only by a value that matches none of the cases.
    return bodies;
}

int variant_count(category c) {
    return static_cast<int>(table(c).size());
}

// Wraps the variant round the table, so body 17 is body 0 again and 20 is 3. The cast to unsigned
// comes before the modulo, which keeps even a negative variant inside the table.
const look& look_of(category c, int variant) {
    const auto& t = table(c);
    return t[static_cast<size_t>(variant) % t.size()];
}

// Draws only the pattern, in the second colour; the main colour has to be there already. Marks
// overrun the box, so the caller must clip for a clean edge. Several cases append rectangles to
// the current path, so no unfinished path may be pending on entry.
void paint_pattern(cairo_t* cr, const look& l, double x0, double y0, double x1, double y1) {
    const double w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // A sixth of the shorter side: 5 for a 60 by 30 box. The floor of 2 keeps marks visible on
    // tiny boxes and keeps the loops below advancing even when the box is empty.
    const double u = std::max(2.0, std::min(w, h) / 6);  // pattern unit
    set(cr, l.second);
    switch (l.p) {
        case pattern::solid:
            return;
        case pattern::stripes:
            for (double y = y0 + u * 0.5; y < y1; y += u * 2.2)
                cairo_rectangle(cr, x0 - 1, y, w + 2, u);
            cairo_fill(cr);
            return;
        case pattern::band:
            cairo_rectangle(cr, x0 - 1, cy - u * 0.7, w + 2, u * 1.4);
            cairo_fill(cr);
            return;
        case pattern::diagonal:
            stripe_set(cr, x0, y0, x1, y1, u * 2.6, u * 1.1, 0.8);
            cairo_fill(cr);
            return;
        case pattern::dots:
            // Odd rows move right by u, half the dot spacing. Rows start at 0.8u and are 2u apart,
            // so the division gives 0.4, 1.4, 2.4 and so on, far enough from whole numbers for the
            // cast to give the row safely.
            for (double y = y0 + u * 0.8; y < y1 + u; y += u * 2)
                for (double x = x0 + u * 0.8 + (static_cast<int>((y - y0) / (u * 2)) % 2) * u;
                     x < x1 + u; x += u * 2)
                    circle(cr, x, y, u * 0.5), cairo_fill(cr);
            return;
        case pattern::split:
            cairo_rectangle(cr, x0 - 1, cy, w + 2, h / 2 + 1);
            cairo_fill(cr);
            return;
        case pattern::chevron:
            cairo_new_path(cr);
            // Each pass adds one open V, lowest in the middle; a single stroke then draws them
            // all.
            for (double y = y0 + u; y < y1 + u; y += u * 3) {
                cairo_move_to(cr, x0 - 1, y);
                cairo_line_to(cr, cx, y + u * 1.4);
                cairo_line_to(cr, x1 + 1, y);
            }
            stroke(cr, l.second, u * 0.9);
            return;
        case pattern::checks:
            // Cells are 1.5u wide, so a 60 by 60 box gets 4 by 4 of them, with the top left one
            // painted. On a longer side the last cell may stick out.
            for (int j = 0; y0 + j * u * 1.5 < y1; ++j)
                for (int i = 0; x0 + i * u * 1.5 < x1; ++i)
                    if ((i + j) % 2 == 0)
                        cairo_rectangle(cr, x0 + i * u * 1.5, y0 + j * u * 1.5, u * 1.5, u * 1.5);
            cairo_fill(cr);
            return;
        case pattern::camo: {
            // Centre as fractions of the box, then a size factor. Fixed spots make the same box
            // look the same on every repaint, where random ones would flicker between frames.
            const double spots[][3] = {{0.2, 0.25, 0.9}, {0.7, 0.2, 0.7}, {0.45, 0.6, 1.0},
                                       {0.85, 0.7, 0.8}, {0.1, 0.8, 0.6}, {0.6, 0.95, 0.5}};
            for (const auto& s : spots) {
                ellipse(cr, x0 + s[0] * w, y0 + s[1] * h, u * 1.4 * s[2], u * 1.0 * s[2]);
                cairo_fill(cr);
            }
            return;
        }
        case pattern::star:
            star_path(cr, cx, cy, std::min(w, h) * 0.32);
            cairo_fill(cr);
            return;
        case pattern::zigzag:
            cairo_new_path(cr);
            cairo_move_to(cr, x0 - 1, cy);
            for (double x = x0; x <= x1 + u; x += u * 1.2)
                cairo_line_to(cr, x, cy + ((static_cast<int>((x - x0) / (u * 1.2)) % 2) ? -u : u));
            stroke(cr, l.second, u * 0.8);
            return;
        case pattern::flame:
            cairo_new_path(cr);
            cairo_move_to(cr, x0 - 1, y1 + 1);
            // Five tongues, a quarter of the width apart: the first curve climbs to the tip, the
            // second falls to the base. Tips alternate between 0.2 and 0.35 of the height from the
            // top. The last tongue starts on the right edge, so its base ends an eighth of the
            // width outside.
            for (int i = 0; i <= 4; ++i) {
                const double x = x0 + w * i / 4.0;
                cairo_curve_to(cr, x - w * 0.05, cy + h * 0.1, x + w * 0.1, cy - h * 0.05,
                               x + w * 0.02, y0 + h * (i % 2 ? 0.35 : 0.2));
                cairo_curve_to(cr, x + w * 0.1, cy, x + w * 0.15, cy + h * 0.2, x + w * 0.125, y1);
            }
            cairo_line_to(cr, x1 + 1, y1 + 1);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
        case pattern::sash:
            cairo_new_path(cr);
            // Corners go round the band in order, down the left side and up the right; swapping
            // the last two would cross the edges into a bow tie. The band covers 15 to 45 percent
            // of the height on the left and 55 to 85 on the right.
            cairo_move_to(cr, x0 - 1, y0 + h * 0.15);
            cairo_line_to(cr, x0 - 1, y0 + h * 0.45);
            cairo_line_to(cr, x1 + 1, y1 - h * 0.15);
            cairo_line_to(cr, x1 + 1, y1 - h * 0.45);
            cairo_close_path(cr);
            cairo_fill(cr);
            return;
    }
}

// Builds the name from category, pose and variant: body, pose 1, variant 3 gives
// snowboarder_body_left_3. The pose indexes the suffixes unchecked, so it must be 0, 1 or 2.
std::string layer_sprite(category c, int pose, int variant) {
    static const char* pose_suffix[] = {"", "_left", "_right"};
    std::string name = std::string("snowboarder_") + category_word(c) + pose_suffix[pose];
    // Variant 0 has no number in its name. Unlike look_of, nothing wraps here, so a variant past
    // the table's end yields a name of its own.
    if (variant > 0) name += "_" + std::to_string(variant);
    return name;
}

}  // namespace art
