/*
 * Gives phones a new simulated network on each call, and every other system null.
 */
#include "runtime/services/platform_ads.hpp"

#include "runtime/services/simulated_ads.hpp"

namespace rt {

std::shared_ptr<ad_service> ads_for_platform(os_type os) {
    if (os == os_type::android || os == os_type::ios) return std::make_shared<simulated_ads>();
    return nullptr;
}

}  // namespace rt
