// The snowboarder. It never moves vertically: its downhill speed vsp becomes the
// world's scroll speed, and the slope moves up past it. A tap flips the carving
// direction; holding slides the board and bleeds off speed. Touching an obstacle or
// leaving the room at a side ends the run.
#pragma once

#include <memory>

#include "game/game_object.hpp"
#include "game/rider/rider_snow.hpp"
#include "game/slope/rider_contact.hpp"

namespace snow {

class objPlayer : public GameObject, public rider_contact {
    RT_OBJECT(objPlayer, GameObject)
    RT_FIELDS(hsp, target_hsp, vsp, max_hsp, max_vsp, dir, press_count, min_press, angle, heading,
              pose, previd, dust_emitted, spray_emitted, pants, snowboarder_character,
              snowboarder_character_left, snowboarder_character_right, snowboarder_head,
              snowboarder_head_left, snowboarder_head_right, snowboarder_body,
              snowboarder_body_left, snowboarder_body_right, snowboarder_gloves,
              snowboarder_gloves_left, snowboarder_gloves_right, snowboarder_pants,
              snowboarder_pants_left, snowboarder_pants_right, snowboarder_boots,
              snowboarder_boots_left, snowboarder_boots_right, snowboarder_board,
              snowboarder_board_left, snowboarder_board_right)
  public:
    RT_ENUM(pose_kind, straight, left, right)

    objPlayer();

    double hsp = 6;         // horizontal speed, positive = right
    double target_hsp = 6;  // +max_hsp or -max_hsp as it stood at the last tap
    double vsp = 9;         // downhill speed, copied to world_vsp
    double max_hsp = 6;
    double max_vsp = 9;
    int dir = 1;           // carve direction: +1 right, -1 left
    int press_count = 0;   // hold counter, -15..36
    int min_press = 0;     // frames left of the turn after a tap
    double angle = 0;      // tilt of the straight pose, degrees
    double heading = 360;  // direction of travel + 90: 360 straight down
    pose_kind pose = pose_kind::straight;
    rt::instance_ref previd;  // the last trail mark
    int dust_emitted = 0;     // snow thrown up by the last step: dust flakes
    int spray_emitted = 0;    // and spray flakes

    // The outfit, fixed at creation from the saved indices: one sprite per layer and
    // pose, and the saved pants index, whose flames show from npants on.
    int pants = 0;
    using sprite = rt::sprite_id;
    sprite snowboarder_character{}, snowboarder_character_left{}, snowboarder_character_right{};
    sprite snowboarder_head{}, snowboarder_head_left{}, snowboarder_head_right{};
    sprite snowboarder_body{}, snowboarder_body_left{}, snowboarder_body_right{};
    sprite snowboarder_gloves{}, snowboarder_gloves_left{}, snowboarder_gloves_right{};
    sprite snowboarder_pants{}, snowboarder_pants_left{}, snowboarder_pants_right{};
    sprite snowboarder_boots{}, snowboarder_boots_left{}, snowboarder_boots_right{};
    sprite snowboarder_board{}, snowboarder_board_left{}, snowboarder_board_right{};

    // The ride's tuning, per frame. The top speeds grow with the distance, by hsp_gain
    // and vsp_gain every speed_up_every pixels (500 m).
    static constexpr double base_hsp = 6, hsp_gain = 0.4;
    static constexpr double base_vsp = 9, vsp_gain = 0.6;
    static constexpr double speed_up_every = 50000;
    static constexpr double steering = 0.04;     // of the way to the target hsp
    static constexpr double speeding_up = 0.25;  // toward max_vsp
    // Holding brakes by a fixed part and a part growing with the speed.
    static constexpr double brake = 0.125, brake_by_speed = 0.4;
    static constexpr int hold_most = 36;          // press_count while held stops here
    static constexpr int rest_count = -15;        // and falls to this when let go
    static constexpr int turn_frames = 20;        // min_press after a tap
    static constexpr double carve_speed = 0.666;  // frames a step of the carving poses
    static constexpr double carve_volume = 0.63, slide_volume = 0.63;

    static constexpr int alarm_trail_link = 0;
    // Touches in this top share of the interface (the pause button's band) never tap.
    static constexpr double top_band = 0.09;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int k) override;
    void on_draw(rt::gfx::canvas& c) override;
    void on_clean_up() override;
    // An obstacle touched: the run ends with a crash, once.
    void crash() override;

    // Every layer of the current pose and frame at (px, py), scaled and turned by angle
    // degrees about the origin, untinted; the drop shadows draw the rider through this
    // too, without the pants fire.
    void draw_layers(rt::gfx::canvas& c, double px, double py, double xscale, double yscale,
                     double turn, double alpha, bool with_fire) const;
    const rider_snow* snow() const { return snow_.get(); }

  private:
    void wear_saved_outfit();
    struct input_now {
        bool pressed = false, held = false, released = false;
    };
    input_now read_input() const;
    void update_limits();
    // What the rider touched answers the touch (slope_element::on_rider_touch).
    void test_obstacles();
    void collect_coin();
    void end_run();
    void tap();
    void hold();
    void choose_pose(bool held);
    void set_pose(pose_kind p);
    void straight_frame(int count, bool full_table);
    void make_trail_mark();
    void throw_snow(bool held);

    std::unique_ptr<rider_snow> snow_;
};

}  // namespace snow
