// What the game keeps beside the runtime's world: the globals, the resolved assets and
// sounds, the two save stores and what the player is told about them, and the platform's
// services. Objects reach it through GameObject::ctx() (game/game_object.hpp).
//
// The services, the ad units and the slope's shared state are held by reference: the game
// owns them (game/game.hpp), so this header names their types without including their
// folders, and any folder may include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/assets.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/globals.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_notices.hpp"
#include "runtime/core/world.hpp"
#include "runtime/services/ad_service.hpp"

namespace rt {
class simulated_ads;
}

namespace snow {

struct platform_services;
struct ad_units;
class spray_pool;
class slope_roster;

// The parts of the context that the game owns and lends.
struct context_parts {
    platform_services& services;
    ad_units& units;
    spray_pool& sprays;
    slope_roster& roster;
};

struct game_context : rt::world_context {
    game_context(const std::string& data_dir, rt::debug_log& log, const context_parts& parts)
        : services(parts.services),
          volumes(data_dir, &notices),
          save(data_dir, log),
          units(parts.units),
          sprays(parts.sprays),
          roster(parts.roster) {
        save.notices = &notices;
    }
    // The game service, the local notifications and the review prompt.
    platform_services& services;

    save_notices notices;  // what the player is told about the saved files
    Globals global;
    game_assets assets;
    game_sounds sounds;
    volume_settings volumes;  // music.ini
    kelsave_state save;       // the encoded store behind gamedata.ini
    ad_units& units;          // assets/services/ad_units.txt
    // The advertising service of the platform, as the entry point handed it to the game:
    // none, or the simulated network (then also reachable as `simulated`, for scripts).
    std::shared_ptr<rt::ad_service> ads = std::make_shared<rt::no_ads>();
    rt::simulated_ads* simulated = nullptr;
    // Off, the spawner holds still and nothing else changes: tools place the slope by hand.
    bool spawner_on = true;
    spray_pool& sprays;    // skiers' sprays, lent while each skier lives
    slope_roster& roster;  // who is on the slope this frame, for touches and look-aheads
    // The rider's type, named by the game at start-up: sounds are heard from the rider
    // and bonus texts follow it without their folders knowing the rider.
    const rt::object_type* rider_type = nullptr;
    rt::Instance* rider(const rt::world& w) const {
        return rider_type ? w.nth(*rider_type, 0) : nullptr;
    }
};

}  // namespace snow
