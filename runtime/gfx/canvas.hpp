// The draw API the game draws through. One interface, several implementations: the
// batching renderer (GL on desktop and web), the null renderer that does the same
// bookkeeping without a GPU, and a recorder for tests.
//
// State follows the usual 2D-runtime model: a current colour, opacity, font, text
// alignment and blend mode apply to primitives and text; sprites take their tint and
// opacity as arguments. Coordinates are those of the current layer: room pixels on the
// world layer (through the view), interface pixels on the interface layer.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "runtime/core/ids.hpp"

namespace rt::gfx {

struct color {
    std::uint8_t r = 255, g = 255, b = 255;
    bool operator==(const color&) const = default;
};
constexpr color c_white{255, 255, 255};
constexpr color c_black{0, 0, 0};

enum class halign { left, center, right };
enum class valign { top, middle, bottom };
enum class blend_mode { normal, additive };

using rt::font_id;       // a line of the font table
using rt::sprite_id;     // an entry of the sprite table
using surface_id = int;  // -1 = none

constexpr sprite_id no_sprite = sprite_id::none;
constexpr font_id no_font = font_id::none;
constexpr surface_id no_surface = -1;

enum class particle_shape : std::uint8_t;  // runtime/gfx/atlas.hpp
class batch_canvas;                        // runtime/gfx/batch_canvas.hpp

// An angle in degrees with its cosine and sine. Something drawn at the same angle frame
// after frame (a particle's fixed orientation) keeps one instead of paying for the
// trigonometry every time it is drawn.
struct turn {
    double degrees = 0, cosine = 1, sine = 0;
};

inline turn turn_of(double degrees) {
    if (degrees == 0) return {degrees, 1, 0};  // the unturned path needs neither
    const double radians = degrees * (3.14159265358979323846 / 180.0);
    return {degrees, std::cos(radians), std::sin(radians)};
}

class canvas {
  public:
    virtual ~canvas() = default;

    // The batching canvas behind this one, for drawing that writes its triangles itself
    // (particle systems, by the thousand); null for a canvas that does not batch.
    virtual batch_canvas* as_batch() { return nullptr; }

    // Frame and layers. The world layer maps the view rectangle (room pixels) onto the
    // render target; the interface layer maps 0..gui_w x 0..gui_h onto it.
    virtual void begin_frame(int target_w, int target_h) = 0;
    virtual void begin_world(double view_x, double view_y, double view_w, double view_h) = 0;
    virtual void begin_gui(double gui_w, double gui_h) = 0;
    virtual void end_frame() = 0;

    // Drawing state.
    virtual void set_color(color c) = 0;
    virtual void set_alpha(double a) = 0;
    virtual void set_font(font_id f) = 0;
    virtual void set_halign(halign h) = 0;
    virtual void set_valign(valign v) = 0;
    virtual void set_blend(blend_mode m) = 0;
    virtual color get_color() const = 0;
    virtual double get_alpha() const = 0;

    // The font table: ids of the fonts by their design names ("fontSnowboard").
    virtual font_id font_find(std::string_view name) const { return no_font; }
    // Size of a text in the current font, unscaled, "\n" breaking lines.
    virtual double string_width(std::string_view s) const { return 0; }
    virtual double string_height(std::string_view s) const { return 0; }

    // Sprites. frame is taken modulo the sprite's frame count, fractions round down.
    virtual void sprite(sprite_id s, double frame, double x, double y, double xscale = 1,
                        double yscale = 1, double angle = 0, color tint = c_white,
                        double alpha = 1) = 0;
    // The same, with the angle's cosine and sine worked out by the caller (turn_of).
    virtual void sprite_turned(sprite_id s, double frame, double x, double y, double xscale,
                               double yscale, const turn& angle, color tint, double alpha) {
        sprite(s, frame, x, y, xscale, yscale, angle.degrees, tint, alpha);
    }
    // Stretched onto four corners: top-left, top-right, bottom-right, bottom-left.
    virtual void sprite_corners(sprite_id s, double frame, double x1, double y1, double x2,
                                double y2, double x3, double y3, double x4, double y4,
                                double alpha) = 0;
    // Every covered pixel in one colour, the sprite's own alpha kept.
    virtual void sprite_silhouette(sprite_id s, double frame, double x, double y, double xscale,
                                   double yscale, double angle, color fill, double alpha) = 0;

    // A built-in particle shape, centred on (x, y); its image is 64 x 64 before scaling.
    // Uses the current blend mode.
    virtual void shape(particle_shape p, double x, double y, double xscale, double yscale,
                       double angle, color c, double alpha) {}
    virtual void shape_turned(particle_shape p, double x, double y, double xscale, double yscale,
                              const turn& angle, color c, double alpha) {
        shape(p, x, y, xscale, yscale, angle.degrees, c, alpha);
    }

    // Primitives in the current colour and opacity.
    virtual void line(double x1, double y1, double x2, double y2, double width) = 0;
    virtual void circle(double x, double y, double radius, bool outline) = 0;
    virtual void rectangle(double x1, double y1, double x2, double y2, bool outline) = 0;

    // Text in the current font, colour, opacity and alignment. "\n" breaks lines.
    virtual void text(double x, double y, std::string_view s, double xscale = 1, double yscale = 1,
                      double angle = 0) = 0;

    // Off-screen surfaces. A surface may be lost (a GL context reset): callers check
    // surface_exists before drawing into or from it and create it again when needed.
    virtual surface_id surface_create(int w, int h) = 0;
    virtual bool surface_exists(surface_id s) const = 0;
    virtual void surface_free(surface_id s) = 0;
    virtual void surface_target(surface_id s) = 0;  // draw into s from now on
    virtual void surface_reset_target() = 0;        // back to the layer's target
    virtual void surface_clear(color c, double alpha) = 0;
    virtual void surface_draw(surface_id s, double x, double y, double xscale = 1,
                              double yscale = 1, color tint = c_white, double alpha = 1) = 0;
};

}  // namespace rt::gfx
