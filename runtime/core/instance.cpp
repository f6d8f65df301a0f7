/*
 * Keeps an instance's lifetime flag and works out its collision shape from sprite, scale and
 * angle. Shape queries go through one cache: mask_quad_at fills it for the position asked, and the
 * bounding box is derived from it on demand. Both stay valid until a query's key differs.
 */
#include "runtime/core/instance.hpp"

#include <cmath>

#include "runtime/core/world.hpp"

namespace rt {

void Instance::destroy() {
    if (!alive_) return;
    // Cleared before the handler runs, so a destroy() from inside on_clean_up returns at once
    // instead of recursing.
    alive_ = false;
    on_clean_up();
}

void Instance::draw_self(gfx::canvas& c) {
    if (sprite_index == gfx::no_sprite) return;
    c.sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
             image_alpha);
}

bool Instance::look_up_mask(gfx::sprite_id m) const {
    masked_ = world_ && world_->sprites().valid(m);
    if (world_) mask_looked_up_ = m;  // a detached instance learns its world later
    return masked_;
}

quad Instance::mask_quad_at(double px, double py) const {
    const mask_key key = key_at(px, py);
    if (shape_known_ && key.same_as(shape_key_)) return shape_;
    if (world_ && world_->sprites().valid(key.mask)) {
        const sprite_def& s = world_->sprites().get(key.mask);
        shape_ = quad::transformed(s.mask, s.xorigin, s.yorigin, px, py, image_xscale, image_yscale,
                                   image_angle);
    } else {
        shape_.p.fill({px, py});  // without a mask, the point itself
    }
    shape_key_ = key;
    shape_known_ = true;
    // The old box belonged to the replaced shape; kept, bbox() would pair it with the new key.
    bounds_known_ = false;
    return shape_;
}

rect Instance::bbox_worked_out() const {
    // Must come first: rebuilding the shape clears bounds_known_, which the next test reads.
    const quad q = mask_quad();
    if (!bounds_known_) {
        shape_bounds_ = q.bounds();
        bounds_known_ = true;
    }
    return shape_bounds_;
}

double Instance::sprite_width() const {
    if (!world_ || !world_->sprites().valid(sprite_index)) return 0;
    // A mirrored sprite still has a positive width: 32 at xscale -2 gives 64.
    return world_->sprites().get(sprite_index).width * std::abs(image_xscale);
}

double Instance::sprite_height() const {
    if (!world_ || !world_->sprites().valid(sprite_index)) return 0;
    return world_->sprites().get(sprite_index).height * std::abs(image_yscale);
}

}  // namespace rt
