// The advertising controller: initialises the ad service, runs the consent flow, keeps
// one interstitial, one rewarded video and one rewarded interstitial loaded, retries
// failed loads after 300 frames, and grants the rewards, each what its show was for: a
// revive, the run's coins again, or 50 coins. It exists on phones
// only; elsewhere it removes itself when created. It lives across rooms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_object.hpp"
#include "game/services/ad_reward.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

class Obj_AdMob : public GameObject {
    RT_OBJECT(Obj_AdMob, GameObject)
    RT_FIELDS(status, consent_type)
  public:
    Obj_AdMob() { persistent = true; }

    // The consent state as the service last told it.
    std::string status = "UNKNOWN";
    std::string consent_type = "UNKNOWN";  // `type` names the object type already

    // Count-downs of the three retries, one per full-screen format.
    static constexpr int alarm_interstitial = 0;
    static constexpr int alarm_rewarded_video = 1;
    static constexpr int alarm_rewarded_interstitial = 2;
    static constexpr int retry_frames = 300;
    static constexpr int consent_request_mode = 1;
    static constexpr int coins_per_video = 50;

    void on_create() override;
    void on_async(const rt::async_event& e) override;
    void on_alarm(int k) override;

    // The rewarded ad of format f goes on show for `pays`; run_coins: the run's coins now.
    // A later show replaces it; its first reward pays it, and no other reward pays.
    void bind_show(rt::ad_format f, ad_reward pays, std::int64_t run_coins);

    // "UNKNOWN", "NOT_REQUIRED", "REQUIRED", "OBTAINED" for the service's 0 to 3.
    static const char* status_name(int status);
    // "UNKNOWN", "NON_PERSONALIZED", "PERSONALIZED", "DECLINED".
    static const char* type_name(int type);

    void loadAllAds();
    void updateConsentStrings();
    void showDebugInfo();

  private:
    void on_consent(const rt::consent_reply& r);
    void on_ad(const rt::ad_reply& r);
    void no_personal_ads_then_load();
    void pay(ad_reward pays, std::int64_t run_coins);
    void revive_reward();
    void coins_reward(std::int64_t coins);
    void reset_interstitial_timer();

    struct bound_show {
        rt::ad_format format;
        ad_reward pays;
        std::int64_t run_coins;
    };
    std::optional<bound_show> owed_;  // the show on screen, or none since its reward
};

}  // namespace snow
