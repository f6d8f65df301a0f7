// Counting what a frame's commands cost a GPU renderer.
#include "runtime/gfx/batch.hpp"

namespace rt::gfx {

frame_stats measure(const frame_data& f) {
    frame_stats s;
    bool bound = false;
    int texture = 0;
    int target = backbuffer_target;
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
        ++s.draw_calls;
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
