/*
 * Keeps at most one move per instance in moves_; advance() counts down its delay, then sets the
 * instance's position from the eased fraction of the duration and drops finished moves.
 */
#include "runtime/tween/tween.hpp"

#include <algorithm>

#include "runtime/core/world.hpp"

namespace rt {

void tween_service::start(const eased_move& m) {
    stop(m.target);
    eased_move copy = m;
    // At least 1, as advance() divides by it.
    copy.duration = std::max(1, m.duration);
    copy.elapsed = 0;
    moves_.push_back(copy);
}

void tween_service::stop(instance_id target) {
    std::erase_if(moves_, [&](const eased_move& m) { return m.target == target; });
}

bool tween_service::active(instance_id target) const {
    return std::any_of(moves_.begin(), moves_.end(),
                       [&](const eased_move& m) { return m.target == target; });
}

void tween_service::advance(world& w) {
    for (eased_move& m : moves_) {
        Instance* inst = w.find(m.target);
        if (!inst) {
            // Marked for the sweep below, since erasing here would upset the loop.
            m.target = noone;
            continue;
        }
        if (m.delay > 0) {
            --m.delay;
            continue;
        }
        // Counted first, so a duration of 4 gives 0.25, 0.5, 0.75 and 1.
        ++m.elapsed;
        const double k = ease_value(m.curve, double(m.elapsed) / m.duration);
        inst->x = m.x0 + (m.x1 - m.x0) * k;
        inst->y = m.y0 + (m.y1 - m.y0) * k;
    }
    std::erase_if(moves_,
                  [](const eased_move& m) { return m.target == noone || m.elapsed >= m.duration; });
}

}  // namespace rt
