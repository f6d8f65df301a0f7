/*
 * Sums the work time of 60 steps, turns it into a whole rate within the limits, then starts again
 * from zero.
 */
#include "app/desktop/frame_rate_meter.hpp"

#include <cmath>

namespace snow::desktop {

bool frame_rate_meter::add(double seconds) {
    if (seconds > 0) work_ += seconds;  // a clock that stood still counts as no time
    if (++steps_ < steps_per_report) return false;
    // 60 steps in 0.5 s give 120; no measured time gives the highest rate.
    const double reachable = work_ > 0 ? steps_ / work_ : highest_;
    const int rate = reachable >= highest_  ? highest_
                     : reachable <= lowest_ ? lowest_
                                            : static_cast<int>(std::lround(reachable));
    work_ = 0;
    steps_ = 0;
    const bool changed = rate != rate_;
    rate_ = rate;
    return changed;
}

}  // namespace snow::desktop
