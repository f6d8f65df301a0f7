// Surfaces of the batch canvas: slots with generations, so an id stays invalid for good
// once its surface is freed or lost. The canvas only records; a GPU renderer makes the
// textures at present time from the slot table (see surface_slot in batch.hpp).
#include <algorithm>

#include "runtime/gfx/batch_canvas.hpp"

namespace rt::gfx {
namespace {

// id = generation * max_surfaces + slot, generations from 1, so no id is 0 or negative.
constexpr std::uint32_t max_generation = (1u << 22) - 1;

}  // namespace

// Splits the id by remainder and quotient into slot and generation, and accepts it only if that
// slot is live and still in the same generation. A stale id therefore gives -1 even after its slot
// was handed out again. The other methods use this check, except surface_free.
int batch_canvas::surface_slot_of(surface_id s) const {
    if (s <= 0) return -1;
    const int slot = s % max_surfaces;
    const auto gen = static_cast<std::uint32_t>(s / max_surfaces);
    if (slot >= static_cast<int>(slots_.size())) return -1;
    const surface_slot& ss = slots_[static_cast<size_t>(slot)];
    return ss.st == surface_slot::state::live && ss.generation == gen ? slot : -1;
}

// Takes the lowest reusable slot, freed or lost, and grows the table only when there is none.
// Sizes outside 1 to 4096 are clamped rather than refused, so no_surface comes back only when all
// slots are taken.
surface_id batch_canvas::surface_create(int w, int h) {
    constexpr int max_side = 4096;
    w = std::clamp(w, 1, max_side);
    h = std::clamp(h, 1, max_side);
    int slot = -1;
    for (size_t i = 0; i < slots_.size(); ++i)
        // A slot freed this frame keeps its texture until present: not reused before.
        if (slots_[i].st != surface_slot::state::live && !slots_[i].used_this_frame) {
            slot = static_cast<int>(i);
            break;
        }
    if (slot < 0) {
        if (static_cast<int>(slots_.size()) >= max_surfaces) {
            warn("too many surfaces");
            return no_surface;
        }
        slots_.emplace_back();
        slot = static_cast<int>(slots_.size() - 1);
    }
    surface_slot& ss = slots_[static_cast<size_t>(slot)];
    // The new generation is what makes older ids of this slot fail. It wraps to 1 because
    // generation 0 would give slot 0 the id 0, which the lookup refuses.
    ss.generation = ss.generation >= max_generation ? 1 : ss.generation + 1;
    ss.st = surface_slot::state::live;
    // Set at creation too, so a surface made and freed within one frame also keeps its slot from
    // being reused at once.
    ss.used_this_frame = true;
    ss.width = w;
    ss.height = h;
    return static_cast<surface_id>(ss.generation) * max_surfaces + slot;
}

bool batch_canvas::surface_exists(surface_id s) const {
    return surface_slot_of(s) >= 0;
}

bool batch_canvas::surface_size(surface_id s, int& w, int& h) const {
    const int slot = surface_slot_of(s);
    if (slot < 0) return false;
    w = slots_[static_cast<size_t>(slot)].width;
    h = slots_[static_cast<size_t>(slot)].height;
    return true;
}

// Compares the generation itself instead of calling surface_slot_of, so a lost surface can be
// freed as well as a live one. Freeing twice changes nothing until the slot is reused, and after
// that the old id no longer matches.
void batch_canvas::surface_free(surface_id s) {
    if (s <= 0) return;
    const int slot = s % max_surfaces;
    if (slot >= static_cast<int>(slots_.size())) return;
    surface_slot& ss = slots_[static_cast<size_t>(slot)];
    if (ss.generation != static_cast<std::uint32_t>(s / max_surfaces)) return;
    for (int i = 0; i < target_depth_; ++i)
        if (target_stack_[static_cast<size_t>(i)] == slot || target_ == slot)
            warn("a surface was freed while it was a target");
    ss.st = surface_slot::state::free;
}

// Generations stay as they are; the lost state alone makes the ids fail. The target stack holds
// slot numbers, so it is emptied along with the surfaces and drawing returns to the back buffer.
void batch_canvas::lose_surfaces() {
    for (auto& s : slots_)
        if (s.st == surface_slot::state::live) s.st = surface_slot::state::lost;
    target_depth_ = 0;
    target_ = backbuffer_target;
    apply_layer();
}

void batch_canvas::surface_target(surface_id s) {
    const int slot = surface_slot_of(s);
    if (slot < 0) {
        warn("surface_target on a surface that does not exist");
        return;
    }
    if (target_depth_ >= max_target_depth) {
        warn("surface targets nested too deep");
        return;
    }
    // The stack keeps the target being left, not the new one: going from the back buffer to A and
    // then B stores back buffer, A, and two resets return to A and then the back buffer.
    target_stack_[static_cast<size_t>(target_depth_++)] = target_;
    target_ = slot;
    slots_[static_cast<size_t>(slot)].used_this_frame = true;
    apply_layer();
}

void batch_canvas::surface_reset_target() {
    if (target_depth_ == 0) return;
    target_ = target_stack_[static_cast<size_t>(--target_depth_)];
    apply_layer();
}

// Recorded as a command with the target of this moment, so its place among the other commands
// decides what it wipes.
void batch_canvas::surface_clear(color c, double alpha) {
    command cmd;
    cmd.kind = command_kind::clear;
    cmd.target = target_;
    cmd.clear_color = c;
    cmd.clear_alpha = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
    frame_.commands.push_back(cmd);
}

void batch_canvas::surface_draw(surface_id s, double x, double y, double xscale, double yscale,
                                color tint, double alpha) {
    const int slot = surface_slot_of(s);
    if (slot < 0) {
        warn("surface_draw of a surface that does not exist");
        return;
    }
    if (slot == target_) {
        warn("a surface cannot be drawn into itself");
        return;
    }
    surface_slot& ss = slots_[static_cast<size_t>(slot)];
    ss.used_this_frame = true;
    // A negative scale mirrors the image about (x, y): a width of 100 at xscale -1 spans x - 100
    // to x.
    const double w = ss.width * xscale, h = ss.height * yscale;
    const double px[4] = {x, x + w, x + w, x}, py[4] = {y, y, y + h, y + h};
    quad(surface_texture(slot), px, py, 0, 0, 1, 1, tint, alpha, false);
}

}  // namespace rt::gfx
