// sim_shot: runs a sim script on the real game, as the sim does, and saves the last frame
// as the GL renderer draws it: pictures of exact moments (a run beyond 300 m, each pose)
// for looking at the art, without a player's hands. Not a test tool: the sim stays
// headless; this program is the one that opens a GL context (an offscreen one).
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/png_file.hpp"
#include "app/sim/runner.hpp"
#include "app/sim/script.hpp"
#include "game/game.hpp"
#include "game/look.hpp"
#include "runtime/core/number_text.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/gfx/gl/gl_renderer.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/platform/headless/recorded_device_feel.hpp"
#include "runtime/services/platform_ads.hpp"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SNOW_SHOT_LSAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define SNOW_SHOT_LSAN 1
#endif
#ifdef SNOW_SHOT_LSAN
#include <sanitizer/lsan_interface.h>

#endif

namespace {

// The GL driver keeps allocations past SDL_Quit from a library unloaded by then; under the
// leak checker they are left out for the GL session, as the GL tests do.
struct driver_allocations_ignored {
#ifdef SNOW_SHOT_LSAN
    driver_allocations_ignored() {
        __lsan_disable();
    }
    ~driver_allocations_ignored() {
        __lsan_enable();
    }
#else
    driver_allocations_ignored() {}  // user-provided: a holder is not "unused"
    ~driver_allocations_ignored() {}
#endif
};

const char* usage =
    "usage: sim_shot --assets DIR --build-assets DIR --screenshot PNG [--seed N]\n"
    "                [--display WxH] [--scale F] SCRIPT\n";

int bad(const std::string& why) {
    std::cerr << "sim_shot: " << why << "\n" << usage;
    return 2;
}

void* load_gl(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace

int main(int argc, char** argv) {
    snow::game_config config;
    config.sound_loading = rt::sound_loading::lengths;
    std::string gfx_dir, shot, script_path, why;
    double scale = 1;
    bool seed_given = false, display_given = false;  // on the command line: they win
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--assets" && i + 1 < argc) {
            config.assets_dir = argv[++i];
        } else if (a == "--build-assets" && i + 1 < argc) {
            config.sounds_dir = std::string(argv[++i]) + "/sounds";
            gfx_dir = std::string(argv[i]) + "/gfx";
        } else if (a == "--screenshot" && i + 1 < argc) {
            shot = argv[++i];
        } else if (a == "--seed") {
            if (!rt::parse_whole(a, v, UINT64_MAX, config.seed, why)) return bad(why);
            seed_given = true;
            ++i;
        } else if (a == "--display") {
            if (!rt::parse_size(a, v, 1, 10000, config.display_w, config.display_h, why))
                return bad(why);
            display_given = true;
            ++i;
        } else if (a == "--scale") {
            if (!rt::parse_real(a, v, {0.25, 4, false}, scale, why)) return bad(why);
            ++i;
        } else if (a[0] != '-' && script_path.empty()) {
            script_path = a;
        } else {
            return bad("unknown option " + a);
        }
    }
    if (gfx_dir.empty() || shot.empty() || script_path.empty()) return bad("missing arguments");

    std::string text, error;
    std::vector<sim::command> script;
    sim::script_settings settings;
    if (!rt::read_text_file(script_path, text, error)) return bad(error);
    if (!sim::parse_script(text, script, settings, error)) return bad(script_path + ": " + error);
    if (!rt::gfx::art_is_ready(gfx_dir, error)) return bad("no art: " + error);
    // The script's own settings, as the sim takes them.
    if (settings.seed && !seed_given) config.seed = *settings.seed;
    if (settings.display_w && !display_given) {
        config.display_w = *settings.display_w;
        config.display_h = *settings.display_h;
    }
    if (settings.now) rt::game_clock::parse(*settings.now, config.now);
    if (settings.platform) rt::os_from_name(*settings.platform, config.os);
    if (settings.fps_real) config.fps_real = *settings.fps_real;

    const driver_allocations_ignored ignore_driver;
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return bad(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The picture: 800 logical pixels high, as wide as the display's shape, times scale.
    const int out_h = static_cast<int>(800 * scale + 0.5);
    const int out_w = static_cast<int>(800.0 * config.display_w / config.display_h * scale + 0.5);
    SDL_Window* window =
        SDL_CreateWindow("sim_shot", 0, 0, out_w, out_h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return bad(SDL_GetError());
    SDL_GL_MakeCurrent(window, context);

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("sim_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    config.data_dir = data.string();
    int status = 0;
    config.ads = rt::ads_for_platform(config.os);
    rt::platform::recorded_device_feel device;  // as the script's `device` lines set it
    config.device = &device;
    try {
        snow::game game(config);
        rt::world& w = game.world();
        rt::gfx::gl_renderer renderer(load_gl, w.sprites(), gfx_dir, &w.log);
        if (!renderer.ok()) throw std::runtime_error("the GL renderer could not start");
        renderer.set_clear_color({0, 0, 0}, snow::slope_snow);
        sim::runner run(game, renderer.canvas(), {});
        run.report = [&](const std::string& line) {
            std::cerr << script_path << ": " << line << "\n";
        };
        if (!run.validate(script, error)) throw std::runtime_error(error);
        game.start();
        status = run.run(script);
        renderer.present(out_w, out_h);
        std::vector<std::uint8_t> rgba;
        int w_px = 0, h_px = 0;
        std::string failure = shot + ": the picture could not be read back";
        if (!renderer.read_pixels(rgba, w_px, h_px) ||
            !snow::desktop::write_png(shot, rgba, w_px, h_px, failure))
            throw std::runtime_error("cannot write " + failure);
    } catch (const std::exception& e) {
        std::cerr << "sim_shot: " << e.what() << "\n";
        status = 2;
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
