// The busiest slope: a run beyond 300 m with every kind of slope object at its cap (30
// trees, 15 rocks, 5 lakes, 10 deer, 10 skiers with their spray, a snowman, a yeti, 20
// coins), the rider sliding hard enough to throw its most spray (a device that reaches
// 100 frames a second and more), the trail, the shadows and the snowfall. Each frame is
// the game's logic and the building of its batches into the null renderer, which counts
// what the GL renderer would issue.
//
//   slope_bench [--frames N] [--warmup W] [--scale S] [--panel] [--quiet]
//
// --scale multiplies every kind's cap (0.5, 2, 4 show how the frame grows with the
// number of objects on the slope) and holds the game's own spawner still, whose caps
// would otherwise fill a thinner slope back up.
// --panel ends the run after the warm-up and measures with the level-end panel at rest
// over the full slope (its five buttons, texts and yeti), the rider still drawn.
//
// Prints, per frame over N measured frames after W of warm-up: CPU time (median and
// worst), draw calls, target switches, vertices and heap allocations, and what was on
// the slope. --quiet prints nothing: bench/instructions counts the instructions of
// measured_frame under callgrind.
//
// Between frames (not measured) the bench keeps the caps full, as the spawner would if
// every test passed, and keeps a lane clear around the rider, so that the run never ends.
// The kinds are the game's own, made as the spawner makes them (their creation handlers
// run, and may remove what lands on another obstacle).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/control/objControl.hpp"
#include "game/game.hpp"
#include "game/game_context.hpp"
#include "game/globals.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/obj_shadows.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/objCoin.hpp"
#include "game/slope/objSkier.hpp"
#include "game/slope/slope_kinds.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particles.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct busiest_slope {
    test_support::temp_folder data{"slope_bench"};  // declared first: it goes last
    std::unique_ptr<snow::game> g;
    std::unique_ptr<rt::gfx::null_renderer> r;
    rt::random_generator place{20261223};  // the bench's own, not the game's
    std::vector<const rt::object_type*> types;
    std::vector<int> caps;    // the spawner's, scaled
    std::vector<bool> below;  // placed below the screen; else beside it (deer and skiers)

    busiest_slope(double scale, bool spawner_on) {
        if (data.path().empty()) std::abort();  // never fall back to a shared folder
        snow::game_config c;
        c.assets_dir = SNOW_ASSETS_DIR;
        c.sounds_dir = SNOW_BUILD_ASSETS_DIR "/sounds";
        c.data_dir = data.path();
        g = std::make_unique<snow::game>(c);
        r = std::make_unique<rt::gfx::null_renderer>(g->world().sprites(),
                                                     SNOW_BUILD_ASSETS_DIR "/gfx", &g->world().log);
        g->start();
        g->context().spawner_on = spawner_on;
        rt::world& w = g->world();
        w.room_goto("rm_mountain");
        w.apply_pending_room();
        w.fps_real = 120;  // the most spray
        w.first<snow::objControl>()->world_y = 30500;
        for (const snow::slope_kind& k : snow::slope_kinds()) {
            types.push_back(&k.type());
            caps.push_back(std::max(1, static_cast<int>(std::lround(k.cap * scale))));
            below.push_back(k.where == snow::spawn_place::below_room);
        }
        // A slope that has been this busy for a while: spread over the room and below it.
        for (size_t k = 0; k < types.size(); ++k)
            for (int i = 0; i < caps[k]; ++i) make(k, true);
        // Hold the touch in the top band: the rider slides hard without turning.
        w.input.queue({rt::input_event::kind::touch_down, 0, 200, 30});
    }

    int count_of(size_t kind) const { return g->world().count(*types[kind]); }

    void make(size_t kind, bool anywhere) {
        rt::world& w = g->world();
        const double rw = w.room_width(), rh = w.room_height();
        double x, y;
        if (below[kind]) {
            x = place.irandom(static_cast<int>(rw));
            y = anywhere ? place.irandom(static_cast<int>(rh) + 250) : rh + 250;
        } else {
            x = anywhere ? place.irandom(static_cast<int>(rw))
                         : w.view.x - 100 - place.irandom(200);
            y = w.view.h + 200 - place.irandom(400);
        }
        w.create(*types[kind], x, y);
    }

    // Between frames: every kind back up to its cap (a creation the obstacle test
    // refuses is tried again next frame), the rider's lane clear of anything it could hit
    // or pick up, and the rider back in the middle.
    void prepare() {
        rt::world& w = g->world();
        for (size_t k = 0; k < types.size(); ++k)
            for (int n = count_of(k); n < caps[k]; ++n) make(k, false);
        snow::objPlayer& p = *w.first<snow::objPlayer>();
        p.x = w.room_width() / 2;
        const double lane = 70;
        w.with<snow::ParElement>([&](snow::ParElement& e) { clear_lane(e, p, lane); });
        w.with<snow::ParElementNoShadow>(
            [&](snow::ParElementNoShadow& e) { clear_lane(e, p, lane); });
    }

    static void clear_lane(rt::Instance& e, const snow::objPlayer& p, double lane) {
        const rt::rect b = e.bbox();
        if (b.right < p.x - lane || b.left > p.x + lane) return;
        if (b.bottom < p.y - 120 || b.top > p.y + 120) return;
        e.x += e.x < p.x ? -2 * lane : 2 * lane;
    }
};

// The measured work: one whole frame of logic and batch building.
[[gnu::noinline]] void measured_frame(busiest_slope& s) {
    s.g->frame(*s.r, 450, 800);
}

struct options {
    int frames = 3000, warmup = 600;
    double scale = 1;
    bool scaled = false;
    bool quiet = false;
    bool panel = false;
};

bool parse(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--frames" && has_value) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && has_value) {
            o.warmup = std::atoi(argv[++i]);
        } else if (a == "--scale" && has_value) {
            o.scale = std::atof(argv[++i]);
            o.scaled = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--panel") {
            o.panel = true;
        } else {
            return false;
        }
    }
    return o.frames > 0 && o.warmup >= 0 && o.scale > 0 && o.scale <= 16;
}

template <class T>
T median_of(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: slope_bench [--frames N] [--warmup W] [--scale S] [--panel] [--quiet]\n");
        return 2;
    }
    busiest_slope s(o.scale, !o.scaled);
    for (int i = 0; i < o.warmup; ++i) {
        s.prepare();
        measured_frame(s);
    }
    if (o.panel) {
        // Off the side of the slope: the run ends, and the panel drops in for 120 frames.
        s.g->world().first<snow::objPlayer>()->x = 1e5;
        measured_frame(s);
        for (int i = 0; i < 130; ++i) {
            s.prepare();
            measured_frame(s);
        }
    }
    std::vector<double> micros;
    std::vector<int> calls, switches, vertices;
    std::size_t allocs = 0, worst_allocs = 0;
    micros.reserve(static_cast<size_t>(o.frames));
    calls.reserve(static_cast<size_t>(o.frames));
    switches.reserve(static_cast<size_t>(o.frames));
    vertices.reserve(static_cast<size_t>(o.frames));
    for (int i = 0; i < o.frames; ++i) {
        s.prepare();
        const std::size_t before = test_support::allocations();
        const auto t0 = std::chrono::steady_clock::now();
        measured_frame(s);
        const auto t1 = std::chrono::steady_clock::now();
        const std::size_t made = test_support::allocations() - before;
        allocs += made;
        worst_allocs = std::max(worst_allocs, made);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        const rt::gfx::frame_stats st = s.r->last_frame_stats();
        calls.push_back(st.draw_calls);
        switches.push_back(st.target_switches);
        vertices.push_back(st.vertices);
    }
    if (o.quiet) return 0;

    rt::world& w = s.g->world();
    std::printf("busiest slope: %d frames measured after %d of warm-up, at %.0f m\n", o.frames,
                o.warmup, w.first<snow::objControl>()->world_y / 100);
    std::printf("  on the slope:");
    int objects = 0;
    for (size_t k = 0; k < s.types.size(); ++k) {
        std::printf(" %s %d", s.types[k]->name, s.count_of(k));
        objects += s.count_of(k);
    }
    std::printf(" (%d in all), trail marks %d, shadows %d\n", objects,
                w.count(*w.find_type("objSnowMark")), w.first<snow::obj_shadows>()->casters);
    const snow::objPlayer& p = *w.first<snow::objPlayer>();
    const auto* control = w.first<snow::objControl>();
    const int rider = p.snow()->dust().count() + p.snow()->spray().count();
    int skiers = 0;
    w.with<snow::objSkier>([&](const snow::objSkier& k) {
        if (k.spray()) skiers += k.spray()->particles().count();
    });
    const int flakes =
        control->snow_particles() ? control->snow_particles()->particles().count() : 0;
    std::printf("  particles: rider %d (spray %d a frame), skiers %d, snowfall %d\n", rider,
                p.spray_emitted, skiers, flakes);
    const bool over = s.g->globals().game_over;
    std::printf("  game over: %s\n", !over     ? "no"
                                     : o.panel ? "yes, the level-end panel up"
                                               : "yes (the run ended!)");
    std::printf("logic + batch, per frame:\n");
    std::printf("  CPU time: median %.1f us, worst %.1f us\n", median_of(micros),
                *std::max_element(micros.begin(), micros.end()));
    std::printf("  draw calls: median %d, most %d\n", median_of(calls),
                *std::max_element(calls.begin(), calls.end()));
    std::printf("  target switches: median %d, most %d\n", median_of(switches),
                *std::max_element(switches.begin(), switches.end()));
    std::printf("  vertices: median %d, most %d\n", median_of(vertices),
                *std::max_element(vertices.begin(), vertices.end()));
    std::printf("  heap allocations: %.3f a frame on average, %zu in the worst frame\n",
                static_cast<double>(allocs) / o.frames, worst_allocs);
    return 0;
}
