// The batch canvas: the canvas implementation every renderer shares. It turns each call
// into triangles in one vertex format (runtime/gfx/batch.hpp), already transformed into
// the target's pixels, and appends them to the current draw command; a new command starts
// only when the texture, the blend mode or the target changes. Untextured primitives use
// the white block of whichever atlas page is bound, so they never break a batch.
//
// At the end of a frame, passes into surfaces move ahead of the screen's commands where
// no picture changes by it, so that the screen is bound once (lead_with_offscreen_passes).
//
// All storage is kept from frame to frame: once the first frames have grown the arrays,
// a frame allocates nothing (text is laid out from string_view without copies).
//
// Layers: begin_world maps the view rectangle onto the render surface; begin_gui maps
// 0..gui_w x 0..gui_h onto it; while a surface is the target, coordinates are the
// surface's own pixels. Angles are degrees counter-clockwise with y down.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/core/log.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/batch.hpp"
#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

class batch_canvas : public canvas {
  public:
    // The sprite table gives the ids (sprite_id = its index); the atlas the pixels. A
    // sprite the atlas lacks draws as a magenta box of its defined size, logged once.
    batch_canvas(const rt::sprite_table& sprites, atlas a, rt::debug_log* log = nullptr);

    void begin_frame(int target_w, int target_h) override;
    void begin_world(double view_x, double view_y, double view_w, double view_h) override;
    void begin_gui(double gui_w, double gui_h) override;
    void end_frame() override;

    void set_color(color c) override { color_ = c; }
    void set_alpha(double a) override;
    void set_font(font_id f) override { font_ = f; }
    void set_halign(halign h) override { halign_ = h; }
    void set_valign(valign v) override { valign_ = v; }
    void set_blend(blend_mode m) override { blend_ = m; }
    color get_color() const override { return color_; }
    double get_alpha() const override { return alpha_; }
    font_id font_find(std::string_view name) const override {
        return static_cast<font_id>(atlas_.find_font(name));
    }
    double string_width(std::string_view s) const override;
    double string_height(std::string_view s) const override;

    void sprite(sprite_id s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, color tint = c_white, double alpha = 1) override;
    void sprite_turned(sprite_id s, double frame, double x, double y, double xscale, double yscale,
                       const turn& angle, color tint, double alpha) override;
    void sprite_corners(sprite_id s, double frame, double x1, double y1, double x2, double y2,
                        double x3, double y3, double x4, double y4, double alpha) override;
    void sprite_silhouette(sprite_id s, double frame, double x, double y, double xscale,
                           double yscale, double angle, color fill, double alpha) override;
    void shape(particle_shape p, double x, double y, double xscale, double yscale, double angle,
               color c, double alpha) override;
    void shape_turned(particle_shape p, double x, double y, double xscale, double yscale,
                      const turn& angle, color c, double alpha) override;

    void line(double x1, double y1, double x2, double y2, double width) override;
    void circle(double x, double y, double radius, bool outline) override;
    void rectangle(double x1, double y1, double x2, double y2, bool outline) override;
    void text(double x, double y, std::string_view s, double xscale = 1, double yscale = 1,
              double angle = 0) override;

    surface_id surface_create(int w, int h) override;
    bool surface_exists(surface_id s) const override;
    void surface_free(surface_id s) override;
    void surface_target(surface_id s) override;
    void surface_reset_target() override;
    void surface_clear(color c, double alpha) override;
    void surface_draw(surface_id s, double x, double y, double xscale = 1, double yscale = 1,
                      color tint = c_white, double alpha = 1) override;

    batch_canvas* as_batch() override { return this; }

    // Room for n quads of a built-in shape (4 vertices each: the corners top-left,
    // top-right, bottom-right, bottom-left) in the current batch, with the shape's texture
    // coordinates and the layer's transform (target = local * s + o): for particle
    // systems, which write them themselves. Quads not written go back with shapes_unused.
    struct shape_quads {
        vertex* out = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        double sx = 1, sy = 1, ox = 0, oy = 0;
        float clip_w = 1, clip_h = 1;  // the target's size: see outside_target
    };
    shape_quads reserve_shapes(particle_shape p, int n);
    // A quad (corners in target pixels) wholly beyond one edge of the target shows
    // nothing: every quad the canvas writes is left out then, and so must the particle
    // systems' be.
    static bool outside(const float (&x)[4], const float (&y)[4], float w, float h) {
        return (x[0] < 0 && x[1] < 0 && x[2] < 0 && x[3] < 0) ||
               (x[0] > w && x[1] > w && x[2] > w && x[3] > w) ||
               (y[0] < 0 && y[1] < 0 && y[2] < 0 && y[3] < 0) ||
               (y[0] > h && y[1] > h && y[2] > h && y[3] > h);
    }
    void shapes_unused(int n);

    // Every surface reads as lost (a GL context went away); their ids stay invalid.
    void lose_surfaces();
    // Size of a live surface.
    bool surface_size(surface_id s, int& w, int& h) const;

    // The frame recorded since begin_frame (complete after end_frame).
    const frame_data& frame() const { return frame_; }
    const std::vector<surface_slot>& surface_slots() const { return slots_; }
    const atlas& atlas_data() const { return atlas_; }
    atlas& atlas_data() { return atlas_; }
    // Replaces the atlas and maps the sprite ids onto it again.
    void set_atlas(atlas a);

    static constexpr int max_surfaces = 256;
    static constexpr int max_target_depth = 8;

  private:
    struct frame_uv {
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The part of the sprite's box the image covers, as fractions of the box.
        float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
        // The bilinear weights of the box's four corners at each corner of that part.
        double weights[4][4] = {};
        void set_weights() {
            const double us[4] = {fx0, fx1, fx1, fx0}, vs[4] = {fy0, fy0, fy1, fy1};
            for (int i = 0; i < 4; ++i) {
                const double u = us[i], v = vs[i];
                weights[i][0] = (1 - u) * (1 - v);
                weights[i][1] = u * (1 - v);
                weights[i][2] = u * v;
                weights[i][3] = (1 - u) * v;
            }
        }
    };
    struct sprite_entry {
        bool present = false;
        int width = 1, height = 1;
        double xorigin = 0, yorigin = 0;
        int first_frame = 0, frames = 1;  // into frames_
    };
    struct transform {
        double sx = 1, sy = 1, ox = 0, oy = 0;  // target = local * s + o
    };

    void map_sprites();
    const frame_uv* frame_of(sprite_id s, double frame, const sprite_entry** e);
    void missing_sprite(sprite_id s);
    // A sprite's frame as a quad: tinted by c, or (silhouette) filled with c.
    void sprite_quad(sprite_id s, double frame, double x, double y, double xscale, double yscale,
                     const turn& angle, color c, double alpha, bool silhouette);
    // Starts or continues a draw command; returns where to write n vertices (whole quads).
    vertex* reserve(int texture, int n);
    // Out of line, so that the common path of reserve saves no registers.
    [[gnu::noinline]] void start_command(int texture);
    int white_page() const;
    void white_uv(int page, float& u, float& v) const;
    void quad(int texture, const double (&px)[4], const double (&py)[4], float u0, float v0,
              float u1, float v1, color c, double alpha, bool fill);
    // A frame's quad inside the box with corners px, py (top-left, top-right, bottom-right,
    // bottom-left): the part its trimmed image covers.
    void frame_quad(const frame_uv& f, const double (&px)[4], const double (&py)[4], color c,
                    double alpha, bool fill);
    void solid_quad(const double (&px)[4], const double (&py)[4], color c, double alpha);
    void solid_tri(double x1, double y1, double x2, double y2, double x3, double y3);
    void to_target(double x, double y, float& tx, float& ty) const;
    bool outside_target(const float (&x)[4], const float (&y)[4]) const {
        return outside(x, y, clip_w_, clip_h_);
    }
    void apply_layer();
    int surface_slot_of(surface_id s) const;  // -1 when not live
    void lead_with_offscreen_passes();
    void warn(const char* what);

    const rt::sprite_table& sprites_;
    atlas atlas_;
    rt::debug_log* log_;
    std::vector<sprite_entry> entries_;
    std::vector<frame_uv> frames_;
    std::vector<frame_uv> shape_uv_;
    struct white_texel {
        float u = 0, v = 0;
    };
    std::vector<white_texel> white_uv_;  // by page
    std::vector<bool> missing_logged_;
    std::vector<std::string> warned_;

    frame_data frame_;
    std::vector<command> hoisted_, kept_;  // kept from frame to frame, like frame_
    std::vector<surface_slot> slots_;
    transform layer_, current_;
    std::array<int, max_target_depth> target_stack_{};
    int target_depth_ = 0;
    int target_ = backbuffer_target;

    color color_ = c_white;
    double alpha_ = 1;
    font_id font_ = no_font;
    halign halign_ = halign::left;
    valign valign_ = valign::top;
    blend_mode blend_ = blend_mode::normal;
    float clip_w_ = 1, clip_h_ = 1;  // the current target's size in its pixels
};

}  // namespace rt::gfx
