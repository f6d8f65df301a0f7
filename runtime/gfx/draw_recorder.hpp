// A canvas that keeps every draw call as a plain record, for tests that check what was
// drawn where (the heads-up display's disc, score and wallet). It lays nothing out.
#pragma once

#include <string>
#include <vector>

#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

// Turns each recorded draw call into one flat value that a test can compare, doing no layout,
// transform or clipping. The setters, layer calls and target calls only change state held by the
// recorder. A draw call then copies that state through base(), overwrites the fields its own
// arguments supply and appends the result to records, so order in the vector is call order. One
// struct serves all kinds, so what must be read first to know which of the shared fields carry
// meaning.
struct draw_record {
    enum class kind {
        sprite,
        sprite_corners,
        silhouette,
        line,
        circle,
        rectangle,
        text,
        surface,
        shape
    };
    kind what;
    bool gui = false;                   // drawn on the interface layer
    // A surface id can be handed out again after a free, so equal targets in two records need not
    // mean the same surface.
    int target = no_surface;            // the surface drawn into; no_surface: the screen
    int id = -1;                        // sprite, surface or particle shape
    // Coordinates stay as the caller passed them, in the current layer's units. A rectangle from
    // (10, 20) to (30, 50) gives x=10, y=20, a=30, b=50: the far corner, not a size of 20 by 30. A
    // circle puts its radius in a and leaves b at 0.
    double x = 0, y = 0, a = 0, b = 0;  // position; radius, size or second point
    // A line has no scale, so its width is kept in xscale. frame is the raw argument, neither
    // wrapped nor rounded: 5.7 stays 5.7.
    double xscale = 1, yscale = 1, angle = 0, frame = 0;
    bool outline = false;
    color col;
    double alpha = 1;
    font_id font = no_font;
    halign h = halign::left;
    valign v = valign::top;
    std::string text;
};

class draw_recorder : public canvas {
  public:
    std::vector<draw_record> records;  // this frame's calls, cleared by begin_frame

    // Only the records go. Colour, font, alignment, layer, target and live surfaces carry over
    // into the next frame.
    void begin_frame(int, int) override { records.clear(); }
    void begin_world(double, double, double, double) override { gui_ = false; }
    void begin_gui(double, double) override { gui_ = true; }
    void end_frame() override {}

    void set_color(color c) override { color_ = c; }
    void set_alpha(double a) override { alpha_ = a; }
    void set_font(font_id f) override { font_ = f; }
    void set_halign(halign h) override { h_ = h; }
    void set_valign(valign v) override { v_ = v; }
    // The blend mode leaves no trace, so a test cannot tell additive drawing from normal.
    void set_blend(blend_mode) override {}
    color get_color() const override { return color_; }
    double get_alpha() const override { return alpha_; }

    // Calls to sprite_turned arrive here too, through the base class, which passes on the angle's
    // degrees.
    void sprite(sprite_id s, double frame, double x, double y, double xs, double ys, double ang,
                color tint, double alpha) override {
        draw_record r = base(draw_record::kind::sprite, x, y);
        r.id = index_of(s), r.frame = frame, r.xscale = xs, r.yscale = ys, r.angle = ang,
        r.col = tint;
        // Replaces the current opacity from base() rather than multiplying it: with set_alpha(0.5)
        // and an argument of 1, the record says 1.
        r.alpha = alpha;
        records.push_back(r);
    }
    void sprite_corners(sprite_id s, double frame, double x1, double y1, double, double, double x3,
                        double y3, double, double, double alpha) override {
        draw_record r = base(draw_record::kind::sprite_corners, x1, y1);
        // Only the first corner (x, y) and the one opposite it (a, b) are kept; a test cannot see
        // the other two. col remains the current colour, as this call takes no tint.
        r.id = index_of(s), r.frame = frame, r.a = x3, r.b = y3, r.alpha = alpha;
        records.push_back(r);
    }
    void sprite_silhouette(sprite_id s, double frame, double x, double y, double xs, double ys,
                           double ang, color fill, double alpha) override {
        draw_record r = base(draw_record::kind::silhouette, x, y);
        r.id = index_of(s), r.frame = frame, r.xscale = xs, r.yscale = ys, r.angle = ang,
        r.col = fill;
        r.alpha = alpha;
        records.push_back(r);
    }
    void shape(particle_shape p, double x, double y, double xs, double ys, double ang, color c,
               double alpha) override {
        draw_record r = base(draw_record::kind::shape, x, y);
        // The id is the enum's number, so it can equal a sprite's id; what tells them apart.
        r.id = static_cast<int>(p), r.xscale = xs, r.yscale = ys, r.angle = ang, r.col = c;
        r.alpha = alpha;
        records.push_back(r);
    }
    void line(double x1, double y1, double x2, double y2, double width) override {
        draw_record r = base(draw_record::kind::line, x1, y1);
        r.a = x2, r.b = y2, r.xscale = width;
        records.push_back(r);
    }
    void circle(double x, double y, double radius, bool outline) override {
        draw_record r = base(draw_record::kind::circle, x, y);
        r.a = radius, r.outline = outline;
        records.push_back(r);
    }
    void rectangle(double x1, double y1, double x2, double y2, bool outline) override {
        draw_record r = base(draw_record::kind::rectangle, x1, y1);
        r.a = x2, r.b = y2, r.outline = outline;
        records.push_back(r);
    }
    void text(double x, double y, std::string_view s, double xs, double ys, double ang) override {
        draw_record r = base(draw_record::kind::text, x, y);
        // Copies the characters, since the view may point at a buffer that is gone when the test
        // reads the record.
        r.text = std::string(s), r.xscale = xs, r.yscale = ys, r.angle = ang;
        records.push_back(r);
    }

    // A freed id is handed out again, as a renderer reuses its targets: a layer made and
    // freed every frame costs the recorder no memory either.
    surface_id surface_create(int, int) override {
        // The lowest free id wins: with 0 and 2 live and 1 freed, the next surface is 1; with all
        // three live it is 3.
        for (std::size_t i = 0; i < live_.size(); ++i)
            if (!live_[i]) {
                live_[i] = true;
                return static_cast<surface_id>(i);
            }
        live_.push_back(true);
        return static_cast<surface_id>(live_.size() - 1);
    }
    bool surface_exists(surface_id s) const override {
        // The sign test comes first, so that no_surface (-1) is never cast to a huge index.
        return s >= 0 && s < static_cast<surface_id>(live_.size()) && live_[static_cast<size_t>(s)];
    }
    void surface_free(surface_id s) override {
        // Freeing no_surface, an unknown id or the same id twice does nothing. The slot stays in
        // live_, so the other ids keep their meaning.
        if (surface_exists(s)) live_[static_cast<size_t>(s)] = false;
    }
    // Surfaces not freed yet.
    int surfaces_live() const {
        int n = 0;
        for (bool b : live_) n += b;
        return n;
    }
    void surface_target(surface_id s) override { target_ = s; }
    // No stack is kept: after targeting one surface and then another, a single reset leads
    // straight to the screen.
    void surface_reset_target() override { target_ = no_surface; }
    void surface_clear(color, double) override {}
    void surface_draw(surface_id s, double x, double y, double xs, double ys, color tint,
                      double alpha) override {
        draw_record r = base(draw_record::kind::surface, x, y);
        r.id = s, r.xscale = xs, r.yscale = ys, r.col = tint, r.alpha = alpha;
        records.push_back(r);
    }

  private:
    // Takes the state at the moment of the call, so later setters do not alter earlier records.
    // Callers must apply their own tint and opacity afterwards, or the current ones remain.
    draw_record base(draw_record::kind k, double x, double y) const {
        draw_record r{};
        r.what = k;
        r.gui = gui_;
        r.target = target_;
        r.x = x;
        r.y = y;
        r.col = color_;
        r.alpha = alpha_;
        r.font = font_;
        r.h = h_;
        r.v = v_;
        return r;
    }
    bool gui_ = false;
    color color_ = c_white;
    double alpha_ = 1;
    font_id font_ = no_font;
    halign h_ = halign::left;
    valign v_ = valign::top;
    std::vector<bool> live_;  // by surface id
    surface_id target_ = no_surface;
};

}  // namespace rt::gfx
