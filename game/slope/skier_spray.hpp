// A skier's own spray of snow: one particle system, drawn just behind its skier, that
// belongs to the skier and goes with it.
#pragma once

#include "runtime/core/world.hpp"
#include "runtime/gfx/particles.hpp"

namespace snow {

class skier_spray : public rt::world_system {
  public:
    static constexpr int per_frame = 20;
    static constexpr int longest_life = 20;
    // A frame's burst for each frame of the longest life, and that frame's own.
    static constexpr int capacity = per_frame * (longest_life + 1);

    explicit skier_spray(rt::world& w);
    ~skier_spray() override;
    skier_spray(const skier_spray&) = delete;
    skier_spray& operator=(const skier_spray&) = delete;

    // One frame's burst at a point; drawn at depth (the skier's, a little behind it).
    void emit(double px, double py, double depth);

    double system_depth() const override { return system_.depth; }
    void system_step() override { system_.step(); }
    void system_draw(rt::gfx::canvas& c) override { system_.draw(c); }
    const rt::gfx::particle_system& particles() const { return system_; }

  private:
    rt::world& world_;
    rt::gfx::particle_system system_{capacity};
    rt::gfx::particle_emitter emitter_;
    int type_ = -1;
};

}  // namespace snow
