// Two buttons a screen may place: one shows a rewarded video (as the coin counters do),
// one resets the consent kept by the service.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class Obj_AdMob_Rewarded : public GameObject {
    RT_OBJECT(Obj_AdMob_Rewarded, GameObject)
  public:
    static constexpr const char* label = "RewardedVideo";
    void on_create() override;
    void on_pointer_released() override;
    void on_draw(rt::gfx::canvas& c) override;
};

class Obj_AdMob_Consent_Reset : public GameObject {
    RT_OBJECT(Obj_AdMob_Consent_Reset, GameObject)
  public:
    static constexpr const char* label = "Consent Reset";
    static constexpr const char* done = "Consent Reset Done";
    void on_create() override;
    void on_pointer_released() override;
    void on_draw(rt::gfx::canvas& c) override;
};

}  // namespace snow
