// The GL renderer: draws the batches of the batch canvas with an OpenGL ES 2.0 / WebGL 1
// feature set (one shader with tint, opacity and silhouette; one streamed vertex buffer
// and one static buffer of quad indices; framebuffer objects for surfaces; atlas pages as
// textures).
//
// The caller owns the context: create it (an ES 2.0 or newer context), make it current,
// then construct the renderer with the context's entry-point loader (SDL_GL_GetProcAddress
// on desktop). Each frame:
//
//     world.run_frame(renderer.canvas(), target_w, target_h);  // records the batches
//     renderer.present(drawable_w, drawable_h);                // issues the GL calls
//     SDL_GL_SwapWindow(window);
//
// target_w x target_h is the logical render surface (ideal width x 800); present scales it
// to the drawable's physical pixels keeping the aspect (bars fill the rest), so sprites
// from the 2x atlases and text stay sharp on HiDPI screens. No GL header leaks out of here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.hpp"
#include "runtime/core/sprites.hpp"
#include "runtime/gfx/batch_canvas.hpp"

namespace rt::gfx {

// Returns the address of a GL entry point by name, or null.
using gl_proc_loader = void* (*)(const char* name);

// Puts an atlas page that the platform has decoded already (a browser decodes images
// itself, while the program still downloads) into the bound 2D texture, alpha
// premultiplied, and gives its size. False: the page is read from its file.
using decoded_page_upload = bool (*)(const std::string& path, int& w, int& h);

class page_source;

class gl_renderer {
  public:
    // Loads the atlas metrics and pages from atlas_dir (the build's assets/gfx folder, with
    // atlas.txt and its PNG pages). A missing or incomplete atlas, a missing GL function or
    // a shader that does not compile leaves ok() false and logs why: the game never draws
    // without its art. Without `mipmaps`, pages are only ever filtered bilinearly: for a
    // screen that shows the atlas at its resolution or larger, a third less texture memory.
    gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites,
                const std::string& atlas_dir, rt::debug_log* log = nullptr,
                decoded_page_upload decoded = nullptr, bool mipmaps = true);
    // Same, with the metrics of the atlas in atlas_dir already read (load_art): its pages
    // are read from there, or taken from `predecoded` where it decoded them ahead
    // (page_file.hpp; only while the constructor runs).
    gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites, atlas art,
                const std::string& atlas_dir, rt::debug_log* log = nullptr,
                page_source* predecoded = nullptr);
    // Same, with an atlas already in memory whose pages carry their pixels (tests).
    gl_renderer(gl_proc_loader loader, const rt::sprite_table& sprites, atlas a,
                rt::debug_log* log = nullptr);
    ~gl_renderer();
    gl_renderer(const gl_renderer&) = delete;
    gl_renderer& operator=(const gl_renderer&) = delete;

    bool ok() const;

    // The canvas the game draws into between presents.
    batch_canvas& canvas();

    // Draws the frame recorded since the canvas's begin_frame into the default framebuffer
    // of drawable_w x drawable_h physical pixels, letterboxed. Does not swap.
    void present(int drawable_w, int drawable_h);

    // Colour of the bars outside the logical area, and of the area before drawing.
    void set_clear_color(color bars, color background);

    // The default framebuffer as last presented, rows top to bottom, 4 bytes a pixel.
    bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h);

    // The context was lost (WebGL) or is about to go: every GL object is forgotten and
    // every surface reads as lost. Once a context is current again, restore() makes the
    // objects again and reloads the atlas pages.
    void context_lost();
    bool restore(gl_proc_loader loader);

    // Draws from then on with the atlas in atlas_dir (the same sprites at another
    // resolution): the pages in use are freed before the new ones are read, so the two
    // never take texture memory together. Call it between a present and the next frame's
    // drawing, since a recorded frame points into the pages it was drawn for. False, with
    // the atlas in use kept, when atlas_dir has no complete atlas.
    bool use_atlas(const std::string& atlas_dir);
    const std::string& atlas_dir() const;

    // The bytes of texture memory the atlas pages take, mipmaps included (4 a texel).
    std::size_t atlas_texture_bytes() const;

    // What the last present issued to GL.
    frame_stats last_frame_stats() const;

  private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace rt::gfx
