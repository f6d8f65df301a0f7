// What the batch canvas produces each frame: one vertex array in one format and a list of
// commands over it. A draw command covers a run of quads with one texture, one blend mode
// and one target; a new command starts only when one of those three changes (or a clear
// comes between). Renderers consume this without knowing how it was built.
//
// Every shape is a quad of four vertices (top-left, top-right, bottom-right, bottom-left),
// drawn as the triangles 0 1 2 and 0 2 3 through one index pattern that never changes; a
// triangle is a quad whose last corner repeats its third. Four vertices a quad instead of
// six cuts a third of the stores while batching and of the upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

// Positions are in the target's logical pixels (the render surface, or the surface's
// own pixels), y down; uv are 0..1 on the texture, v = 0 at the top; colour and opacity
// are straight (not premultiplied); fill 255 draws every texel in the vertex colour.
struct vertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t fill;
    std::uint8_t pad[3];
};
static_assert(sizeof(vertex) == 24, "the GL attribute layout expects 24 bytes");

// texture >= 0: an atlas page; texture < 0: the surface in slot (-1 - texture).
// target -1: the render surface (backbuffer); otherwise a surface slot.
constexpr int backbuffer_target = -1;
constexpr int surface_texture(int slot) {
    return -1 - slot;
}
constexpr int surface_slot_of_texture(int texture) {
    return -1 - texture;
}

constexpr int quad_vertices = 4;
constexpr int quad_indices = 6;
// One draw call reaches this many quads: its indices are 16 bits (all WebGL 1 promises),
// counted from the call's first vertex. A longer command is drawn in several calls.
constexpr std::uint32_t max_quads_per_draw = 65536 / quad_vertices;

// The draw calls a command of this many vertices takes.
constexpr int draws_for(std::uint32_t vertices) {
    const std::uint32_t quads = vertices / quad_vertices;
    return static_cast<int>((quads + max_quads_per_draw - 1) / max_quads_per_draw);
}

enum class command_kind : std::uint8_t { draw, clear };

struct command {
    command_kind kind = command_kind::draw;
    blend_mode blend = blend_mode::normal;
    int texture = 0;
    int target = backbuffer_target;
    std::uint32_t first = 0, count = 0;  // vertices (whole quads), for draw
    color clear_color;                   // for clear
    float clear_alpha = 0;
};

// A surface slot as a renderer sees it at present time. A slot freed during the frame
// keeps its size and generation until the next begin_frame, because commands of this
// frame may still use it.
struct surface_slot {
    enum class state : std::uint8_t { free, live, lost };
    state st = state::free;
    bool used_this_frame = false;
    std::uint32_t generation = 0;
    int width = 0, height = 0;
};

// The frame's vertices: a growing array like a vector, but it hands out room for the next
// vertices without initialising it (the caller writes them at once) and, once warmed up,
// without a call or a reallocation. Storage is kept from frame to frame.
class vertex_array {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const vertex* data() const { return store_.get(); }
    vertex* data() { return store_.get(); }
    const vertex& operator[](std::size_t i) const { return store_[i]; }
    vertex& operator[](std::size_t i) { return store_[i]; }
    const vertex* begin() const { return data(); }
    const vertex* end() const { return data() + size_; }
    std::size_t capacity() const { return capacity_; }

    void clear() { size_ = 0; }
    // Gives back the last n vertices handed out.
    void shrink(std::size_t n) { size_ -= n < size_ ? n : size_; }
    void reserve(std::size_t n);
    // Room for n more vertices at the end, for the caller to write.
    vertex* grow(std::size_t n) {
        if (capacity_ - size_ < n) make_room(n);
        vertex* at = store_.get() + size_;
        size_ += n;
        return at;
    }

    vertex_array() = default;
    vertex_array(const vertex_array& o);
    vertex_array& operator=(const vertex_array& o);
    vertex_array(vertex_array&&) noexcept = default;
    vertex_array& operator=(vertex_array&&) noexcept = default;

  private:
    [[gnu::noinline]] void make_room(std::size_t n);

    std::unique_ptr<vertex[]> store_;
    std::size_t size_ = 0, capacity_ = 0;
};

struct frame_data {
    int target_w = 0, target_h = 0;
    vertex_array vertices;
    std::vector<command> commands;
};

// Per-frame figures, the same for the null renderer and the GL renderer.
struct frame_stats {
    int draw_calls = 0;
    int vertices = 0;         // stored and uploaded: four a quad
    int texture_binds = 0;    // draw commands whose texture differs from the one before
    int target_switches = 0;  // changes of target between commands (from the first one's)
    int blend_switches = 0;
    int clears = 0;
    int surfaces_live = 0;
};

// Counts what a renderer issues for one frame's commands.
frame_stats measure(const frame_data& f);

}  // namespace rt::gfx
