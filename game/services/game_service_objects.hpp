// The game-service controllers: Obj_GooglePlayServices on Android, Obj_GameCenter on
// iOS. Elsewhere each removes itself on creation. On its platform each reseeds the
// random generator from the clock, so that the slope differs between launches.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class Obj_GooglePlayServices : public GameObject {
    RT_OBJECT(Obj_GooglePlayServices, GameObject)
  public:
    Obj_GooglePlayServices() { persistent = true; }
    void on_create() override;
};

class Obj_GameCenter : public GameObject {
    RT_OBJECT(Obj_GameCenter, GameObject)
  public:
    Obj_GameCenter() { persistent = true; }
    // Also authenticates the local player once, at game start.
    void on_create() override;
    // The replies need nothing; a closed view is logged.
    void on_async(const rt::async_event& e) override;
};

// The seed mixed with the local time: another launch, another slope; the same launch
// time (a replay, the sim's --now) gives the same slope again.
void reseed_from_clock(rt::world& w);

}  // namespace snow
