// The GL renderer's private state, shared by its source files.
#pragma once

#include <string>
#include <vector>

#include "runtime/gfx/gl/gl_api.hpp"
#include "runtime/gfx/gl/gl_renderer.hpp"

namespace rt::gfx {

// A surface's texture and framebuffer, at pixel_w x pixel_h physical pixels.
struct gl_target {
    GLuint texture = 0, fbo = 0;
    int pixel_w = 0, pixel_h = 0;
    std::uint32_t generation = 0;  // of the slot it serves; 0 when pooled
};

struct gl_renderer::impl {
    impl(const rt::sprite_table& sprites, atlas a, std::string dir, rt::debug_log* l)
        : canvas(sprites, std::move(a), l), atlas_dir(std::move(dir)), log(l) {}

    batch_canvas canvas;
    std::string atlas_dir;
    rt::debug_log* log;
    decoded_page_upload decoded = nullptr;
    page_source* predecoded = nullptr;  // while the first pages are uploaded
    bool mipmaps = true;
    std::size_t page_bytes = 0;  // the atlas pages' textures, mipmaps included
    gl::api gl;
    bool ok = false;

    GLuint program = 0, vbo = 0, ibo = 0, vao = 0, white = 0;
    GLint u_screen = -1, u_texture = -1;
    size_t vbo_bytes = 0;
    std::vector<GLuint> pages;     // one texture per atlas page
    std::vector<size_t> waiting;   // pages drawn white until the platform has decoded them
    std::vector<gl_target> slots;  // by surface slot
    std::vector<gl_target> pool;   // freed, kept for reuse by size
    double pixel_scale = 1;        // physical pixels per logical pixel, last present
    int drawable_w = 0, drawable_h = 0;
    int view_x = 0, view_y = 0, view_w = 0, view_h = 0;
    color bars = c_black, background = c_black;
    frame_stats stats;

    void write(const std::string& line) {
        if (log) log->write("gl: " + line);
    }
    bool init(gl_proc_loader loader);
    bool build_program(bool es);
    void upload_pages();
    GLuint upload_premultiplied(const std::uint8_t* rgba, int w, int h);
    GLuint upload_with_mipmaps(std::uint8_t* rgba, int w, int h);  // spends rgba
    void set_filters(bool mips);
    GLuint upload_decoded(const atlas_page& p);  // 0 when the platform has no such page
    GLuint upload_file(const atlas_page& p);
    void finish_texture(int w, int h);  // filtering, mipmaps, and the page's bytes counted
    void upload_waiting_pages();
    void delete_pages();  // the atlas pages' textures, in a live context
    void make_quad_indices();
    // Draws count vertices (whole quads) from first, in as many calls as the indices need.
    void draw_quads(std::uint32_t first, std::uint32_t count);
    void point_attributes(std::uint32_t first_vertex);
    void forget();  // drops every handle without GL calls (the context is gone)

    // Surfaces (gl_targets.cpp).
    void sync_targets();
    void release_unused_targets();
    void bind_target(int target, int target_w, int target_h);
    GLuint texture_of(int texture) const;
};

}  // namespace rt::gfx
