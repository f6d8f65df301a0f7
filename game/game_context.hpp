// What the game keeps beside the runtime's world: the globals, the resolved assets and
// sounds, the two save stores and what the player is told about them, and the platform's
// services. Objects reach it through GameObject::ctx() (game/game_object.hpp).
//
// Everything but the globals and the assets is held by reference: the game owns it
// (game/game.cpp), so this header names those types without including their folders, and
// every folder above the assets may include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/assets.hpp"
#include "game/globals.hpp"
#include "runtime/core/world.hpp"
#include "runtime/platform/device_feel.hpp"
#include "runtime/services/ad_service.hpp"

namespace rt {
class simulated_ads;
}

namespace snow {

class save_notices;
struct game_sounds;
class volume_settings;
struct kelsave_state;
struct platform_services;
struct ad_units;
class spray_pool;
class slope_roster;
class run_control;

// The parts of the context that the game owns and lends (game/game.cpp).
struct context_parts {
    save_notices& notices;
    game_sounds& sounds;
    volume_settings& volumes;
    kelsave_state& save;
    platform_services& services;
    ad_units& units;
    spray_pool& sprays;
    slope_roster& roster;
};

struct game_context : rt::world_context {
    explicit game_context(const context_parts& parts)
        : services(parts.services),
          notices(parts.notices),
          sounds(parts.sounds),
          volumes(parts.volumes),
          save(parts.save),
          units(parts.units),
          sprays(parts.sprays),
          roster(parts.roster) {}
    // The game service, the local notifications and the review prompt.
    platform_services& services;

    save_notices& notices;  // what the player is told about the saved files
    Globals global;
    game_assets assets;
    game_sounds& sounds;
    volume_settings& volumes;  // music.ini
    kelsave_state& save;       // the encoded store behind gamedata.ini
    ad_units& units;           // assets/services/ad_units.txt
    // The advertising service of the platform, as the entry point handed it to the game:
    // none, or the simulated network (then also reachable as `simulated`, for scripts).
    std::shared_ptr<rt::ad_service> ads = std::make_shared<rt::no_ads>();
    rt::simulated_ads* simulated = nullptr;
    // An ad network stands behind `ads`: the video buttons exist only then.
    bool ad_network() const { return ads && ads->present(); }
    // The device's motion preference and vibration, as the entry point handed it over.
    rt::platform::device_feel* device = &rt::platform::no_device_feel();
    // Off, the spawner holds still and nothing else changes: tools place the slope by hand.
    bool spawner_on = true;
    spray_pool& sprays;    // skiers' sprays, lent while each skier lives
    slope_roster& roster;  // who is on the slope this frame, for touches and look-aheads
    // The rider's type, named by the game at start-up: sounds are heard from the rider
    // and bonus texts follow it without their folders knowing the rider.
    const rt::object_type* rider_type = nullptr;
    // The game's controller, while it lives (objControl); none before it is made.
    run_control* control = nullptr;
    // The day's slope: reseeded from the date before each kind's turn in a daily run
    // (control/daily_spawner.hpp), drawn from by nothing but the slope's placement.
    rt::random_generator daily_random;
    // Where the slope's placement draws come from: in a daily run the day's generator,
    // otherwise the world's own, so an ordinary run draws exactly as it always has.
    rt::random_generator& slope_random(rt::world& w) {
        return global.daily_run ? daily_random : w.random;
    }
    rt::Instance* rider(const rt::world& w) const {
        return rider_type ? w.nth(*rider_type, 0) : nullptr;
    }
};

}  // namespace snow
