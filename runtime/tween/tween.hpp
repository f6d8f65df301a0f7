// The eased-move service: an instance's position goes from a start point to an end
// point over a number of frames, after a delay in frames, along an easing curve.
// Moves advance in the tween phase at the start of each frame; a move whose instance
// is gone is dropped. Starting a move on an instance replaces its previous one.
#pragma once

#include <vector>

#include "runtime/core/fields.hpp"
#include "runtime/tween/easing.hpp"

namespace rt {

class world;

struct eased_move {
    instance_id target = noone;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int delay = 0;     // frames still to wait
    int duration = 1;  // frames of motion
    int elapsed = 0;   // frames of motion done
    ease curve = ease::linear;
};

class tween_service {
  public:
    void start(const eased_move& m);
    void stop(instance_id target);
    bool active(instance_id target) const;
    // One frame of every move.
    void advance(world& w);
    size_t size() const { return moves_.size(); }

  private:
    std::vector<eased_move> moves_;
};

}  // namespace rt
