/*
 * Shifts the view in a countdown of jolts: screen_shake creates a shaker and replaces its
 * defaults, and the end step moves the view whenever delay runs out, until amount is spent.
 */
#include "game/slope/objShake.hpp"

#include "game/audio/comfort.hpp"
#include "game/util/motion.hpp"

namespace snow {

void objShake::on_create() {
    amount = 5;
    intensity = 2;
    angle = static_cast<double>(w().random.irandom(360));
    delay_max = 3;
    delay = 1;
}

// Paused or not, during the run or after it.
void objShake::on_end_step() {
    // Starting from 1, the first end step jolts at once; a delay_max of 3 then puts jolts on end
    // steps 1, 4 and 7.
    if (--delay > 0) return;
    delay = delay_max;
    rt::view_rect& v = w().view;
    v.x += lengthdir_x(intensity, angle);
    v.y += lengthdir_y(intensity, angle);
    angle += static_cast<double>(w().random.irandom_range(90, 270));
    if (--amount <= 0) destroy();
}

void screen_shake(rt::world& w, int amount, double intensity, int delay) {
    if (screen_motion_reduced(w.context_as<game_context>())) return;
    auto& s = w.create<objShake>(0, 0);
    s.amount = amount;
    s.intensity = intensity;
    s.delay_max = delay;
}

}  // namespace snow
