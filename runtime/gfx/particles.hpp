// Particle systems: many short-lived images (snowfall, snow dust and spray, sparkles)
// moved and faded by a few rules instead of by instances.
//
// A particle_system owns a fixed number of particle slots, given when it is made, and a
// few particle types; emitting more than fits drops the extra particles (counted). No heap
// allocation happens per particle or per frame. Random draws come from the generator the
// caller passes in, always the same number per particle (whatever the settings and
// whether it fits), so the stream of draws depends only on how many were asked for.
//
// Units: positions in pixels of the layer the system is drawn on, speeds in pixels per
// frame, angles in degrees counter-clockwise with y down, life in frames. A particle is
// drawn as emitted (age 0) before its first step; it takes `life` steps and is then gone.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "runtime/core/random.hpp"
#include "runtime/gfx/atlas.hpp"
#include "runtime/gfx/canvas.hpp"

namespace rt::gfx {

struct particle_type {
    // The image: a built-in shape, or a sprite when sprite is set. A sprite's frame is
    // either animated over the particle's life (sprite_stretch) or steps with the game
    // frames (sprite_animate), or stays at frame 0 / a random frame (sprite_random).
    particle_shape shape = particle_shape::pixel;
    sprite_id sprite = no_sprite;
    bool sprite_animate = false, sprite_stretch = false, sprite_random = false;
    int sprite_frames = 1;  // the sprite's frame count, for the two above

    // Size multiplies the image: drawn at birth in [size_min, size_max], then grows by
    // size_incr a frame (never below 0) and wiggles by up to +-size_wiggle.
    double size_min = 1, size_max = 1, size_incr = 0, size_wiggle = 0;
    double xscale = 1, yscale = 1;

    // Colour over the life: one colour, or from color1 to color2, or color1 -> color2 at
    // mid-life -> color3. Opacity always goes alpha1 -> alpha2 at mid-life -> alpha3.
    int colors = 1;
    color color1 = c_white, color2 = c_white, color3 = c_white;
    double alpha1 = 1, alpha2 = 1, alpha3 = 1;

    double speed_min = 0, speed_max = 0, speed_incr = 0, speed_wiggle = 0;
    double dir_min = 0, dir_max = 0, dir_incr = 0, dir_wiggle = 0;
    // Orientation of the image; relative adds the direction of motion.
    double orient_min = 0, orient_max = 0, orient_incr = 0, orient_wiggle = 0;
    bool orient_relative = false;

    blend_mode blend = blend_mode::normal;
    int life_min = 100, life_max = 100;
    double gravity = 0, gravity_dir = 270;  // added to the velocity each frame

    // Convenience setters that read like the design's tables.
    particle_type& one_color(color c);
    particle_type& two_colors(color a, color b);
    particle_type& three_colors(color a, color b, color c);
    particle_type& alphas(double birth, double mid, double death);
};

// Wiggles swing like a sine with this period, from a phase drawn at birth.
constexpr int particle_wiggle_period = 16;

enum class emitter_shape : std::uint8_t { rectangle, ellipse, line };

// Where a burst appears: uniformly over a rectangle, an ellipse inscribed in it, or the
// segment from (x1, y1) to (x2, y2). A region of zero size is a point.
struct particle_emitter {
    emitter_shape shape = emitter_shape::rectangle;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    void region(double xmin, double xmax, double ymin, double ymax, emitter_shape s);
    void point(double x, double y) { region(x, x, y, y, emitter_shape::rectangle); }
    void line(double ax, double ay, double bx, double by);
};

struct particle {
    double x = 0, y = 0;
    double speed = 0, direction = 0;
    double size = 0, orientation = 0;
    double phase = 0;  // of the wiggles, 0..1
    int age = 0, life = 1;
    int frame = 0;  // sprite frame chosen at birth
    std::uint8_t type = 0;
    // Where its life's opacities start in the type's table (-1: a life too long for it).
    std::int16_t opacity_row = -1;

    // Kept from frame to frame so that what has not changed is not worked out again: the
    // swing of the wiggles at wiggle_age (-1: none kept), the direction of the last move
    // (degrees) with its cosine and sine, and the turn of the image as last drawn.
    int wiggle_age = -1;
    double wiggle = 0;
    double move_dir = std::numeric_limits<double>::quiet_NaN();
    double move_cos = 1, move_sin = 0;
    turn drawn;
};

// A box round the centres of a system's living particles, with the largest size and
// speed among them. It holds while every particle was born with a finite place, speed
// and direction and has flown straight since (tame), until the system is empty again.
struct particle_extent {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
    double x1 = -x0, y1 = x1;
    double size = 0, speed = 0;
    bool tame = true;
};

class particle_system {
  public:
    static constexpr int max_types = 8;

    explicit particle_system(int capacity = 1000);

    // Drawing order among instances and systems (larger depth drawn first).
    double depth = 0;
    // Drawn offset by (x, y).
    double x = 0, y = 0;

    // Types belong to the system; the handle indexes them. Returns -1 when full.
    int add_type(const particle_type& t);
    particle_type& type(int handle) { return types_[static_cast<size_t>(handle)]; }
    const particle_type& type(int handle) const { return types_[static_cast<size_t>(handle)]; }
    int type_count() const { return static_cast<int>(types_.size()); }

    // count particles of the type at one point / over the emitter's region.
    void create(int type, double px, double py, int count, rt::random_generator& rng);
    void burst(const particle_emitter& e, int type, int count, rt::random_generator& rng);

    // One frame of motion, growth and ageing; particles at the end of their life go.
    void step();
    // Oldest first, each with its type's blend mode; the canvas's blend mode is kept.
    void draw(canvas& c) const;
    void clear() {
        particles_.clear();
        ended_ = 0;
        extent_ = {};
    }

    int count() const { return static_cast<int>(particles_.size()) - ended_; }
    int capacity() const { return capacity_; }
    long dropped() const { return dropped_; }
    // The i-th living particle, oldest first.
    const particle& at(int i) const;
    // Colour and opacity a particle is drawn with now.
    color color_of(const particle& p) const;
    double alpha_of(const particle& p) const;

  private:
    bool draws_as_one_shape() const;
    void draw_batched(batch_canvas& b) const;
    // What a birth needs to know of its type, worked out once a burst.
    struct birth_rules {
        bool wiggles = false, straight = false;
    };
    birth_rules birth_rules_of(int type) const;
    void emit_one(int type, birth_rules r, double px, double py, rt::random_generator& rng);
    // Keeps what the next draw needs at the particle's age: the swing of the wiggles (when
    // the type has any) and the turn of the image.
    static void prepare_draw(particle& p, const particle_type& t, bool wiggles, double swing);
    static void prepare_birth(particle& p, const particle_type& t, birth_rules r);
    static bool ended(const particle& p) { return p.age >= p.life; }
    // One step older; false for a particle whose life is over, counting it when it ends now.
    [[gnu::always_inline]] bool grows_older(particle& p) {
        if (ended(p)) return false;
        ++p.age;
        if (!ended(p)) return true;
        ++ended_;
        return false;
    }
    template <bool closing>
    void step_straight();
    // Drops the particles whose life is over, order kept.
    void close_up();

    int capacity_;
    long dropped_ = 0;
    std::vector<particle_type> types_;
    // Particles whose life is over stay in place, skipped, until a step closes them up
    // with a few frames' worth of others: moving every survivor each frame cost more
    // than the rest of the step.
    std::vector<particle> particles_;
    int ended_ = 0;  // how many of particles_ have ended

    // So that a system wholly beyond the target (a skier's spray off the screen) is left
    // out without a look at each particle. Births and straight steps keep it.
    particle_extent extent_;
    void widen_extent(const particle& p);

    // The opacity byte a plain particle is drawn with at each age of each life up to
    // table_lives (-1: not drawn), what alpha_of gives, worked out once for a type's
    // opacities rather than per particle and frame. Life L's ages start at L(L-1)/2.
    static constexpr int table_lives = 64;
    static_assert(table_lives * (table_lives - 1) / 2 <= 32767, "rows fit opacity_row");
    struct opacity_table {
        double alpha1 = 0, alpha2 = 0, alpha3 = 0;  // that it was worked out for
        bool known = false;
        std::vector<std::int16_t> by_age;
    };
    const opacity_table& opacities_of(int type) const;
    mutable std::vector<opacity_table> opacities_;  // one per type, sized when it is added
};

}  // namespace rt::gfx
