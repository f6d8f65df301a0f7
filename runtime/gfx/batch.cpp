// Counting what a frame's commands cost a GPU renderer.
#include "runtime/gfx/batch.hpp"

#include <algorithm>
#include <cstring>

namespace rt::gfx {

// Manages the storage a frame's vertices are written into and counts what drawing the finished
// commands costs. Growth copies only the vertices in use and never shrinks the store, so a cleared
// array refills without allocating. measure walks the commands in drawing order, carrying the
// texture, target and blend mode from one to the next.
void vertex_array::reserve(std::size_t n) {
    if (n <= capacity_) return;
    // new vertex[n] leaves trivial objects uninitialised: nothing is zero-filled.
    std::unique_ptr<vertex[]> bigger(new vertex[n]);
    if (size_ > 0) std::memcpy(bigger.get(), store_.get(), size_ * sizeof(vertex));
    store_ = std::move(bigger);
    capacity_ = n;
}

// Doubling keeps repeated small appends cheap; size_ + n wins when one request exceeds that, or
// when the capacity is still 0.
void vertex_array::make_room(std::size_t n) {
    reserve(std::max(capacity_ * 2, size_ + n));
}

vertex_array::vertex_array(const vertex_array& o) {
    *this = o;
}

vertex_array& vertex_array::operator=(const vertex_array& o) {
    if (this == &o) return *this;
    // Emptied first, so that reserve does not copy old vertices about to be overwritten.
    size_ = 0;
    reserve(o.size_);
    if (o.size_ > 0) std::memcpy(store_.get(), o.store_.get(), o.size_ * sizeof(vertex));
    size_ = o.size_;
    return *this;
}

frame_stats measure(const frame_data& f) {
    frame_stats s;
    bool bound = false;
    int texture = 0;
    // The renderer binds the first command's target to begin with.
    int target = f.commands.empty() ? backbuffer_target : f.commands.front().target;
    bool blend_set = false;
    blend_mode blend = blend_mode::normal;
    for (const command& c : f.commands) {
        if (c.target != target) {
            ++s.target_switches;
            target = c.target;
        }
        if (c.kind == command_kind::clear) {
            ++s.clears;
            continue;
        }
        if (c.count == 0) continue;
        // 65540 vertices are 16385 quads, one over the limit, and count as two calls.
        s.draw_calls += draws_for(c.count);
        s.vertices += static_cast<int>(c.count);
        if (!bound || c.texture != texture) {
            ++s.texture_binds;
            bound = true;
            texture = c.texture;
        }
        if (blend_set && c.blend != blend) ++s.blend_switches;
        blend_set = true;
        blend = c.blend;
    }
    return s;
}

}  // namespace rt::gfx
