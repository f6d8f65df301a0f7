// The day's slope through whole games: two riders on the same day, with other seeds and
// other taps, meet the same standing obstacles at the same places down the slope; an
// ordinary run's slope follows the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/control/objControl.hpp"
#include "game/game_context.hpp"
#include "game/rider/objGhost.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/slope/objLake.hpp"
#include "game/slope/objRock.hpp"
#include "game/slope/objSnowman.hpp"
#include "game/slope/objTree.hpp"
#include "game/slope/objYeti.hpp"
#include "tests/unit/game_fixture.hpp"

namespace {

using ev = rt::input_event::kind;

// A standing obstacle as placed: its kind, x, its place down the slope (y plus the run's
// distance and speed: the scroll reads the speed a frame apart from the distance, so at
// changing speeds it wanders by a pixel or two),
// its size and sprite.
struct placed {
    int kind;
    double x, down, scale;
    int sprite;
    bool operator<(const placed& o) const {
        return std::tie(down, x, kind) < std::tie(o.down, o.x, o.kind);
    }
};

int kind_of(const rt::Instance& i) {
    const rt::object_type* kinds[] = {&snow::objTree::type(), &snow::objRock::type(),
                                      &snow::objLake::type(), &snow::objSnowman::type(),
                                      &snow::objYeti::type()};
    for (int k = 0; k < 5; ++k)
        if (i.is_a(*kinds[k])) return k;
    return -1;
}

struct ghost_seen {
    double rider_distance, distance, x;
    bool alive;
    snow::objPlayer::pose_kind pose, rider_pose;
};

struct ride_result {
    std::vector<placed> obstacles;                // each standing obstacle once, as first seen
    double reach = 0;                             // the distance ridden
    std::vector<std::pair<double, double>> path;  // the rider's (distance, x), a frame each
    std::vector<ghost_seen> ghost;                // the ghost, a frame each, when there is one
    snow::ghost_track loaded;                     // the ghost this run found
};

// One run on 2027-01-04 with this seed: a tap every `tap_every` frames, the finger held
// `hold` frames each time, for up to `frames` frames or until the run ends.
ride_result ride(bool daily, std::uint64_t seed, int tap_every, int hold, int frames,
                 const std::string* data_dir = nullptr) {
    test_support::temp_folder own;
    snow::game_config c = test::config_for(data_dir ? *data_dir : own.path());
    c.seed = seed;
    c.now = {2027, 1, 4, 9, 30, 0, 1};
    snow::game g(c);
    g.start();
    rt::gfx::draw_recorder canvas;
    g.globals().daily_run = daily;
    g.world().room_goto("rm_mountain");
    g.world().apply_pending_room();
    ride_result r;
    std::map<rt::instance_id, placed> seen;
    for (int f = 0; f < frames && !g.globals().game_over; ++f) {
        if (f % tap_every == 0) g.world().input.queue({ev::touch_down, 0, 225, 600});
        if (f % tap_every == hold) g.world().input.queue({ev::touch_up, 0});
        g.frame(canvas, 1080, 1920);
        const double dist = g.world().first<snow::objControl>()->world_y;
        g.world().for_each([&](rt::Instance& i) {
            const int k = kind_of(i);
            if (k >= 0 && !seen.contains(i.id))
                seen[i.id] = {k, i.x, i.y + dist + g.globals().world_vsp, i.image_xscale,
                              static_cast<int>(i.sprite_index)};
        });
        r.reach = dist;
        if (!g.globals().game_over) r.path.push_back({dist, g.world().first<snow::objPlayer>()->x});
        if (const auto* gh = g.world().first<snow::objGhost>(); gh && gh->has_ghost) {
            if (r.ghost.empty()) r.loaded = *gh->best();
            r.ghost.push_back({dist, gh->ghost_distance, gh->ghost_x, gh->alive, gh->pose,
                               g.world().first<snow::objPlayer>()->pose});
        }
    }
    g.frame(canvas, 1080, 1920);
    for (int f = 0; f < 130; ++f) g.frame(canvas, 1080, 1920);  // the panel keeps the ghost
    for (const auto& [id, p] : seen) r.obstacles.push_back(p);
    std::sort(r.obstacles.begin(), r.obstacles.end());
    return r;
}

// Those placed no further down than `reach`: both runs passed their places.
std::vector<placed> up_to(const std::vector<placed>& all, double reach) {
    std::vector<placed> out;
    for (const placed& p : all)
        if (p.down <= reach) out.push_back(p);
    return out;
}

bool same(const std::vector<placed>& a, const std::vector<placed>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const placed &p = a[i], &q = b[i];
        if (p.kind != q.kind || p.x != q.x || std::abs(p.down - q.down) > 3 || p.scale != q.scale ||
            p.sprite != q.sprite)
            return false;
    }
    return true;
}

TEST(daily_run, the_same_day_places_the_same_obstacles_whatever_the_seed_and_taps) {
    const ride_result a = ride(true, 1, 20, 1, 3000);
    const ride_result b = ride(true, 987654321, 30, 5, 3000);
    const double reach = std::min(a.reach, b.reach);
    ASSERT_GT(reach, 2000);
    const std::vector<placed> in_a = up_to(a.obstacles, reach), in_b = up_to(b.obstacles, reach);
    ASSERT_GE(in_a.size(), 5u);
    EXPECT_TRUE(same(in_a, in_b)) << in_a.size() << " against " << in_b.size();
}

TEST(daily_run, an_ordinary_run_follows_the_seed) {
    const ride_result a = ride(false, 1, 40, 1, 3000);
    const ride_result b = ride(false, 987654321, 40, 1, 3000);
    const double reach = std::min(a.reach, b.reach);
    ASSERT_GT(reach, 3000);
    EXPECT_FALSE(same(up_to(a.obstacles, reach), up_to(b.obstacles, reach)));
}

// The first run's x at a distance, its frames joined by straight lines.
double path_x(const std::vector<std::pair<double, double>>& path, double d) {
    for (std::size_t k = 1; k < path.size(); ++k)
        if (path[k].first >= d) {
            const auto [d0, x0] = path[k - 1];
            const auto [d1, x1] = path[k];
            return d1 > d0 ? x0 + (x1 - x0) * (d - d0) / (d1 - d0) : x1;
        }
    return path.back().second;
}

// The first run rides alone and is the day's best; a second launch on the same day, with
// another seed and other taps, rides with its ghost at the first run's x at each of its
// own distances, until it passes where the first one fell.
TEST(daily_run, the_second_run_rides_with_the_first_runs_ghost) {
    test_support::temp_folder data;
    const std::string dir = data.path();
    const ride_result first = ride(true, 1, 20, 1, 3000, &dir);
    ASSERT_TRUE(first.ghost.empty()) << "no ghost before the first run of the day";
    const ride_result second = ride(true, 987654321, 30, 5, 3000, &dir);
    ASSERT_FALSE(second.ghost.empty());
    double worst = 0;
    int riding = 0, fallen = 0;
    for (const ghost_seen& s : second.ghost) {
        if (s.alive) {
            ++riding;
            EXPECT_DOUBLE_EQ(s.distance, s.rider_distance);
            worst = std::max(worst, std::abs(s.x - path_x(first.path, s.distance)));
        } else {
            ++fallen;
            EXPECT_NEAR(s.distance, first.reach, 0.5) << "it stays where it fell";
            EXPECT_GT(s.rider_distance, first.reach);
        }
    }
    EXPECT_GT(riding, 100);
    // It carves the first run's way, not the rider's: right where the first run's x grows
    // over the next sample's distance, left where it falls.
    using pose = snow::objPlayer::pose_kind;
    int turning = 0, own_way = 0;
    for (const ghost_seen& s : second.ghost) {
        if (!s.alive) continue;
        const double ahead = path_x(first.path, s.distance + 32) - path_x(first.path, s.distance);
        if (std::abs(ahead) < 4) continue;
        ++turning;
        EXPECT_EQ(s.pose, ahead > 0 ? pose::right : pose::left) << "at " << s.distance;
        if (s.pose != s.rider_pose) ++own_way;
    }
    EXPECT_GT(turning, 20);
    EXPECT_GT(own_way, 0) << "the ghost takes the rider's pose";
    // Between its samples, 32 pixels of distance apart, the ghost goes straight: across a
    // turn it cuts the corner by a few pixels.
    EXPECT_LT(worst, 6);
    if (second.reach > first.reach) {
        EXPECT_GT(fallen, 0);
    }
    // At its samples it is where the first run was, to the half pixel it is kept in.
    const snow::ghost_track& t = second.loaded;
    ASSERT_GT(t.xs.size(), 50u);
    EXPECT_NEAR(t.end_distance, first.reach, 0.25);
    for (std::size_t k = 0; k < t.xs.size(); ++k) {
        const double at = static_cast<double>(k) * t.step;
        if (at > first.path.back().first) break;
        EXPECT_NEAR(t.xs[k], path_x(first.path, at), 0.25 + 1e-9) << "sample " << k;
    }
}

}  // namespace
