// The busiest slope: a run beyond 300 m with every kind of slope object at its cap (30
// trees, 15 rocks, 5 lakes, 10 deer, 10 skiers with their spray, a snowman, a yeti, 20
// coins), the rider sliding hard enough to throw its most spray (a device that reaches
// 100 frames a second and more), the trail, the shadows and the snowfall. Each frame is
// the game's logic and the building of its batches into the null renderer, which counts
// what the GL renderer would issue.
//
//   slope_bench [--frames N] [--warmup W] [--quiet]
//
// Prints, per frame over N measured frames after W of warm-up: CPU time (median and
// worst), draw calls, target switches, vertices and heap allocations, and what was on
// the slope. --quiet prints nothing: bench/instructions counts the instructions of
// measured_frame under callgrind.
//
// Between frames (not measured) the bench keeps the caps full, as the spawner would if
// every test passed, and keeps a lane clear around the rider, so that the run never ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/control/globals.hpp"
#include "game/control/objControl.hpp"
#include "game/game.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/elements.hpp"
#include "runtime/gfx/null_renderer.hpp"
#include "runtime/gfx/particles.hpp"
#include "tests/support/alloc_counter.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

struct slope_kind {
    const char* name;
    int cap;
    const rt::object_type* stand_in;  // its family, until the kind itself exists
    const char* sprite;               // the stand-in's sprite
    bool below;                       // placed below the screen; else beside it (walkers)
};

// A skier's spray, for stand-in skiers: 20 flakes a frame at (x, y - 15), flying up.
class stand_in_sprays : public rt::world_system {
  public:
    explicit stand_in_sprays(rt::world& w) : w_(w) {
        rt::gfx::particle_type t;
        t.shape = rt::gfx::particle_shape::snow;
        t.size_min = 0;
        t.size_max = 0.05;
        t.xscale = t.yscale = 2;
        t.one_color({247, 255, 254}).alphas(0, 1, 0);
        t.speed_max = 25;
        t.dir_min = 80;
        t.dir_max = 100;
        t.orient_min = 70;
        t.orient_max = 110;
        t.life_min = 6;
        t.life_max = 20;
        type_ = ps_.add_type(t);
        skiers_.reserve(64);
        w_.add_system(this);
    }
    ~stand_in_sprays() override { w_.remove_system(this); }
    void track(rt::instance_id skier) { skiers_.push_back(skier); }
    double system_depth() const override { return -300; }
    // A skier emits in its end step; these follow in the animation phase, as close as a
    // system gets.
    void system_step() override {
        std::erase_if(skiers_, [this](rt::instance_id id) { return !w_.exists(id); });
        for (rt::instance_id id : skiers_) {
            const rt::Instance& k = *w_.find(id);
            ps_.create(type_, k.x, k.y - 15, 20, w_.cosmetic_random);
        }
        ps_.step();
    }
    void system_draw(rt::gfx::canvas& c) override { ps_.draw(c); }
    int count() const { return ps_.count(); }

  private:
    rt::world& w_;
    rt::gfx::particle_system ps_{10 * 20 * 20 + 64};
    std::vector<rt::instance_id> skiers_;
    int type_ = -1;
};

struct busiest_slope {
    test_support::temp_folder data{"slope_bench"};  // declared first: it goes last
    std::unique_ptr<snow::game> g;
    std::unique_ptr<rt::gfx::null_renderer> r;
    rt::random_generator place{20261223};  // the bench's own, not the game's
    std::vector<slope_kind> kinds;
    std::vector<std::vector<rt::instance_id>> placed;  // of each stand-in kind
    std::unique_ptr<stand_in_sprays> sprays;
    std::vector<std::string> stand_ins;

    busiest_slope() {
        if (data.path().empty()) std::abort();  // never fall back to a shared folder
        snow::game_config c;
        c.assets_dir = SNOW_ASSETS_DIR;
        c.sounds_dir = SNOW_BUILD_ASSETS_DIR "/sounds";
        c.data_dir = data.path();
        g = std::make_unique<snow::game>(c);
        r = std::make_unique<rt::gfx::null_renderer>(g->world().sprites(),
                                                     SNOW_BUILD_ASSETS_DIR "/gfx", &g->world().log);
        g->start();
        rt::world& w = g->world();
        w.room_goto("rm_mountain");
        w.apply_pending_room();
        w.fps_real = 120;  // the most spray
        w.first<snow::objControl>()->world_y = 30500;

        const auto* shadowed = &snow::objParObstacle::type();
        const auto* shadowless = &snow::objParObstacleNoShadow::type();
        kinds = {
            {"objTree", 30, shadowed, "snowboarder_board", true},
            {"objRock", 15, shadowed, "snowboarder_board", true},
            {"objLake", 5, shadowless, "snowboarder_board", true},
            {"objDeer", 10, shadowless, "snowboarder_board", false},
            {"objSkier", 10, shadowless, "snowboarder_board", false},
            {"objSnowman", 1, shadowed, "snowboarder_board", true},
            {"objYeti", 1, shadowed, "snowboarder_board", true},
            {"objCoin", 20, &snow::objCoin::type(), "sprCoinShop", true},
        };
        placed.resize(kinds.size());
        for (const slope_kind& k : kinds)
            if (!w.find_type(k.name)) stand_ins.push_back(k.name);
        if (!w.find_type("objSkier")) sprays = std::make_unique<stand_in_sprays>(w);
        // A slope that has been this busy for a while: spread over the room and below it.
        for (const slope_kind& k : kinds)
            for (int i = 0; i < k.cap; ++i) make(static_cast<size_t>(&k - kinds.data()), true);
        // Hold the touch in the top band: the rider slides hard without turning.
        w.input.queue({rt::input_event::kind::touch_down, 0, 200, 30});
    }

    int count_of(size_t kind) {
        const slope_kind& k = kinds[kind];
        rt::world& w = g->world();
        if (w.find_type(k.name)) return w.count(type_of(k));
        std::erase_if(placed[kind], [&](rt::instance_id id) { return !w.exists(id); });
        return static_cast<int>(placed[kind].size());
    }

    const rt::object_type& type_of(const slope_kind& k) const {
        const rt::object_type* t = g->world().find_type(k.name);
        return t ? *t : *k.stand_in;
    }

    void make(size_t kind, bool anywhere) {
        const slope_kind& k = kinds[kind];
        rt::world& w = g->world();
        const double rw = w.room_width(), rh = w.room_height();
        double x, y;
        if (k.below) {
            x = place.irandom(static_cast<int>(rw));
            y = anywhere ? place.irandom(static_cast<int>(rh) + 250) : rh + 250;
        } else {
            x = w.view.x - 100 - place.irandom(200);
            y = w.view.h + 200 - place.irandom(400);
            if (anywhere) x = place.irandom(static_cast<int>(rw));
        }
        rt::Instance& inst = w.create(type_of(k), x, y);
        if (&type_of(k) == k.stand_in && inst.alive()) {
            inst.sprite_index = w.sprites().find(k.sprite);
            inst.depth = -y;
            placed[kind].push_back(inst.id);
            if (sprays && std::string_view(k.name) == "objSkier") sprays->track(inst.id);
        }
    }

    // Between frames: every kind back up to its cap, the rider's lane clear of anything
    // it could hit or pick up, and the rider back in the middle.
    void prepare() {
        rt::world& w = g->world();
        for (size_t k = 0; k < kinds.size(); ++k)
            for (int n = count_of(k); n < kinds[k].cap; ++n) make(k, false);
        snow::objPlayer& p = *w.first<snow::objPlayer>();
        p.x = 300;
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
    bool quiet = false;
};

bool parse(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--frames" && has_value) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--warmup" && has_value) {
            o.warmup = std::atoi(argv[++i]);
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            return false;
        }
    }
    return o.frames > 0 && o.warmup >= 0;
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
        std::fprintf(stderr, "usage: slope_bench [--frames N] [--warmup W] [--quiet]\n");
        return 2;
    }
    busiest_slope s;
    for (int i = 0; i < o.warmup; ++i) {
        s.prepare();
        measured_frame(s);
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
    for (size_t k = 0; k < s.kinds.size(); ++k)
        std::printf(" %s %d", s.kinds[k].name, s.count_of(k));
    std::printf(", trail marks %d\n", w.count(*w.find_type("objSnowMark")));
    if (!s.stand_ins.empty()) {
        std::printf("  stand-ins (their family, no behaviour of their own):");
        for (const auto& n : s.stand_ins) std::printf(" %s", n.c_str());
        std::printf("\n");
    }
    const snow::objPlayer& p = *w.first<snow::objPlayer>();
    const auto* control = w.first<snow::objControl>();
    const int rider = p.snow()->dust().count() + p.snow()->spray().count();
    const int skiers = s.sprays ? s.sprays->count() : 0;
    const int flakes =
        control->snow_particles() ? control->snow_particles()->particles().count() : 0;
    std::printf("  particles: rider %d (spray %d a frame), skiers %d, snowfall %d\n", rider,
                p.spray_emitted, skiers, flakes);
    std::printf("  game over: %s\n", s.g->globals().game_over ? "yes (the run ended!)" : "no");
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
