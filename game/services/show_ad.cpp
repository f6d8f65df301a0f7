#include "game/services/show_ad.hpp"

#include "game/game_context.hpp"

namespace snow {

void show_or_load(GameObject& by, rt::ad_format f) {
    rt::ad_service& ads = *by.ctx().ads;
    if (ads.is_loaded(f)) {
        ads.show(f);
        return;
    }
    by.w().show_message_async(f == rt::ad_format::rewarded_interstitial
                                  ? rewarded_interstitial_loading
                                  : rewarded_video_loading);
    ads.load(f);
}

}  // namespace snow
