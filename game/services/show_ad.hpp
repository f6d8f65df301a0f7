// Showing an ad from a button, the same everywhere: the ad when one of its format is
// loaded, otherwise the format's message and a load request.
#pragma once

#include "game/game_object.hpp"

namespace snow {

inline constexpr const char* rewarded_video_loading =
    "Rewarded Video loading, please try again later";
inline constexpr const char* rewarded_interstitial_loading =
    "Rewarded Interstitial loading, please try again later";

void show_or_load(GameObject& by, rt::ad_format f);

}  // namespace snow
