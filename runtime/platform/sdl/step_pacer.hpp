// Fixed 1/60 s steps from a real clock: how many steps are due each time the loop comes
// round. Counted in whole clock ticks (times 60), so steps never drift from real time.
#pragma once

#include <cstdint>

namespace rt::platform {

class step_pacer {
  public:
    static constexpr int steps_per_second = 60;
    // More than this in one go means the program stalled (a dragged window, a debugger):
    // the rest is dropped instead of being caught up, so one stall cannot snowball.
    static constexpr int max_steps = 4;

    // The first advance() always has one step due, so a picture exists before the first
    // present.
    explicit step_pacer(std::uint64_t ticks_per_second);

    // The steps due after `elapsed` more ticks, 0..max_steps.
    int advance(std::uint64_t elapsed);
    // Ticks from the last advance() until the next step is due.
    std::uint64_t ticks_to_next() const;

  private:
    std::uint64_t per_second_;
    std::uint64_t owed_;  // ticks x 60 not yet spent on steps; one step is per_second_
};

}  // namespace rt::platform
