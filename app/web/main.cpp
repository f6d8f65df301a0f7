// The game's program in a web page. The page (web/index.html) passes the address's
// query as arguments: ?test=1 exposes window.snowrider for tests; seed, now and room fix
// what the browser would otherwise choose.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/web/web_app.hpp"
#include "runtime/core/words.hpp"
#include "runtime/platform/web/web_platform.hpp"
#include "runtime/platform/web/web_storage.hpp"

namespace {

// Where the page's files land (the build packs them there).
constexpr const char* assets_dir = "/assets";
constexpr const char* build_assets_dir = "/build-assets";
constexpr const char* data_dir = "/data";

struct parsed {
    snow::web::web_options app;
    bool seed_given = false, now_given = false;
};

// The page's arguments come from its address, which anyone can edit: a bad value is
// ignored with a line on the console, never a reason not to play.
parsed parse_arguments(int argc, char** argv) {
    parsed p;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--test") {
            p.app.test = true;
        } else if (a == "--seed" && has_value) {
            unsigned long long seed = 0;
            if (rt::number_from(argv[++i], seed)) {
                p.app.config.seed = seed;
                p.seed_given = true;
            } else {
                std::fprintf(stderr, "snowrider: seed needs a whole number\n");
            }
        } else if (a == "--now" && has_value) {
            if (rt::game_clock::parse(argv[++i], p.app.config.now))
                p.now_given = true;
            else
                std::fprintf(stderr, "snowrider: now needs YYYY-MM-DDTHH:MM:SS\n");
        } else if (a == "--room" && has_value) {
            p.app.first_room = argv[++i];
        } else {
            std::fprintf(stderr, "snowrider: ignored argument %s\n", a.c_str());
        }
    }
    return p;
}

// The page shows a start-up failure in place of the game.
EM_JS(void, page_failure, (const char* text), {
    window.dispatchEvent(new CustomEvent('snowrider-failure', {detail : UTF8ToString(text)}));
});

EM_JS(void, page_started, (), { window.dispatchEvent(new CustomEvent('snowrider-started')); });

// Never freed: the page runs the game until it closes.
rt::debug_log* platform_log = nullptr;
rt::platform::web_platform* platform = nullptr;
snow::web::web_app* running = nullptr;
parsed* options = nullptr;

void start_running(void*);

void start_game(bool) {
    parsed& p = *options;
    snow::game_config& c = p.app.config;
    c.assets_dir = assets_dir;
    c.sounds_dir = std::string(build_assets_dir) + "/sounds";
    c.data_dir = data_dir;
    // Decoded once the page's audio runs, not before the first picture (web_app::present).
    c.sound_loading = rt::sound_loading::later;
    p.app.atlas_dir = std::string(build_assets_dir) + "/gfx";
    platform->display_size(c.display_w, c.display_h);
    if (!p.now_given) c.now = platform->start_time();
    if (!p.seed_given) c.seed = platform->start_entropy();
    c.device = &platform->device();  // the page's motion preference and vibration
    running = new snow::web::web_app(p.app);
    // The start in two tasks, so that neither holds the page long: the game's tables now,
    // the context, the atlas and the first room in the next.
    if (!running->prepare()) {
        std::fprintf(stderr, "snowrider: %s\n", running->error().c_str());
        page_failure(running->error().c_str());
        return;
    }
    emscripten_async_call(&start_running, nullptr, 0);
}

void start_running(void*) {
    if (!platform->start(*running)) {
        const std::string why = running->error().empty() ? platform->error() : running->error();
        std::fprintf(stderr, "snowrider: %s\n", why.c_str());
        page_failure(why.c_str());
        return;
    }
    page_started();
}

}  // namespace

extern "C" {
// The page's hooks (web/page.js): the system's back, and the card over a phone turned
// sideways.
EMSCRIPTEN_KEEPALIVE int snow_web_back() {
    return running && running->system_back() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void snow_web_covered() {
    if (running) running->covered();
}

// The test hooks behind window.snowrider (web/index.html, with ?test=1 only).
EMSCRIPTEN_KEEPALIVE const char* snow_web_dump() {
    static std::string text;
    text = running ? running->dump() : std::string("null");
    return text.c_str();
}
EMSCRIPTEN_KEEPALIVE double snow_web_atlas_texture_bytes() {
    return running ? static_cast<double>(running->atlas_texture_bytes()) : 0;
}
EMSCRIPTEN_KEEPALIVE double snow_web_frame() {
    return running ? static_cast<double>(running->frames()) : 0;
}
EMSCRIPTEN_KEEPALIVE int snow_web_test_mode() {
    return options && options->app.test ? 1 : 0;
}
}

int main(int argc, char** argv) {
    options = new parsed(parse_arguments(argc, argv));
    platform_log = new rt::debug_log();
    // The browser's console is the platform's debug log.
    platform_log->set_sink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    platform = new rt::platform::web_platform(*platform_log);
    // The saved files first: the game reads them in its first frame.
    rt::platform::web_storage::open(data_dir, &start_game);
    return 0;
}
