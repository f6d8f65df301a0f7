// The advertising network each platform has, for the entry points to hand to the game:
// a phone's (simulated here, since no network can be installed on this machine), and
// none on the desktop and in the browser.
#pragma once

#include <memory>

#include "runtime/core/world.hpp"
#include "runtime/services/ad_service.hpp"

namespace rt {

// Empty where the platform has no ad network.
std::shared_ptr<ad_service> ads_for_platform(os_type os);

}  // namespace rt
