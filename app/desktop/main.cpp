// snowrider: the game in a desktop window. `snowrider --help` lists the options.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/data_folder.hpp"
#include "app/desktop/desktop_app.hpp"
#include "app/desktop/start_options.hpp"
#include "app/sim/script.hpp"  // the ranges of settings, shared so that a recording replays
#include "runtime/core/excerpt.hpp"
#include "runtime/core/number_text.hpp"
#include "runtime/platform/sdl/sdl_platform.hpp"
#include "runtime/store/atomic_file.hpp"
#include "runtime/store/folder_lock.hpp"

#ifndef SNOW_VERSION
// Stands in when the build does not define a version, so that --version still compiles and prints
// something.
#define SNOW_VERSION "0"
#endif

namespace {

const char* usage =
    "usage: snowrider [options]\n"
    "  --display WxH        play as on a phone display of W x H pixels (default: the monitor)\n"
    "  --scale F            window size as a multiple of the picture (default: fit the monitor)\n"
    "  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles it)\n"
    "  --data DIR           where saved files live (default: the per-user folder)\n"
    "  --seed N             the random seed (default: from the clock)\n"
    "  --now YYYY-MM-DDTHH:MM:SS  the local time at the first frame (default: now)\n"
    "  --room NAME          enter this room at once\n"
    "  --set TARGET=VALUE   then set a field, as a sim script's set (objControl.world_y=30000)\n"
    "  --platform other|android|ios  play as on that platform (a phone gets a simulated ad\n"
    "                       network and shows where its banner sits)\n"
    "  --frames N           quit after N frames\n"
    "  --screenshot PATH    with --frames: write the last frame as a PNG\n"
    "  --record PATH        write the session's inputs as a script for scripts/sim\n"
    "  --mute               no sound device\n"
    "  --help, --version\n"
    "Controls: the mouse (or a finger) taps and holds; Space does the same. After a run,\n"
    "Enter restarts and Escape goes to the menu.\n";

// What the command line gave. The _given flags are kept apart from the values because any value
// may be a real choice: a seed of 0 typed by the player must not be replaced by one from the
// clock. complete() reads the flags and fills in only what was left out.
struct parsed {
    snow::desktop::desktop_options app;
    rt::platform::window_desc window;
    bool seed_given = false, now_given = false, display_given = false, data_given = false;
    std::string assets_dir = SNOW_ASSETS_DIR, build_assets_dir = SNOW_BUILD_ASSETS_DIR;
};

// The reason comes before the usage text, both on stderr. The 2 travels through parse_options to
// main as the exit status.
int bad_option(const std::string& why) {
    std::cerr << "snowrider: " << why << "\n" << usage;
    return 2;
}

// Returns -1 when the options are good, else the exit status.
int parse_options(int argc, char** argv, parsed& p) {
    // The index also moves inside the loop: an option that takes a value steps i onto that word,
    // and the loop's own ++i then steps past it. For "--seed 5 --mute", i goes from --seed to 5
    // inside value(), then to --mute.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v, why;
        long long n = 0;
        // Captures i and v by reference, so a successful call uses up a word. Call it once per
        // option; at the end of the line it returns false and leaves i alone.
        auto value = [&]() {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        // The option's value, or "" when it is the last word (which no parser takes).
        auto next = [&]() -> std::string {
            if (!value()) v.clear();
            return v;
        };
        snow::game_config& c = p.app.config;
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        } else if (a == "--version") {
            std::cout << "snowrider " << SNOW_VERSION << "\n";
            return 0;
        } else if (a == "--display") {
            if (!rt::parse_size(a, next(), 1, sim::max_display_side, c.display_w, c.display_h, why))
                return bad_option(why);
            p.display_given = true;
        } else if (a == "--scale") {
            if (!rt::parse_real(a, next(), {0, 8, true}, p.window.scale, why))
                return bad_option(why);
        } else if (a == "--fullscreen") {
            p.window.fullscreen = true;
        } else if (a == "--data") {
            // An empty word is refused as well as a missing one, as a quoted but unset shell
            // variable would give.
            if (!value() || v.empty()) return bad_option("--data needs a folder");
            c.data_dir = v;
            p.data_given = true;
        } else if (a == "--seed") {
            if (!rt::parse_whole(a, next(), UINT64_MAX, c.seed, why)) return bad_option(why);
            p.seed_given = true;
        } else if (a == "--now") {
            // The order of the two tests matters: v holds the text only after value() has run.
            if (!value() || !rt::game_clock::parse(v, c.now))
                return bad_option("--now needs YYYY-MM-DDTHH:MM:SS");
            p.now_given = true;
        } else if (a == "--room") {
            if (!value()) return bad_option("--room needs a room name");
            p.app.first_room = v;
        } else if (a == "--set") {
            if (!value()) return bad_option("--set needs TARGET=VALUE");
            // Settings add up and keep their order, since desktop_app::init applies them one after
            // another. For options that hold a single value, the last one given wins.
            p.app.settings.push_back(v);
        } else if (a == "--platform") {
            if (!value() || !rt::os_from_name(v, c.os))
                return bad_option("--platform needs other, android or ios");
        } else if (a == "--frames") {
            // The range starts at 1 because a count of 0 already means running until the window is
            // closed.
            if (!rt::parse_whole(a, next(), 1, sim::max_frames, n, why)) return bad_option(why);
            p.app.frames = static_cast<long>(n);
        } else if (a == "--screenshot") {
            if (!value()) return bad_option("--screenshot needs a path");
            p.app.screenshot = v;
        } else if (a == "--record") {
            if (!value()) return bad_option("--record needs a path");
            p.app.record = v;
        } else if (a == "--mute") {
            p.app.sound = false;
        } else if (a == "--assets") {
            if (!value()) return bad_option("--assets needs a folder");
            p.assets_dir = v;
        } else if (a == "--build-assets") {
            if (!value()) return bad_option("--build-assets needs a folder");
            p.build_assets_dir = v;
        } else {
            return bad_option("unknown option " + rt::quote_excerpt(a));
        }
    }
    // Checked after the loop so that the two options may come in either order. The screenshot is
    // taken when the frame count is reached, so without a count there would be no moment to write
    // it.
    if (!p.app.screenshot.empty() && p.app.frames == 0)
        return bad_option("--screenshot needs --frames N");
    // 0 cannot mean "carry on" here, because --help and --version return it as their exit status.
    return -1;
}

// What the options ask for that can be wrong only on this machine or in this game: the
// outputs' places, the room and the settings. Checked before anything starts (no window,
// no lock, no save): -1 when all is well, else the exit status.
int check_before_start(const parsed& p) {
    for (const std::string* out : {&p.app.screenshot, &p.app.record}) {
        rt::file_error e;
        if (!out->empty() && !rt::can_write_file(*out, nullptr, &e)) {
            std::cerr << "snowrider: cannot write " << rt::quote_excerpt(e.path, 200) << ": "
                      << e.reason() << "\n";
            return 2;
        }
    }
    snow::game_config c = p.app.config;
    c.assets_dir = p.assets_dir;
    std::string why;
    if (!snow::desktop::try_start_options(c, p.app.first_room, p.app.settings, why)) {
        std::cerr << "snowrider: " << why << "\n";
        return 2;
    }
    return -1;
}

// The per-user folder (see data_folder.hpp).
bool default_data_folder(std::string& dir) {
    dir = rt::platform::sdl_platform::user_data_folder(snow::desktop::game_folder_name);
    // Without a folder the start ends here: complete() passes the false on and main exits with 1.
    if (dir.empty()) {
        std::cerr << "snowrider: no per-user folder for saved files; use --data DIR\n";
        return false;
    }
    return true;
}

// What an earlier build saved one level deeper joins the per-user folder.
void adopt_earlier_saves(const std::string& dir) {
    std::vector<std::string> kept;
    std::string error;
    // A failure is only reported and the game still starts. The names in kept are listed either
    // way, as some may have been gathered before the move that failed.
    if (!snow::desktop::adopt_earlier_saves(dir, kept, error))
        std::cerr << "snowrider: " << error << "\n";
    // The folder and the name are joined with nothing between them, so dir has to end in a
    // separator for the message to read as a path.
    for (const std::string& name : kept)
        std::cerr << "snowrider: playing with " << dir << name << "; an earlier one stays in "
                  << dir << snow::desktop::game_folder_name << "/\n";
}

// Fills in what the options left to the machine: the monitor, the clock, the data folder.
bool complete(parsed& p, rt::platform::sdl_platform& platform) {
    snow::game_config& c = p.app.config;
    c.assets_dir = p.assets_dir;
    c.sounds_dir = p.build_assets_dir + "/sounds";
    p.app.atlas_dir = p.build_assets_dir + "/gfx";
    p.app.atlas_2x_dir = p.build_assets_dir + "/gfx-2x";
    if (!p.display_given) {
        int w = 0, h = 0;
        if (platform.monitor_size(w, h)) {
            c.display_w = w;
            c.display_h = h;
        }
    }
    if (!p.now_given) c.now = platform.start_time();
    if (!p.seed_given) c.seed = platform.start_entropy();
    if (!p.data_given && !default_data_folder(c.data_dir)) return false;
    // Screenshots must not depend on the machine's speed: one step per picture.
    p.window.lockstep = p.app.frames > 0;
    if (!p.app.screenshot.empty()) p.app.sound = false;
    // What will never play is not decoded: the headers give the lengths the game goes by.
    // What will play is decoded between the first pictures, not before them.
    c.sound_loading = p.app.sound ? rt::sound_loading::later : rt::sound_loading::lengths;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rt::ignore_file_size_signal();
    parsed p;
    if (int status = parse_options(argc, argv, p); status >= 0) return status;
    if (int status = check_before_start(p); status >= 0) return status;

    rt::debug_log platform_log;
    rt::platform::sdl_platform platform(platform_log);
    if (!platform.ok()) {
        std::cerr << "snowrider: " << platform.error() << "\n";
        return 1;
    }
    if (!complete(p, platform)) return 1;
    // One game per data folder: a second would save over the first's progress.
    rt::folder_lock lock;
    std::string lock_error;
    switch (lock.acquire(p.app.config.data_dir, lock_error)) {
        case rt::folder_lock::result::busy:
            std::cerr << "snowrider: the game is already running on the saved data in "
                      << p.app.config.data_dir << "; close it first, or use --data DIR\n";
            return 1;
        case rt::folder_lock::result::failed:
            // Nothing can be saved there either, and the game tells the player so at
            // launch, naming the reason: a second line here would say it twice.
            break;
        case rt::folder_lock::result::locked:
            // Only the game that holds the folder moves files into it.
            if (!p.data_given) adopt_earlier_saves(p.app.config.data_dir);
            break;
    }
    p.app.config.on_notice = [](const std::string& text) {
        std::cerr << "snowrider: " << text << "\n";
    };

    snow::desktop::desktop_app app(p.app);
    p.window.title = "Snow Rider";
    p.window.logical_w = app.logical_w();
    p.window.logical_h = app.logical_h();
    // The atlas is read while the window opens: a window of the size it opens with (on
    // a HiDPI screen the drawable can need the other atlas, read again then).
    const rt::platform::int_size opens = platform.window_size(p.window);
    app.preload_atlas(opens.w, opens.h);
    const int status = platform.run(app, p.window);
    if (!app.error().empty()) {
        std::cerr << "snowrider: " << app.error() << "\n";
        return app.error_status();
    }
    // What the backend noted (the GL context, controllers, fallbacks) helps with a failure;
    // a good run keeps the terminal for real problems.
    if (status != 0)
        for (const std::string& line : platform_log.lines())
            std::cerr << "snowrider: " << line << "\n";
    return status;
}
