// The eight ad unit identifiers (Android and iOS, one per format), read from
// assets/services/ad_units.txt at start-up: configuration, not code.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "runtime/core/world.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

struct ad_units {
    // Indexed by ad format: BANNER_ID, INTERSTITIAL_ID, REWANTED_ID, REWANTED_INTERSTITIAL_ID.
    struct platform_units {
        std::string banner, interstitial, rewarded_video, rewarded_interstitial;
        const std::string& of(rt::ad_format f) const;
    };
    platform_units android, ios;

    const platform_units* for_os(rt::os_type os) const;
    // Parses "PLATFORM SLOT ID" lines; every one of the eight must be there exactly once.
    // False with "SOURCE line N: ..." (or what is missing) in error.
    bool parse(std::string_view text, std::string& error, const std::string& source);
    bool load_file(const std::string& path, std::string& error);
};

}  // namespace snow
