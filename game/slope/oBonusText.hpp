// The floating "+N" of a coin picked up (5) or a tree brushed (10): it rises one pixel a
// frame while keeping its place on the slope, drawn just behind the rider, and goes
// after 50 frames. It runs paused and after the run alike.
#pragma once

#include "game/game_object.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class oBonusText : public GameObject {
    RT_OBJECT(oBonusText, GameObject)
    // A coin a frame and the trees brushed meanwhile, for 50 frames each.
    RT_POOLED(oBonusText, 128)
    RT_FIELDS(bonus, life)
  public:
    double bonus = 0;  // the points shown after the "+"
    double life = 1.25;

    static constexpr double life_step = 0.025;

    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

// The bonus text of `bonus` points at (x, y).
oBonusText& create_bonus_text(rt::world& w, double x, double y, double bonus);

}  // namespace snow
