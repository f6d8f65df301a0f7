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

game::game(const game_config& config) : context_(std::make_unique<game_context>()) {
    std::string error;
    load_or_throw(sprites_.load_file(config.assets_dir + "/sprites/sprites.txt", error), error);
    load_or_throw(rooms_.load_file(config.assets_dir + "/rooms/rooms.txt", error), error);
    load_or_throw(context_->assets.resolve(sprites_, error), error);

    world_ = std::make_unique<rt::world>(sprites_, rooms_);
    rt::world& w = *world_;
    w.game_context = context_.get();
    w.data_dir = config.data_dir;
    w.random.set_seed(config.seed);
    w.clock.set_local(config.now);
    w.os = config.os;
    w.display_w = config.display_w;
    w.display_h = config.display_h;
    w.globals = [g = &context_->global](rt::field_visitor& v) { g->list_fields(v); };
    register_object_types(w);
}

game::~game() = default;

Globals& game::globals() { return context_->global; }

void game::start() {
    rt::world& w = *world_;
    // The controller lives for the whole game; its room-start handler runs in every room.
    w.create<objControl>(0, 0);
    w.start(rooms_.get(0).name);
}

void game::frame(rt::gfx::canvas& c, int target_w, int target_h) {
    world_->run_frame(c, target_w, target_h);
}

}  // namespace snow
