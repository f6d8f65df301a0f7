// The snow the rider throws up: a steady dust at the board and, while it slides slowly,
// a spray to the side that grows with the slide. Two particle systems drawn just behind
// the rider, following its depth; they live as long as the rider that owns them.
#pragma once

#include "runtime/core/world.hpp"
#include "runtime/gfx/particles.hpp"

namespace snow {

// How much spray the device can afford: the frame rate it could reach without the cap
// buys up to five times the spray of a slow device.
int spray_multiplier(int fps_real);

class rider_snow : public rt::world_system {
  public:
    static constexpr int dust_per_frame = 20;
    // What the longest lives can keep alive at the most the rider emits a frame: 20 dust
    // for 30 frames, 10 x 5 spray for 60.
    static constexpr int dust_capacity = 640;
    static constexpr int spray_capacity = 3072;

    explicit rider_snow(rt::world& w);
    ~rider_snow() override;
    rider_snow(const rider_snow&) = delete;
    rider_snow& operator=(const rider_snow&) = delete;

    // Drawn just behind whatever is at depth d (the rider).
    void follow_depth(double d) { depth_ = d + 1; }
    // dust_per_frame flakes at one point.
    int emit_dust(double x, double y);
    // count flakes spread evenly along a horizontal line from x1 to x2.
    int emit_spray(double x1, double x2, double y, int count);

    double system_depth() const override { return depth_; }
    void system_step() override;
    void system_draw(rt::gfx::canvas& c) override;
    const rt::gfx::particle_system& dust() const { return dust_; }
    const rt::gfx::particle_system& spray() const { return spray_; }

  private:
    rt::world& world_;
    double depth_ = 0;
    rt::gfx::particle_system dust_{dust_capacity};
    rt::gfx::particle_system spray_{spray_capacity};
    rt::gfx::particle_emitter line_;
    int dust_type_ = -1, spray_type_ = -1;
};

}  // namespace snow
