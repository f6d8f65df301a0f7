// The headless device: the sim says what the system asks for and whether something can
// vibrate, and every pulse the game asks for is kept, vibrator or not, so scripts and the dump can
// read them.
#pragma once

#include <vector>

#include "runtime/platform/device_feel.hpp"

namespace rt::platform {

class recorded_device_feel final : public device_feel {
  public:
    struct pulse {
        int milliseconds = 0;
        double strength = 0;
    };

    bool reduced_motion = false;
    bool vibrator = false;

    bool prefers_reduced_motion() const override { return reduced_motion; }
    bool can_vibrate() const override { return vibrator; }
    // Kept even with no vibrator: a script then sees that the game asked for nothing.
    void vibrate(int milliseconds, double strength) override {
        pulses_.push_back({milliseconds, strength});
    }
    const std::vector<pulse>& pulses() const { return pulses_; }

  private:
    std::vector<pulse> pulses_;
};

}  // namespace rt::platform
