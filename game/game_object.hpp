// The base of every object type of the game. Handlers reach the game's context, its
// globals and its resolved assets through it; this header only declares them, so a file
// includes game/game_context.hpp, game/globals.hpp or game/assets.hpp for what it uses.
#pragma once

#include "runtime/core/world.hpp"

namespace snow {

struct game_context;
struct Globals;
struct game_assets;

class GameObject : public rt::Instance {
    RT_OBJECT(GameObject, rt::Instance)
  public:
    Globals& global() const { return *global_; }
    const game_assets& assets() const { return *assets_; }
    game_context& ctx() const { return *context_; }

    // Keeps the context's parts that handlers ask for hundreds of times a frame.
    void on_join_world() final;

  private:
    game_context* context_ = nullptr;
    Globals* global_ = nullptr;
    const game_assets* assets_ = nullptr;
};

}  // namespace snow
