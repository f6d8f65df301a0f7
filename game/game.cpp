#include "game/game.hpp"

#include <stdexcept>

#include "game/control/objControl.hpp"
#include "game/game_object.hpp"
#include "game/object_types.hpp"

namespace snow {

namespace {
void load_or_throw(bool ok, const std::string& error) {
    if (!ok) throw std::runtime_error(error);
}
}  // namespace

game::game(const game_config& config) {
    std::string error;
    load_or_throw(sprites_.load_file(config.assets_dir + "/sprites/sprites.txt", error), error);
    load_or_throw(rooms_.load_file(config.assets_dir + "/rooms/rooms.txt", error), error);

    world_ = std::make_unique<rt::world>(sprites_, rooms_);
    rt::world& w = *world_;
    context_ = std::make_unique<game_context>(config.data_dir, w.log);
    load_or_throw(context_->assets.resolve(sprites_, error), error);

    // Every sound is read once, here. Without the generated files the names still
    // resolve and play as silence, so the game runs the same either way.
    const auto names = rt::sound_table::read_list(config.assets_dir + "/sounds/sounds.txt", w.log);
    if (config.sounds_dir.empty()) {
        for (const std::string& n : names) sounds_.add(n, rt::sound_data{});
    } else {
        sounds_.load(config.sounds_dir, names, w.log, config.sound_loading);
    }
    load_or_throw(context_->sounds.resolve(sounds_, error), error);
    voices_ =
        std::make_unique<rt::voice_manager>(sounds_, rt::voice_manager::default_budget, &w.log);
    w.audio = voices_.get();

    w.game_context = context_.get();
    w.data_dir = config.data_dir;
    w.random.set_seed(config.seed);
    w.cosmetic_random.set_seed(config.seed ^ 0x9e3779b97f4a7c15ull);
    w.clock.set_local(config.now);
    w.os = config.os;
    w.display_w = config.display_w;
    w.display_h = config.display_h;
    w.globals = [g = &context_->global](rt::field_visitor& v) { g->list_fields(v); };
    w.message_font = context_->assets.fontSnowboard;
    context_->notices.set_sink([&w, console = config.on_notice](const std::string& text) {
        w.show_message_async(text);
        if (console) console(text);
    });
    register_object_types(w);
}

game::~game() = default;

Globals& game::globals() {
    return context_->global;
}

void game::start() {
    rt::world& w = *world_;
    // The controller lives for the whole game; its room-start handler runs in every room.
    w.create<objControl>(0, 0);
    w.start(rooms_.get(0).name);
}

void game::frame(rt::gfx::canvas& c, int target_w, int target_h) {
    voices_->begin_frame(world_->frame());
    world_->run_frame(c, target_w, target_h);
    voices_->advance_frame();
}

}  // namespace snow
