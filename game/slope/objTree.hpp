// A tree: it sways when the rider, a skier or a deer brushes past, leaning away from
// whoever touched it, and pays the rider a one-time bonus of 10 for the brush.
#pragma once

#include "game/slope/elements.hpp"

namespace snow {

class objTree : public objParObstacle {
    RT_OBJECT(objTree, objParObstacle)
    RT_FIELDS(move, previous_move, force, scored)
  public:
    bool move = false;           // swaying
    bool previous_move = false;  // move as it stood at the start of this frame
    double force = 3;            // the angle the sway heads for; its sign is the side
    bool scored = false;         // the bonus has been paid

    static constexpr int bonus = 10;

    void on_create() override;
    void on_begin_step() override;
    void on_draw(rt::gfx::canvas& c) override;

  private:
    rt::Instance* find_toucher() const;
    void touched_by(const rt::Instance& toucher);
    void sway();
};

}  // namespace snow
