#include "game/game.hpp"

#include <stdexcept>

#include "game/asset_names.hpp"
#include "game/audio/sounds.hpp"
#include "game/audio/volume_settings.hpp"
#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/object_types.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/save/kelsave.hpp"
#include "game/save/save_notices.hpp"
#include "game/services/ad_units.hpp"
#include "game/services/platform_services.hpp"
#include "game/slope/skier_spray.hpp"
#include "game/slope/slope_roster.hpp"
#include "runtime/audio/sound_file.hpp"
#include "runtime/services/simulated_ads.hpp"
#include "runtime/store/asset_manifest.hpp"

namespace snow {

struct game::owned_parts {
    owned_parts(const std::string& data_dir, rt::debug_log& log)
        : volumes(data_dir, &notices), save(data_dir, log), roster(objPlayer::type()) {
        save.notices = &notices;
    }
    context_parts lent() {
        return {notices, sounds, volumes, save, services, units, sprays, roster};
    }
    save_notices notices;
    game_sounds sounds;
    volume_settings volumes;
    kelsave_state save;
    platform_services services;
    ad_units units;
    spray_pool sprays;
    slope_roster roster;
};

namespace {
void load_or_throw(bool ok, const std::string& error) {
    if (!ok) throw std::runtime_error(error);
}
}  // namespace

game::game(const game_config& config) {
    std::string error;
    const std::string sprites_file = config.assets_dir + "/sprites/sprites.txt";
    const std::string fonts_file = config.assets_dir + "/fonts/fonts.txt";
    const std::string sounds_file = config.assets_dir + "/sounds/sounds.txt";
    load_or_throw(sprites_.load_file(sprites_file, error), error);
    load_or_throw(fonts_.load_file(fonts_file, error), error);
    load_or_throw(rooms_.load_file(config.assets_dir + "/rooms/rooms.txt", error), error);

    world_ = std::make_unique<rt::world>(sprites_, rooms_);
    rt::world& w = *world_;
    parts_ = std::make_unique<owned_parts>(config.data_dir, w.log);
    context_ = std::make_unique<game_context>(parts_->lent());
    load_or_throw(
        context_->assets.resolve({sprites_, sprites_file, fonts_, fonts_file, rooms_}, error),
        error);

    // A sound file that is missing or damaged plays as silence, an atlas page that is not
    // the build's draws as boxes, and the console says which (a backend may set a sink of
    // its own later).
    if (config.on_notice)
        w.log.set_sink([console = config.on_notice](const std::string& line) {
            if (rt::tells_a_lost_sound(line) || rt::tells_a_refused_asset(line)) console(line);
        });
    // Every sound is read once, here. Without the generated files the names still
    // resolve and play as silence, so the game runs the same either way.
    const auto names = rt::sound_table::read_list(sounds_file, w.log);
    if (config.sounds_dir.empty()) {
        for (const std::string& n : names) sounds_.add(n, rt::sound_data{});
    } else {
        sounds_.load(config.sounds_dir, names, w.log, config.sound_loading);
    }
    if (!context_->sounds.resolve(sounds_, error))
        throw std::runtime_error(sounds_file + ": " + error);
    load_or_throw(context_->units.load_file(config.assets_dir + "/services/ad_units.txt", error),
                  error);
    start_services(config);
    voices_ =
        std::make_unique<rt::voice_manager>(sounds_, rt::voice_manager::default_budget, &w.log);
    w.audio = voices_.get();

    names_ = std::make_unique<asset_names>(sprites_, sounds_, rooms_);
    w.asset_names = names_.get();
    w.set_context(*context_);
    w.data_dir = config.data_dir;
    w.random.set_seed(config.seed);
    w.cosmetic_random.set_seed(config.seed ^ 0x9e3779b97f4a7c15ull);
    w.clock.set_local(config.now);
    w.os = config.os;
    w.display_w = config.display_w;
    w.display_h = config.display_h;
    w.fps_real = config.fps_real;
    w.globals = [g = &context_->global](rt::field_visitor& v) { g->list_fields(v); };
    w.message_font = context_->assets.fontSnowboard;
    context_->notices.set_sink([&w, console = config.on_notice](const std::string& text) {
        w.show_message_async(text);
        if (console) console(text);
    });
    load_or_throw(
        context_->services.ids.load_file(config.assets_dir + "/services/game_service.txt", error),
        error);
    context_->services.start(w);
    context_->rider_type = &objPlayer::type();
    register_object_types(w);
    // A room file naming an object or field that does not exist stops here, not later.
    load_or_throw(w.check_rooms(error), error);
}

game::~game() = default;

bool game::decode_next_sound() {
    return sounds_.decode_next(world_->log);
}

// The ad network is the one the entry point chose for the platform, or none. Replies join
// the world's queue for the next frame; the banner's space lies over the interface.
void game::start_services(const game_config& config) {
    rt::world& w = *world_;
    game_context& c = *context_;
    if (config.ads) {
        c.ads = config.ads;
        c.simulated = dynamic_cast<rt::simulated_ads*>(c.ads.get());
    }
    if (config.device) c.device = config.device;
    c.ads->set_sink([&w](rt::async_event e) { w.post_async(std::move(e)); });
    w.on_draw_overlay = [&w, ads = c.ads.get()](rt::gfx::canvas& canvas) {
        ads->draw_overlay(canvas, w.gui_w, w.gui_h);
    };
}

Globals& game::globals() {
    return context_->global;
}

game_context& game::context() {
    return *context_;
}

void game::start() {
    rt::world& w = *world_;
    // The controller lives for the whole game; its room-start handler runs in every room.
    w.create<objControl>(0, 0);
    w.start(rt::room_id{0});  // the first room of the file
}

void game::frame(rt::gfx::canvas& c, int target_w, int target_h) {
    context_->services.advance_frame();  // replies due now reach this frame
    voices_->begin_frame(world_->frame());
    context_->ads->advance_frame();  // replies due now reach this frame
    world_->run_frame(c, target_w, target_h);
    voices_->advance_frame();
}

}  // namespace snow
