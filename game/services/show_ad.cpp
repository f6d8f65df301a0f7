#include "game/services/show_ad.hpp"

#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/services/Obj_AdMob.hpp"

namespace snow {

void show_or_load(GameObject& by, rt::ad_format f, ad_reward pays) {
    rt::ad_service& ads = *by.ctx().ads;
    if (ads.is_loaded(f)) {
        if (Obj_AdMob* admob = by.w().first<Obj_AdMob>())
            admob->bind_show(f, pays, by.global().coins);
        ads.show(f);
        return;
    }
    by.w().show_message_async(f == rt::ad_format::rewarded_interstitial
                                  ? rewarded_interstitial_loading
                                  : rewarded_video_loading);
    ads.load(f);
}

}  // namespace snow
