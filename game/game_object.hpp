// The base of every object type of the game: gives handlers the game's globals and the
// sprite and font ids resolved once at start-up.
#pragma once

#include <memory>

#include "game/assets.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/control/globals.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_notices.hpp"
#include "game/services/ad_units.hpp"
#include "game/services/platform_services.hpp"
#include "game/slope/skier_spray.hpp"
#include "game/slope/slope_roster.hpp"
#include "runtime/core/world.hpp"
#include "runtime/services/ad_service.hpp"
#include "runtime/services/simulated_ads.hpp"

namespace snow {

// What the game keeps beside the runtime's world.
struct game_context : rt::world_context {
    game_context(const std::string& data_dir, rt::debug_log& log)
        : volumes(data_dir, &notices), save(data_dir, log) {
        save.notices = &notices;
    }
    // The game service, the local notifications and the review prompt.
    platform_services services;

    save_notices notices;  // what the player is told about the saved files
    Globals global;
    game_assets assets;
    game_sounds sounds;
    volume_settings volumes;  // music.ini
    kelsave_state save;       // the encoded store behind gamedata.ini
    ad_units units;           // assets/services/ad_units.txt
    // The advertising service of the platform: none, or the simulated network (then
    // also reachable as `simulated`, for scripts).
    std::unique_ptr<rt::ad_service> ads = std::make_unique<rt::no_ads>();
    rt::simulated_ads* simulated = nullptr;
    // Off, the spawner holds still and nothing else changes: tools place the slope by hand.
    bool spawner_on = true;
    // Coins gone from the wallet in memory that no save may write yet: the stake of a
    // paid spin until its prize is granted, so that the file never holds the cost of a
    // spin without its prize.
    std::int64_t unsaved_spend = 0;
    spray_pool sprays;    // skiers' sprays, lent while each skier lives
    slope_roster roster;  // who is on the slope this frame, for touches and look-aheads
};

class GameObject : public rt::Instance {
    RT_OBJECT(GameObject, rt::Instance)
  public:
    Globals& global() const { return ctx().global; }
    const game_assets& assets() const { return ctx().assets; }
    game_context& ctx() const { return w().context_as<game_context>(); }
};

}  // namespace snow
