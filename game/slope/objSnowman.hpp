// A snowman: a body, maybe one of two heads and maybe a scarf, drawn one frame over
// another from one sprite (frames 0 body, 1 and 2 heads, 3 scarf).
#pragma once

#include "game/slope/elements.hpp"

namespace snow {

class objSnowman : public objParObstacle {
    RT_OBJECT(objSnowman, objParObstacle)
    RT_FIELDS(head, scarf)
  public:
    int head = 0;   // 0 none, 1 or 2: the head frame drawn on top
    int scarf = 0;  // 1: the scarf frame is drawn

    static constexpr int scarf_frame = 3;

    void on_create() override;
    void on_begin_step() override;
    void on_draw(rt::gfx::canvas& c) override;
};

}  // namespace snow
