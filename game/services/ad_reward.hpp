// What a rewarded ad is shown for. The reward pays what its show was for, once, whatever
// screen it arrives on (Obj_AdMob::bind_show).
#pragma once

namespace snow {

enum class ad_reward {
    revive,           // the ended run goes on (only while it is still there to go on)
    run_coins_again,  // the run's coins once more, as many as when the ad was shown
    coins,            // Obj_AdMob::coins_per_video
};

}  // namespace snow
