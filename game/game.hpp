// The game as a whole: loads the sprite and room tables, owns the world and the
// globals, registers every object type, and runs frames. Every entry point (desktop,
// web, the headless sim) drives the game through this class.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/audio/sound_table.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "runtime/core/clock.hpp"
#include "runtime/core/world.hpp"
#include "runtime/gfx/canvas.hpp"
#include "runtime/gfx/font_table.hpp"
#include "runtime/platform/device_feel.hpp"
#include "runtime/services/ad_service.hpp"

namespace snow {

struct Globals;
struct game_context;
class asset_names;

struct game_config {
    std::string assets_dir = "assets";  // sprites.txt, rooms.txt, ...
    std::string data_dir = ".";         // the player's saved files
    std::string sounds_dir;             // the generated NAME.ogg and NAME.wav files; empty: silence
    // Decoded where sound is heard; only each sound's length where nothing plays.
    rt::sound_loading sound_loading = rt::sound_loading::samples;
    std::uint64_t seed = 1;
    int display_w = 1080, display_h = 1920;
    rt::date_time now;  // local time at frame 0
    rt::os_type os = rt::os_type::other;
    int fps_real = 60;  // until the platform measures it
    // Besides the on-screen message, each notice about the saved files (a folder that
    // cannot be written, a file that cannot be read) goes here once: the console.
    std::function<void(const std::string&)> on_notice;
    // The platform's advertising network, chosen by the entry point
    // (rt::ads_for_platform); none when empty.
    std::shared_ptr<rt::ad_service> ads;
    // The device's motion preference and vibration (the backend's, kept alive by it for
    // as long as the game runs); none when null.
    rt::platform::device_feel* device = nullptr;
};

class game {
  public:
    // Throws std::runtime_error when the asset tables cannot be read or name something
    // that does not exist: nothing can run. The message names the file and line.
    explicit game(const game_config& config);
    ~game();

    rt::world& world() { return *world_; }
    rt::voice_manager& voices() { return *voices_; }
    Globals& globals();
    // Everything the game keeps beside the world (game/game_context.hpp).
    game_context& context();
    // Creates the controller and enters the first room. Call once before frames.
    void start();
    void frame(rt::gfx::canvas& c, int target_w, int target_h);
    // With sounds loaded `later`: decodes one more (the shortest left). False when all are.
    // Between pictures, once the first is shown.
    bool decode_next_sound();

  private:
    void start_services(const game_config& config);

    rt::sprite_table sprites_;
    rt::gfx::font_table fonts_;
    rt::room_table rooms_;
    rt::sound_table sounds_;
    std::unique_ptr<asset_names> names_;
    std::unique_ptr<rt::voice_manager> voices_;
    // What the context lends to every object; made before it and gone after it.
    struct owned_parts;
    std::unique_ptr<owned_parts> parts_;
    // The world goes first on destruction: its instances' clean-up may still use the
    // context and the voices.
    std::unique_ptr<game_context> context_;
    std::unique_ptr<rt::world> world_;
};

}  // namespace snow
