// sim: runs the real game headless, deterministically, from a script of inputs, and
// prints the state as JSON. Usage in docs/SIM.md; `sim --help` prints a summary.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/sim/runner.hpp"
#include "app/sim/script.hpp"
#include "game/game.hpp"
#include "game/save/save_dump.hpp"
#include "game/services/services_dump.hpp"
#include "game/settings/settings_dump.hpp"
#include "runtime/audio/voice_manager.hpp"
#include "runtime/core/excerpt.hpp"
#include "runtime/core/number_text.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/platform/headless/recorded_device_feel.hpp"
#include "runtime/services/platform_ads.hpp"
#include "runtime/store/atomic_file.hpp"
#include "runtime/store/scratch_folder.hpp"

namespace {

// Goes to standard output for --help and to the error stream after a bad option.
const char* usage =
    "usage: sim [--seed N] [--display WxH] [--now YYYY-MM-DDTHH:MM:SS] [--data DIR]\n"
    "           [--platform other|android|ios] [--fps-real N] [--frames N] [--dump PATH]\n"
    "           [SCRIPT]\n";

// Nothing is heard here: sounds are only measured, so that a run starts at once.
snow::game_config sim_config() {
    snow::game_config c;
    c.sound_loading = rt::sound_loading::lengths;
    return c;
}

// Filled in two passes: parse_options stores the command line's values and raises the matching
// flags, then apply_settings adds from the script what those flags leave open. The game is built
// from config after both.
struct options {
    snow::game_config config = sim_config();
    // Frames to run after the script has ended; 0 runs none.
    long frames = 0;
    // Where the final state goes: a path, - for standard output, or empty for no final dump.
    std::string dump;
    std::string script;
    bool fresh_data = true;
    std::string gfx_dir;  // the generated atlas; empty: draw without art
    // Options given on the command line win over the settings a script fixes.
    bool seed_given = false, now_given = false, display_given = false, platform_given = false,
         fps_real_given = false;
};

// Must run after parse_options, which raises the flags read here, and before the game is built.
// With --seed 7 and a script that fixes seed 3, the flag is up and 7 stays.
void apply_settings(const sim::script_settings& s, options& o) {
    if (s.seed && !o.seed_given) o.config.seed = *s.seed;
    if (s.now && !o.now_given) rt::game_clock::parse(*s.now, o.config.now);
    // The width stands for the pair: the height is read without a test of its own, so settings
    // must hold both or neither.
    if (s.display_w && !o.display_given) {
        o.config.display_w = *s.display_w;
        o.config.display_h = *s.display_h;
    }
    if (s.platform && !o.platform_given) rt::os_from_name(*s.platform, o.config.os);
    if (s.fps_real && !o.fps_real_given) o.config.fps_real = *s.fps_real;
}

// Status 2 means that the run could not be carried out, which leaves 1 for a script whose
// expectations missed.
int bad_option(const std::string& why) {
    std::cerr << "sim: " << why << "\n" << usage;
    return 2;
}

// Returns -1 when the options are good, else the exit status.
int parse_options(int argc, char** argv, options& o) {
    // A fixed starting moment, not the machine's clock, so that two runs without --now begin at
    // the same time.
    o.config.now = {2026, 1, 1, 12, 0, 0, 4};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v, why;
        // Takes the next word and moves i past it, so the loop does not read a value as an option.
        // At the last word it returns false and leaves out as it was.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        // The option's value, or "" when it is the last word (which no parser takes).
        auto next = [&]() -> std::string {
            value(v);
            return v;
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            // Status 0 also ends the program, since main goes on only after a negative result.
            return 0;
        } else if (a == "--seed") {
            if (!rt::parse_whole(a, next(), UINT64_MAX, o.config.seed, why)) return bad_option(why);
            o.seed_given = true;
        } else if (a == "--display") {
            if (!rt::parse_size(a, next(), 1, sim::max_display_side, o.config.display_w,
                                o.config.display_h, why))
                return bad_option(why);
            o.display_given = true;
        } else if (a == "--now") {
            if (!value(v) || !rt::game_clock::parse(v, o.config.now))
                return bad_option("--now needs YYYY-MM-DDTHH:MM:SS");
            o.now_given = true;
        } else if (a == "--data") {
            if (!value(o.config.data_dir)) return bad_option("--data needs a folder");
            // A folder named by the user replaces the temporary one and is not removed at the end.
            o.fresh_data = false;
        } else if (a == "--platform") {
            if (!value(v) || !rt::os_from_name(v, o.config.os))
                return bad_option("--platform needs other, android or ios");
            o.platform_given = true;
        } else if (a == "--fps-real") {
            if (!rt::parse_whole(a, next(), sim::min_fps_real, sim::max_fps_real, n, why))
                return bad_option(why);
            o.config.fps_real = static_cast<int>(n);
            o.fps_real_given = true;
        } else if (a == "--frames") {
            if (!rt::parse_whole(a, next(), 0, sim::max_frames, n, why)) return bad_option(why);
            o.frames = static_cast<long>(n);
        } else if (a == "--dump") {
            if (!value(o.dump)) return bad_option("--dump needs a path or -");
        } else if (a == "--assets") {
            if (!value(o.config.assets_dir)) return bad_option("--assets needs a folder");
        } else if (a == "--build-assets") {
            // One folder gives two paths. Setting gfx_dir also turns on the art check in main and
            // makes the canvas load the atlas.
            if (!value(v)) return bad_option("--build-assets needs a folder");
            o.config.sounds_dir = v + "/sounds";
            o.gfx_dir = v + "/gfx";
        } else if (!a.empty() && a[0] == '-') {
            return bad_option("unknown option " + rt::quote_excerpt(a));
        } else if (o.script.empty()) {
            o.script = a;
        } else {
            return bad_option("only one script");
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    rt::ignore_file_size_signal();
    options o;
    if (int status = parse_options(argc, argv, o); status >= 0) return status;
    // The dump's place is checked before the run: a long run must not end in "cannot write".
    if (rt::file_error e;
        !o.dump.empty() && o.dump != "-" && !rt::can_write_file(o.dump, nullptr, &e)) {
        std::cerr << "sim: cannot write " << rt::quote_excerpt(o.dump, 200) << ": " << e.reason()
                  << "\n";
        return 2;
    }

    std::vector<sim::command> script;
    if (!o.script.empty()) {
        std::string text, error;
        if (!rt::read_text_file(o.script, text, error)) return bad_option(error);
        sim::script_settings settings;
        if (!sim::parse_script(text, script, settings, error)) {
            std::cerr << o.script << ": " << error << "\n";
            return 2;
        }
        apply_settings(settings, o);
    }

    // Asked to draw with the game's art, the sim refuses to run without it: a test would
    // otherwise pass on boxes.
    if (!o.gfx_dir.empty()) {
        std::string why;
        if (!rt::gfx::art_is_ready(o.gfx_dir, why)) {
            std::cerr << "sim: no art: " << why << " (scripts/build draws the atlas)\n";
            return 2;
        }
    }

    rt::scratch_folder data("sim-data");  // a fresh data folder, removed when the run ends
    if (o.fresh_data) {
        if (data.path().empty()) return bad_option("cannot make a data folder");
        o.config.data_dir = data.path();
    }

    // What the player would be told about the saved files goes to the console too.
    o.config.on_notice = [](const std::string& text) { std::cerr << "sim: " << text << "\n"; };
    o.config.ads = rt::ads_for_platform(o.config.os);
    // The device as scripts set it (`device ...`), its pulses kept for `device.` targets.
    rt::platform::recorded_device_feel device;
    o.config.device = &device;
    try {
        snow::game game(o.config);
        // The same batches the GL renderer would get, counted instead of drawn.
        rt::world& w = game.world();
        rt::gfx::null_renderer canvas =
            o.gfx_dir.empty() ? rt::gfx::null_renderer(w.sprites(), rt::gfx::atlas{}, &w.log)
                              : rt::gfx::null_renderer(w.sprites(), o.gfx_dir, &w.log);
        game.voices().set_recording(true);
        sim::dump_extras extras;
        extras.sounds = [&game] { return sim::sounds_json(game.voices()); };
        extras.files = [dir = o.config.data_dir] { return snow::save_files_json(dir); };
        extras.draw = [&canvas] { return sim::draw_json(canvas.last_frame_stats()); };
        extras.services = [&w] { return snow::services_json(w); };
        extras.settings = [&game] { return snow::settings_json(game.context()); };
        sim::runner run(game, canvas, extras);
        run.fps_real_fixed = o.fps_real_given;
        run.report = [&](const std::string& line) {
            std::cerr << (o.script.empty() ? "sim" : o.script) << ": " << line << "\n";
        };
        std::string error;
        if (!run.validate(script, error)) {
            std::cerr << o.script << ": " << error << "\n";
            return 2;
        }
        game.start();
        const int status = run.run(script);
        if (status == 2) return 2;
        run.run_frames(o.frames);
        if (std::string why; !o.dump.empty() && !run.write_dump(o.dump, why)) {
            std::cerr << "sim: cannot write " << rt::quote_excerpt(o.dump, 200) << ": " << why
                      << "\n";
            return 2;
        }
        return status;
    } catch (const std::exception& e) {
        std::cerr << "sim: " << e.what() << "\n";
        return 2;
    }
}
