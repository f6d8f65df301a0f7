// A snowman: a body, maybe one of two heads and maybe a scarf, drawn one frame over
// another from one sprite (frames 0 body, 1 and 2 heads, 3 scarf).
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objSnowman : public objParObstacle {
    RT_OBJECT(objSnowman, objParObstacle)
    RT_POOLED(objSnowman, 0)  // sized from its row of slope_kinds
    RT_FIELDS(head, scarf)
  public:
    int head = 0;   // 0 none, 1 or 2: the head frame drawn on top
    int scarf = 0;  // 1: the scarf frame is drawn

    static constexpr int scarf_frame = 3;

    void on_begin_step() override;
    void on_draw(rt::gfx::canvas& c) override;

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;
};

}  // namespace snow
