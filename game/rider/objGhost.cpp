/*
 * Replays the day's stored best run beside the rider while sampling the current run as its
 * possible replacement. on_create loads the stored track and drops it if it belongs to another
 * day; on_step then feeds the run distance to record until the run is over and to follow even
 * after that, and on_draw paints the position and pose follow left behind. Tracks are read by
 * distance, not time, so the ghost stays level with the rider however fast either rode.
 */
#include "game/rider/objGhost.hpp"

#include <algorithm>
#include <cmath>

#include "game/game_context.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/rider/rider_outfit.hpp"
#include "game/run_control.hpp"
#include "game/save/daily_best.hpp"
#include "game/save/kelsave.hpp"

namespace snow {

namespace {
std::int64_t today_of(const rt::world& w) {
    const rt::date_time now = w.clock.now();
    return daily_day_number(now.year, now.month, now.day);
}
}  // namespace

void objGhost::on_create() {
    recording_.day = today_of(w());
    best_ = load_ghost(ctx().save.data_dir, &ctx().notices, ctx().save.ops);
    if (best_ && best_->day != recording_.day) best_.reset();  // yesterday's slope
    has_ghost = best_.has_value();
}

void objGhost::record(double distance, double rider_x) {
    if (last_distance_ < 0) {  // the run's first frame: its start stands at distance 0
        last_distance_ = 0;
        last_x_ = rider_x;
    }
    const double step = recording_.step;
    // One frame can pass several sample points or none: with a step of 10, moving from 95 to 112
    // adds the samples for 100 and 110, placed 5/17 and 15/17 of the way between the two x values.
    while (static_cast<double>(recording_.xs.size()) * step <= distance) {
        const double at = static_cast<double>(recording_.xs.size()) * step;
        const double span = distance - last_distance_;
        // Without movement the current x is taken, which avoids dividing by zero.
        const double f = span > 0 ? std::clamp((at - last_distance_) / span, 0.0, 1.0) : 1.0;
        recording_.xs.push_back(ghost_track::quantise(last_x_ + (rider_x - last_x_) * f));
    }
    last_distance_ = distance;
    last_x_ = rider_x;
    recorded = static_cast<int>(recording_.xs.size());
}

void objGhost::follow(double distance, double rider_y) {
    if (!best_) return;
    if (distance <= best_->end_distance) {
        // Runs before ghost_distance is updated, because carve compares it with the new distance
        // to tell whether the ghost moved.
        carve(distance);
        ghost_distance = distance;
        ghost_x = best_->x_at(distance);
        ghost_y = rider_y;
        alive = true;
        alpha = riding_alpha;
        return;
    }
    // Fallen: it stays where it fell and the slope carries it up as it fades.
    ghost_distance = best_->end_distance;
    ghost_x = best_->x_at(best_->end_distance);
    // A fall at 1000 with the rider at 1030 puts the ghost 30 pixels above the rider.
    ghost_y = rider_y - (distance - best_->end_distance);
    alive = false;
    alpha = std::max(0.0, alpha - fade_per_frame);
}

// The way the path goes over the next sample's distance picks the pose; a new pose
// starts at its first frame.
void objGhost::carve(double distance) {
    const double ahead = best_->step;
    const double slope = (best_->x_at(distance + ahead) - best_->x_at(distance)) / ahead;
    using kind = objPlayer::pose_kind;
    // Between the two thresholds the old pose stays, so a nearly straight path doesn't flip it
    // back and forth.
    const kind way = slope > turn_slope ? kind::right : slope < -turn_slope ? kind::left : pose;
    if (way != pose) {
        pose = way;
        frame = 0;
    } else if (distance > ghost_distance) {
        frame = std::fmod(frame + objPlayer::carve_speed, carve_frames());
    }
}

double objGhost::carve_frames() const {
    const auto* rider = w().first<objPlayer>();
    if (!rider) return 1;
    const rt::sprite_id board = pose == objPlayer::pose_kind::left ? rider->snowboarder_board_left
                                                                   : rider->snowboarder_board_right;
    const rt::sprite_table& sprites = w().sprites();
    return sprites.valid(board) ? sprites.get(board).frames : 1;
}

void objGhost::on_step() {
    const run_control* control = ctx().control;
    const rt::Instance* rider = ctx().rider(w());
    if (!control || !rider) return;
    const double distance = control->run_distance();
    if (!global().game_over) record(distance, rider->x);
    follow(distance, rider->y);
    depth = rider->depth + 1;  // just behind the rider
}

void objGhost::on_draw(rt::gfx::canvas& c) {
    const auto* rider = w().first<objPlayer>();
    if (!best_ || !rider || alpha <= 0) return;
    layer_placement at{ghost_x, ghost_y, rider->image_xscale, rider->image_yscale, 0, alpha};
    at.pose = static_cast<int>(pose);
    at.frame = frame;
    draw_rider_layers(c, *rider, at, false);
}

void objGhost::keep_recording(double distance) {
    recording_.end_distance = distance;
    recording_.crashed = true;
    // After a failed save the ghost held so far stays in use.
    if (save_ghost(ctx().save.data_dir, recording_, &ctx().notices, ctx().save.ops))
        best_ = recording_;  // the next run rides against it
}

}  // namespace snow
