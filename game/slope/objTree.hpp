// A tree: it sways when the rider, a skier or a deer brushes past, leaning away from
// whoever touched it, and pays the rider a one-time bonus of 10 for the brush.
#pragma once

#include "game/slope/elements.hpp"
#include "runtime/core/instance_pool.hpp"

namespace snow {

class objTree : public objParObstacle {
    RT_OBJECT(objTree, objParObstacle)
    RT_POOLED(objTree, 0)  // sized from its row of slope_kinds
    RT_FIELDS(move, previous_move, force, scored)
  public:
    bool move = false;           // swaying
    bool previous_move = false;  // move as it stood at the start of this frame
    double force = 3;            // the angle the sway heads for; its sign is the side
    bool scored = false;         // the bonus has been paid

    static constexpr int bonus = 10;
    static constexpr double hardest_touch = 10;  // a touch gives 5 and a draw of up to 5

    void on_begin_step() override;
    double own_drift() const override;
    void on_draw(rt::gfx::canvas& c) override;

  protected:
    rt::sprite_id placed_sprite() const override;
    void on_placed() override;

  private:
    struct toucher {
        rt::Instance* who = nullptr;
        bool is_rider = false;
    };
    toucher find_toucher() const;
    void touched_by(const toucher& t);
    void sway();
};

}  // namespace snow
