// The browser's side of the device: the system's motion preference as the page's
// `prefers-reduced-motion` media query reports it now, and the Vibration API where the
// browser has one on a device with a touch screen (a desktop browser may have the call
// but nothing that vibrates).
#pragma once

#include "runtime/platform/device_feel.hpp"

namespace rt::platform {

class web_device final : public device_feel {
  public:
    bool prefers_reduced_motion() const override;
    bool can_vibrate() const override;
    void vibrate(int milliseconds, double strength) override;
};

}  // namespace rt::platform
