// Instances of object types. An object type is a C++ class deriving from Instance (or
// from a parent type) and declared with RT_OBJECT, which gives it a name, a parent for
// type queries, and a factory for the type registry.
//
// Handlers are virtual and do nothing by default (the world drawing draws the sprite).
// A child that must run its parent's handler first calls it explicitly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/async_event.hpp"
#include "runtime/core/fields.hpp"
#include "runtime/core/same_bits.hpp"
#include "runtime/geom/shapes.hpp"
#include "runtime/gfx/canvas.hpp"

namespace rt {

class world;
class Instance;

struct object_type {
    const char* name;
    const object_type* parent;  // nullptr for Instance itself
    std::unique_ptr<Instance> (*make)();

    // True when this type is t or descends from it.
    bool is_a(const object_type& t) const {
        for (const object_type* p = this; p; p = p->parent)
            if (p == &t) return true;
        return false;
    }
};

#define RT_OBJECT(Name, Parent)                                                            \
  public:                                                                                  \
    using rt_parent = Parent;                                                              \
    static const ::rt::object_type& type() {                                               \
        static const ::rt::object_type t{                                                  \
            #Name, &Parent::type(),                                                        \
            []() -> std::unique_ptr<::rt::Instance> { return std::make_unique<Name>(); }}; \
        return t;                                                                          \
    }                                                                                      \
    const ::rt::object_type& object() const override {                                     \
        return type();                                                                     \
    }                                                                                      \
                                                                                           \
  private:

class Instance {
  public:
    static constexpr int alarm_count = 12;

    virtual ~Instance() = default;
    static const object_type& type() {
        static const object_type t{"Instance", nullptr, nullptr};
        return t;
    }
    virtual const object_type& object() const { return type(); }
    bool is_a(const object_type& t) const { return object().is_a(t); }

    // Once, when the instance has joined its world and before its creation handler: for a
    // base class that keeps what it reads from the world's context. Not a handler of the
    // frame order; object types leave it alone.
    virtual void on_join_world() {}

    // --- Handlers, called by the world in the frame order (docs/DESIGN.md) ---
    // Right after construction and placement; the instance is already in every query.
    virtual void on_create() {}
    // At every room start, after the room's instances were created.
    virtual void on_room_start() {}
    virtual void on_begin_step() {}
    // Count-down k reached 0 this frame.
    virtual void on_alarm(int k) {}
    // Primary pointer events, hit-tested against the bounding box in room coordinates.
    virtual void on_pointer_pressed() {}
    virtual void on_pointer_released() {}
    virtual void on_pointer_enter() {}
    virtual void on_pointer_leave() {}
    virtual void on_pointer_released_anywhere() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    // The animation wrapped past its last frame.
    virtual void on_animation_end() {}
    // World layer, through the view. The default draws the sprite as it stands.
    virtual void on_draw(gfx::canvas& c) { draw_self(c); }
    // Interface layer, in interface coordinates: begin, normal, end.
    virtual void on_draw_gui_begin(gfx::canvas& c) {}
    virtual void on_draw_gui(gfx::canvas& c) {}
    virtual void on_draw_gui_end(gfx::canvas& c) {}
    virtual void on_user_event(int n) {}
    // A service's reply (runtime/core/async_event.hpp).
    virtual void on_async(const async_event& e) {}
    // When destroyed, or when a room change removes it.
    virtual void on_clean_up() {}
    // Lists the type's named fields; written by RT_FIELDS, which lists the parent's first.
    virtual void list_fields(field_visitor& v) {}

    // --- Built-in state ---
    instance_id id = noone;
    double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
    double depth = 0;
    gfx::sprite_id sprite_index = gfx::no_sprite;
    gfx::sprite_id mask_index = gfx::no_sprite;  // no_sprite: the sprite's own mask
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
    gfx::color image_blend = gfx::c_white;
    bool visible = true;
    bool persistent = false;
    std::array<int, alarm_count> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    bool alive() const { return alive_; }
    world& w() const { return *world_; }
    void destroy();  // leaves every query at once; runs on_clean_up

    void draw_self(gfx::canvas& c);
    // The mask after scale and rotation, at the instance's position or at (px, py).
    bool has_mask() const {
        const gfx::sprite_id m = mask_index != gfx::no_sprite ? mask_index : sprite_index;
        return m == mask_looked_up_ ? masked_ : look_up_mask(m);
    }
    quad mask_quad() const { return mask_quad_at(x, y); }
    quad mask_quad_at(double px, double py) const;
    rect bbox() const {
        if (bounds_known_ && shape_key_.same_as(key_at(x, y))) return shape_bounds_;
        return bbox_worked_out();
    }
    double sprite_width() const;
    double sprite_height() const;

  private:
    friend class world;
    world* world_ = nullptr;
    bool alive_ = true;
    bool pointer_over_ = false;
    std::uint64_t order_ = 0;  // creation order, for stable sorts

    // The mask's shape as last worked out, and what it was worked out from: a frame asks
    // for the same shape of a tree or a skier dozens of times while it stands still.
    struct mask_key {
        gfx::sprite_id mask = gfx::no_sprite;
        double px = 0, py = 0, xscale = 0, yscale = 0, angle = 0;
        // Bit for bit, so that -0 and 0 (whose shapes may print differently) and NaN never
        // pass for one another.
        bool same_as(const mask_key& o) const {
            return mask == o.mask && same_bits(px, o.px) && same_bits(py, o.py) &&
                   same_bits(xscale, o.xscale) && same_bits(yscale, o.yscale) &&
                   same_bits(angle, o.angle);
        }
    };
    mask_key key_at(double px, double py) const {
        mask_key k;
        k.mask = mask_index != gfx::no_sprite ? mask_index : sprite_index;
        k.px = px;
        k.py = py;
        k.xscale = image_xscale;
        k.yscale = image_yscale;
        k.angle = image_angle;
        return k;
    }
    rect bbox_worked_out() const;
    bool look_up_mask(gfx::sprite_id m) const;
    // Whether the last sprite looked up has a mask (the sprite table never changes).
    mutable gfx::sprite_id mask_looked_up_ = gfx::no_sprite;
    mutable bool masked_ = false;
    mutable mask_key shape_key_;
    mutable quad shape_;
    mutable rect shape_bounds_;
    mutable bool shape_known_ = false, bounds_known_ = false;
};

}  // namespace rt
