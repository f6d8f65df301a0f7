/*
 * Outlines and shadows are made by drawing the same text or sprite again, shifted and in one
 * colour, before the real one goes on top. Text is first turned into a display_text, so numbers
 * and line breaks are settled before any drawing. Both text shadow routines end in one shared
 * helper and differ only in the offset they hand it.
 */
#include "game/util/draw_helpers.hpp"

#include <algorithm>
#include <array>

#include "game/util/motion.hpp"
#include "runtime/store/number_text.hpp"

namespace snow {

display_text::display_text(std::string_view s) : text_(s) {
    // One character replaces one character, so the length stays the same.
    std::replace(text_.begin(), text_.end(), '#', '\n');
}

display_text::display_text(std::int64_t n) : text_(std::to_string(n)) {}

display_text::display_text(double n) : text_(rt::number_text_2dp(n)) {}

void draw_text_outlined(rt::gfx::canvas& c, double x, double y, const display_text& text, color col,
                        color outline) {
    const std::string& s = text.str();
    // The opacity is not touched here, so the caller's applies to the four copies and the text
    // alike.
    c.set_color(outline);
    c.text(x - 1, y, s);
    c.text(x + 1, y, s);
    c.text(x, y - 1, s);
    c.text(x, y + 1, s);
    c.set_color(col);
    c.text(x, y, s);
    c.set_color(rt::gfx::c_white);
}

namespace {

// The shadow copy at (x + dx, y + dy), then the text.
void text_with_shadow(rt::gfx::canvas& c, double x, double y, const std::string& s, color col,
                      color shadow, double dx, double dy, double shadow_alpha) {
    c.set_color(shadow);
    c.set_alpha(shadow_alpha);
    c.text(x + dx, y + dy, s);
    c.set_color(col);
    // Raised again before the text, or the text would be as faint as its shadow.
    c.set_alpha(1);
    c.text(x, y, s);
    c.set_color(rt::gfx::c_white);
}

}  // namespace

void draw_text_shadow(rt::gfx::canvas& c, double x, double y, const display_text& text, color col,
                      color shadow, double shadow_alpha) {
    text_with_shadow(c, x, y, text.str(), col, shadow, 0, 1, shadow_alpha);
}

void draw_text_shadow_ext(rt::gfx::canvas& c, double x, double y, const display_text& text,
                          color col, color shadow, double direction, double length,
                          double shadow_alpha) {
    // Direction 270 with length 3 gives an offset of about (0, 3), a shadow straight below, since
    // y grows downward.
    text_with_shadow(c, x, y, text.str(), col, shadow, lengthdir_x(length, direction),
                     lengthdir_y(length, direction), shadow_alpha);
}

void draw_sprite_outlined(rt::gfx::canvas& c, rt::sprite_id s, double frame, double x, double y,
                          double xscale, double yscale, double angle, color col, color outline) {
    // At a scale of 2 the copies sit 2 pixels out. The offsets follow the screen's axes and do not
    // turn with the angle.
    const std::array<std::array<double, 2>, 4> sides{
        {{-xscale, 0}, {xscale, 0}, {0, -yscale}, {0, yscale}}};
    for (const auto& [dx, dy] : sides)
        c.sprite_silhouette(s, frame, x + dx, y + dy, xscale, yscale, angle, outline, 1);
    c.sprite(s, frame, x, y, xscale, yscale, angle, col, 1);
}

void draw_sprite_shadow(rt::gfx::canvas& c, const rt::Instance& self, double direction,
                        double length, double scale, color shadow, double shadow_alpha) {
    // The caller draws the sprite itself afterwards, or the shadow would lie over it.
    c.sprite_silhouette(self.sprite_index, self.image_index,
                        self.x + lengthdir_x(length, direction),
                        self.y + lengthdir_y(length, direction), scale, scale, self.image_angle,
                        shadow, shadow_alpha);
}

}  // namespace snow
