// Surfaces on the GPU: a texture and a framebuffer per live surface slot, made at present
// time at the physical scale of the backbuffer (so surfaces are as sharp as the screen).
// Freed ones go to a pool and are reused by size, since the game makes and frees a
// room-sized surface every frame.
#include <algorithm>
#include <cmath>

#include "runtime/gfx/gl/gl_internal.hpp"

namespace rt::gfx {

void gl_renderer::impl::sync_targets() {
    const auto& table = canvas.surface_slots();
    if (slots.size() < table.size()) slots.resize(table.size());
    GLint max_size = 2048;
    gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    for (size_t i = 0; i < table.size(); ++i) {
        const surface_slot& s = table[i];
        gl_target& t = slots[i];
        const bool needed = s.st == surface_slot::state::live || s.used_this_frame;
        if (!needed || (t.fbo && t.generation == s.generation)) continue;
        if (t.fbo) {  // the slot serves a new surface now
            t.generation = 0;
            pool.push_back(t);
            t = {};
        }
        const int pw =
            std::clamp(static_cast<int>(std::lround(s.width * pixel_scale)), 1, max_size);
        const int ph =
            std::clamp(static_cast<int>(std::lround(s.height * pixel_scale)), 1, max_size);
        auto hit = std::find_if(pool.begin(), pool.end(), [&](const gl_target& p) {
            return p.pixel_w == pw && p.pixel_h == ph;
        });
        if (hit != pool.end()) {
            t = *hit;
            pool.erase(hit);
        } else {
            t.pixel_w = pw;
            t.pixel_h = ph;
            gl.glGenTextures(1, &t.texture);
            gl.glBindTexture(GL_TEXTURE_2D, t.texture);
            gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            nullptr);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.glGenFramebuffers(1, &t.fbo);
            gl.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
            gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                      t.texture, 0);
            if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                write("a surface framebuffer is incomplete");
            gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        t.generation = s.generation;
    }
}

void gl_renderer::impl::release_unused_targets() {
    const auto& table = canvas.surface_slots();
    for (size_t i = 0; i < slots.size(); ++i) {
        gl_target& t = slots[i];
        if (!t.fbo) continue;
        const bool live = i < table.size() && table[i].st == surface_slot::state::live &&
                          table[i].generation == t.generation;
        if (live) continue;
        t.generation = 0;
        pool.push_back(t);
        t = {};
    }
    // A pool that only grows would hold every size ever used: keep a few.
    constexpr size_t max_pooled = 4;
    while (pool.size() > max_pooled) {
        gl.glDeleteFramebuffers(1, &pool.front().fbo);
        gl.glDeleteTextures(1, &pool.front().texture);
        pool.erase(pool.begin());
    }
}

void gl_renderer::impl::bind_target(int target, int target_w, int target_h) {
    if (target == backbuffer_target || static_cast<size_t>(target) >= slots.size() ||
        !slots[static_cast<size_t>(target)].fbo) {
        gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.glViewport(view_x, view_y, view_w, view_h);
        // y down on the screen: logical 0 is the top row.
        gl.glUniform4f(u_screen, 2.0f / static_cast<float>(target_w),
                       -2.0f / static_cast<float>(target_h), -1.0f, 1.0f);
        return;
    }
    const gl_target& t = slots[static_cast<size_t>(target)];
    const surface_slot& s = canvas.surface_slots()[static_cast<size_t>(target)];
    gl.glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    gl.glViewport(0, 0, t.pixel_w, t.pixel_h);
    // Not flipped: texture row 0 then holds logical row 0, matching v = 0 at the top.
    gl.glUniform4f(u_screen, 2.0f / static_cast<float>(s.width),
                   2.0f / static_cast<float>(s.height), -1.0f, -1.0f);
}

GLuint gl_renderer::impl::texture_of(int texture) const {
    if (texture >= 0)
        return static_cast<size_t>(texture) < pages.size() ? pages[static_cast<size_t>(texture)]
                                                           : white;
    const auto slot = static_cast<size_t>(surface_slot_of_texture(texture));
    return slot < slots.size() && slots[slot].texture ? slots[slot].texture : white;
}

}  // namespace rt::gfx
