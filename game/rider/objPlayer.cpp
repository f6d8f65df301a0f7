#include "game/rider/objPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "game/audio/comfort.hpp"
#include "game/audio/playback.hpp"
#include "game/audio/sounds.hpp"
#include "game/depths.hpp"
#include "game/game_context.hpp"
#include "game/rider/objSnowMark.hpp"
#include "game/rider/rider_outfit.hpp"
#include "game/run_control.hpp"
#include "game/save/kelsave.hpp"
#include "game/slope/elements.hpp"
#include "game/slope/oBonusText.hpp"
#include "game/slope/objCoin.hpp"
#include "game/slope/objEffect.hpp"
#include "game/slope/objShake.hpp"
#include "game/slope/obstacles.hpp"
#include "game/ui/objLevelEnd.hpp"
#include "game/util/motion.hpp"
#include "runtime/audio/voice_manager.hpp"

namespace snow {

objPlayer::objPlayer() {
    image_speed = 0;
}

void objPlayer::wear_saved_outfit() {
    const auto saved = read_outfit_indices(ctx().save);
    const outfit_sprites& o = assets().outfit;
    auto wear = [&](outfit_category c, sprite& straight, sprite& left, sprite& right) {
        const pose_sprites& set = o.variant(c, rider_variant(c, saved[static_cast<size_t>(c)]));
        straight = set.straight;
        left = set.left;
        right = set.right;
    };
    using cat = outfit_category;
    wear(cat::character, snowboarder_character, snowboarder_character_left,
         snowboarder_character_right);
    wear(cat::head, snowboarder_head, snowboarder_head_left, snowboarder_head_right);
    wear(cat::body, snowboarder_body, snowboarder_body_left, snowboarder_body_right);
    wear(cat::gloves, snowboarder_gloves, snowboarder_gloves_left, snowboarder_gloves_right);
    wear(cat::pants, snowboarder_pants, snowboarder_pants_left, snowboarder_pants_right);
    wear(cat::boots, snowboarder_boots, snowboarder_boots_left, snowboarder_boots_right);
    wear(cat::board, snowboarder_board, snowboarder_board_left, snowboarder_board_right);
    pants = saved[static_cast<size_t>(cat::pants)];
}

void objPlayer::on_create() {
    wear_saved_outfit();
    sprite_index = snowboarder_board;
    image_index = 2;  // the rest frame of the straight pose, carving right
    image_speed = 0;
    snow_ = std::make_unique<rider_snow>(w());
    snow_->follow_depth(depth);
}

void objPlayer::on_clean_up() {
    snow_.reset();
}

void objPlayer::on_alarm(int k) {
    if (k == alarm_trail_link) previd = {};  // the next mark starts a new trail
}

void objPlayer::update_limits() {
    const run_control* control = ctx().control;
    const double world_y = control ? control->run_distance() : 0;
    max_hsp = base_hsp + hsp_gain * world_y / speed_up_every;
    max_vsp = base_vsp + vsp_gain * world_y / speed_up_every;
}

void objPlayer::end_run() {
    screen_shake(w(), 6, 10, 4);
    vibrate(ctx(), pulse::run_end);
    w().create<objLevelEnd>(x, y).depth = depths::panel;
}

void objPlayer::crash() {
    if (!global().game_over) {
        end_run();
        scr_play_sfx(*this, ctx().sounds.sndCrash);
        scr_play_sfx(*this, ctx().sounds.sndCrashImpact);
    }
    global().game_over = true;
}

// The rider's path during the last frame, relative to the world.
void objPlayer::test_obstacles() {
    if (slope_element* hit = obstacle_on_path(w(), x, y, x - hsp, y - vsp, this))
        hit->on_rider_touch(*this);
}

void objPlayer::collect_coin() {
    if (!w().place_meeting(*this, x, y, objCoin::type())) return;
    if (auto* coin = static_cast<objCoin*>(w().instance_nearest(x, y, objCoin::type())))
        coin->on_rider_touch(*this);
}

objPlayer::input_now objPlayer::read_input() const {
    const rt::input_state& in = w().input;
    input_now now;
    const double band = top_band * w().gui_h;
    for (int i = 0; i < rt::input_state::touch_count; ++i) {
        const rt::touch_point& t = in.touch(i);
        if (t.pressed && t.y > band) now.pressed = true;
        if (t.down) now.held = true;
        if (t.released) now.released = true;
    }
    now.pressed |= in.key_pressed(rt::key::space);
    now.held |= in.key_down(rt::key::space);
    now.released |= in.key_released(rt::key::space);
    return now;
}

void objPlayer::tap() {
    target_hsp = target_hsp > 0 ? -max_hsp : max_hsp;
    dir = -dir;
    press_count = 0;
    min_press = turn_frames;
    const auto& carves = ctx().sounds.sndCarve;
    scr_play_sfx(*this, carves[static_cast<size_t>(w().random.irandom(4))], carve_volume);
}

void objPlayer::hold() {
    vsp -= brake + brake_by_speed * vsp / max_vsp;
    if (press_count < hold_most) ++press_count;
    scr_play_slide(*this, ctx().sounds.sndSnowSlide, slide_volume);
}

void objPlayer::on_step() {
    Globals& g = global();
    dust_emitted = spray_emitted = 0;  // nothing is thrown while paused or after the run
    if (g.pause) image_speed = 0;
    update_limits();
    // The coin first: a coin taken in the crash frame belongs to the run the panel saves.
    collect_coin();
    test_obstacles();
    depth = -y + 20;
    if (g.game_over || g.pause) {
        g.world_vsp = 0;
        return;
    }

    const double half_width = sprite_width() / 2;
    if (x > w().room_width() + half_width || x < -half_width) {
        g.game_over = true;
        end_run();
    }

    if (vsp != 0) {
        make_trail_mark();  // from the heading of the last frame
        heading = point_direction(0, 0, hsp, vsp) + 90;
        image_angle = heading;  // turns the collision shape, not the drawing
    }

    const input_now in = read_input();
    if (in.pressed) tap();
    if (in.held) {
        hold();
    } else if (press_count > rest_count) {
        --press_count;
    }
    if (min_press > 0) --min_press;
    if (in.released) {
        if (w().audio) w().audio->stop_all(ctx().sounds.sndSnowSlide);
        press_count = static_cast<int>(std::ceil(press_count / 4.0)) * 4;
    }

    hsp = smooth_approach(hsp, target_hsp, steering);
    vsp = approach(vsp, max_vsp, speeding_up);
    g.world_vsp = vsp;
    x += hsp;

    choose_pose(in.held);
    throw_snow(in.held);
    if (g.game_over) image_speed = 0;
}

void objPlayer::on_end_step() {
    if (global().game_over) image_speed = 0;
}

void objPlayer::make_trail_mark() {
    const double d = std::abs(heading - 360);
    // Just behind the board, which sits a little higher on the side it carves toward.
    const double side = 0.5 * std::max(1.0, d / 2);
    const double drop = std::max(1.0, d / 10);
    const bool right = heading > 360;
    auto& mark =
        w().create<objSnowMark>(right ? x - side : x + side, y - 50 + (right ? 2 : 4) * drop);
    mark.previd = previd;
    mark.hsp = hsp;
    mark.max_hsp = max_hsp;
    // 20 pixels up to 35 degrees off straight, widening to 60 at 65 degrees and beyond.
    mark.width = 20 * std::clamp((d - 20) / 15, 1.0, 3.0);
    mark.depth = depths::trail;
    previd = {mark.id};
    alarm[alarm_trail_link] = 2;
}

// Dust at the board unless the rider slides slowly; then spray to the side it moves,
// more the harder the slide (frames 3-7 carving right, 10-14 left) and the faster the
// device.
void objPlayer::throw_snow(bool held) {
    snow_->follow_depth(depth);
    if (!held || vsp >= 0.75 * max_vsp) {
        dust_emitted = snow_->emit_dust(x, y - 15);
        return;
    }
    if (pose != pose_kind::straight) return;
    const double frame = std::floor(image_index);  // compared as it stands: it may be any value
    const int m = spray_multiplier(w().fps_real);
    if (frame >= 3 && frame <= 7) {
        const int k = static_cast<int>(frame) - 2;  // 1..5
        spray_emitted = snow_->emit_spray(x, x + 20 * k, y - 12, 2 * k * m);
    } else if (frame >= 10 && frame <= 14) {
        const int k = static_cast<int>(frame) - 9;
        spray_emitted = snow_->emit_spray(x - 20 * k, x, y - 2, 2 * k * m);
    }
}

void objPlayer::set_pose(pose_kind p) {
    pose = p;
    sprite_index = p == pose_kind::left    ? snowboarder_board_left
                   : p == pose_kind::right ? snowboarder_board_right
                                           : snowboarder_board;
}

void objPlayer::choose_pose(bool held) {
    const bool frozen = global().game_over || global().pause;
    if (press_count < 0 && min_press <= 0) {
        const pose_kind carve = dir > 0 ? pose_kind::right : pose_kind::left;
        if (pose != carve) {
            set_pose(carve);
            image_index = 0;
        }
        image_speed = frozen ? 0 : carve_speed;
        return;
    }
    if (pose == pose_kind::left) image_index = 9;
    if (pose == pose_kind::right) image_index = 2;
    if (pose != pose_kind::straight) set_pose(pose_kind::straight);
    image_speed = 0;
    if (held) {
        straight_frame(press_count, true);
    } else if (min_press > 0) {
        straight_frame(turn_frames - min_press, false);
    } else {
        image_index = approach(image_index, dir > 0 ? 2 : 9, 0.33);
    }
}

// Frame and tilt of the straight pose for a hold count (full table) or for the turn
// after a tap (the first rows only). Counts of 4 or less leave both unchanged.
void objPlayer::straight_frame(int count, bool full_table) {
    struct row {
        int last;  // the row covers counts up to this one
        int frame_right, frame_left;
        int angle_base;  // angle = count - base; -1 = no tilt
    };
    static constexpr row rows[] = {
        {8, 8, 1, 4},    {12, 0, 0, 8},   {16, 1, 8, 12},  {20, 2, 9, 16},  {24, 3, 10, -1},
        {28, 4, 11, -1}, {32, 5, 12, -1}, {35, 6, 13, -1}, {36, 7, 14, -1},
    };
    if (count <= 4) return;
    const int usable = full_table ? 9 : 4;
    for (int i = 0; i < usable; ++i) {
        if (count > rows[i].last) continue;
        image_index = dir > 0 ? rows[i].frame_right : rows[i].frame_left;
        const double tilt = rows[i].angle_base < 0 ? 0 : count - rows[i].angle_base;
        angle = dir > 0 ? tilt : -tilt;
        return;
    }
}

void objPlayer::on_draw(rt::gfx::canvas& c) {
    // The straight pose turns by the tilt, the carving poses never turn.
    const double turn = pose == pose_kind::straight ? angle : 0;
    draw_layers(c, x, y, image_xscale, image_yscale, turn, image_alpha, true);
}

void objPlayer::draw_layers(rt::gfx::canvas& c, double px, double py, double xscale, double yscale,
                            double turn, double alpha, bool with_fire) const {
    draw_rider_layers(c, *this, {px, py, xscale, yscale, turn, alpha}, with_fire);
}

}  // namespace snow
