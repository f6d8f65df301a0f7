// The base of every touchable control: press feedback, an action on release, and an
// entrance that glides the button from a start point to its resting point.
//
// Defaults are set in the base's creation handler, a child's after it (it calls the
// base's first), and a room's settings after both, so the room wins over the child
// and the child over the base. Within one frame the pointer's events come as the world
// delivers them: leave, press, release over the button, release anywhere; the release
// over it runs the action while `pressed` is still set, so a press that begins and ends
// on the button acts exactly once.
#pragma once

#include "game/game_object.hpp"
#include "runtime/tween/easing.hpp"

namespace snow {

class ObjButton : public GameObject {
    RT_OBJECT(ObjButton, GameObject)
    RT_FIELDS(x0, y0, x1, y1, time, delay, tween, alpha_click, pressed, entrance_set)
  public:
    RT_ENUM(tween_curve, linear, in_sine, out_sine, out_bounce)

    double x0 = 0, y0 = 0;  // start of the entrance, room pixels
    double x1 = 0, y1 = 0;  // resting point
    int time = 120;         // frames of motion
    int delay = 0;          // frames before the motion starts
    tween_curve tween = tween_curve::out_bounce;
    double alpha_click = 0.9;  // opacity while pressed
    bool pressed = false;
    // A room's entrance set for this placed button (1, 2, ...; 0 = none): its start
    // height, duration, delay and curve (entrance_sets.hpp), applied when the entrance
    // runs, so that it wins over the defaults.
    int entrance_set = 0;

    // The entrance runs on this count-down, one frame after creation; children use the
    // lower ones.
    static constexpr int alarm_entrance = rt::Instance::alarm_count - 1;

    void on_create() override;
    void on_alarm(int k) override;
    void on_pointer_pressed() override;
    void on_pointer_released() override;
    void on_pointer_leave() override;
    void on_pointer_released_anywhere() override;

    // The pressed look and the click; a child may replace it or extend it.
    virtual void press_feedback();
    // What the button does; nothing in the base.
    virtual void action() {}

    static rt::ease curve_of(tween_curve t);

    // Between a view's edge and the sprite of a button kept at that edge.
    static constexpr double edge_gap = 10;

  protected:
    // Keeps the centre half the sprite's width plus edge_gap right of the view's left
    // edge; a child that calls it every frame shows its entrance only vertically.
    void pin_to_left_edge();
    // Runs when the entrance starts, after the room's set has been applied and before
    // the jump to (x0, y0): a child may move its start.
    virtual void shape_entrance() {}

  private:
    void enter();
};

}  // namespace snow
