// A skier's own spray of snow: one particle system, drawn just behind its skier, that
// belongs to the skier while it lives. Sprays are kept in a pool and lent to skiers, so
// that skiers coming and going allocate nothing once as many have lived at once.
#pragma once

#include <memory>
#include <vector>

#include "runtime/core/world.hpp"
#include "runtime/gfx/particles.hpp"

namespace snow {

class skier_spray : public rt::world_system {
  public:
    static constexpr int per_frame = 20;
    static constexpr int longest_life = 20;
    // A frame's burst for each frame of the longest life, and that frame's own.
    static constexpr int capacity = per_frame * (longest_life + 1);

    skier_spray();
    ~skier_spray() override;
    skier_spray(const skier_spray&) = delete;
    skier_spray& operator=(const skier_spray&) = delete;

    // Drawn and stepped by w until detached; detaching drops every particle.
    void attach(rt::world& w);
    void detach();
    bool attached() const { return world_ != nullptr; }

    // One frame's burst at a point; drawn at depth (the skier's, a little behind it).
    void emit(double px, double py, double depth);

    double system_depth() const override { return system_.depth; }
    void system_step() override { system_.step(); }
    void system_draw(rt::gfx::canvas& c) override { system_.draw(c); }
    const rt::gfx::particle_system& particles() const { return system_; }

  private:
    rt::world* world_ = nullptr;
    rt::gfx::particle_system system_{capacity};
    rt::gfx::particle_emitter emitter_;
    int type_ = -1;
};

// The sprays lent to skiers. It grows only when more skiers live at once than ever
// before; released sprays wait for the next skier.
class spray_pool {
  public:
    spray_pool() { sprays_.reserve(expected); }
    static constexpr int expected = 10;  // the spawner's cap on skiers

    skier_spray& acquire(rt::world& w);
    void release(skier_spray& s) { s.detach(); }
    int size() const { return static_cast<int>(sprays_.size()); }

  private:
    std::vector<std::unique_ptr<skier_spray>> sprays_;
};

}  // namespace snow
