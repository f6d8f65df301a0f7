// The ambient snowfall that falls in every room: one particle system in front of the
// slope and the rider, below everything on the interface layer.
#pragma once

#include "game/depths.hpp"
#include "runtime/core/world.hpp"
#include "runtime/gfx/particles.hpp"

namespace snow {

class snowfall : public rt::world_system {
  public:
    static constexpr double depth = depths::snowfall;
    // A room's worth at start plus one a frame for the longest life.
    static constexpr int capacity = 1000 + 400 + 64;

    explicit snowfall(rt::world& w);
    ~snowfall() override;
    snowfall(const snowfall&) = delete;
    snowfall& operator=(const snowfall&) = delete;

    // Fills the room evenly, as if it had been snowing for a while.
    void fill_room();
    // One flake along the top edge of the room.
    void emit_one();

    double system_depth() const override { return depth; }
    void system_step() override { system_.step(); }
    void system_draw(rt::gfx::canvas& c) override { system_.draw(c); }
    const rt::gfx::particle_system& particles() const { return system_; }

  private:
    rt::world& world_;
    rt::gfx::particle_system system_{capacity};
    rt::gfx::particle_emitter emitter_;
    int flake_ = -1;
};

}  // namespace snow
