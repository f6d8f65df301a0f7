// Showing an ad from a button, the same everywhere: the ad when one of its format is
// loaded, otherwise the format's message and a load request.
#pragma once

#include "game/game_object.hpp"
#include "game/services/ad_reward.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

inline constexpr const char* rewarded_video_loading =
    "Rewarded Video loading, please try again later";
inline constexpr const char* rewarded_interstitial_loading =
    "Rewarded Interstitial loading, please try again later";

// The ad when one of its format is loaded (the show is bound to `pays`), otherwise the
// format's message and a load request.
void show_or_load(GameObject& by, rt::ad_format f, ad_reward pays);

}  // namespace snow
