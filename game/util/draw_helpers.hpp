// Text and sprites with an outline or a drop shadow, for draw handlers. The text
// routines draw in the canvas's current font and alignment, which the caller sets, and
// leave the drawing colour white. A text's "#" breaks the line; a number is shown as
// the game writes numbers (whole ones as digits, others with two decimals).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/instance.hpp"
#include "runtime/gfx/canvas.hpp"

namespace snow {

using rt::gfx::color;

// What a text routine is given, text or a number, as it will be drawn.
class display_text {
  public:
    display_text(std::string_view s);
    display_text(const char* s) : display_text(std::string_view(s)) {}
    display_text(const std::string& s) : display_text(std::string_view(s)) {}
    display_text(std::int64_t n);
    display_text(int n) : display_text(static_cast<std::int64_t>(n)) {}
    display_text(double n);
    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

// One pixel of outline to the left, right, top and bottom (no corners), then the text.
void draw_text_outlined(rt::gfx::canvas& c, double x, double y, const display_text& text, color col,
                        color outline);
// A copy one pixel below in the shadow colour at the shadow's opacity, then the text at
// opacity 1, which it keeps.
void draw_text_shadow(rt::gfx::canvas& c, double x, double y, const display_text& text, color col,
                      color shadow, double shadow_alpha);
// The same with the shadow `length` pixels away in `direction` degrees.
void draw_text_shadow_ext(rt::gfx::canvas& c, double x, double y, const display_text& text,
                          color col, color shadow, double direction, double length,
                          double shadow_alpha);

// Four silhouettes one sprite pixel to each side (so they follow the scale), then the
// frame tinted with col, all at opacity 1.
void draw_sprite_outlined(rt::gfx::canvas& c, rt::sprite_id s, double frame, double x, double y,
                          double xscale, double yscale, double angle, color col, color outline);
// Only the shadow of `self`: a silhouette of its sprite and frame, `length` pixels away
// in `direction`, scaled by `scale` on both axes, turned as it is.
void draw_sprite_shadow(rt::gfx::canvas& c, const rt::Instance& self, double direction,
                        double length, double scale, color shadow, double shadow_alpha);

}  // namespace snow
