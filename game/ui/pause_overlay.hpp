// The pause button of the run and the overlay it brings up: resume, home, and the music
// and effects switches.
//
// The pause toggles on the press itself (no click). Every frame the dimming moves 0.01
// towards its target, and the run stays paused for as long as any dimming shows: from
// the first frame after the press, through the 30 frames of the fade-out after a resume.
// Escape and P toggle it too, and losing the focus (another window, a hidden page) pauses
// a running game, so a run is never lost to a switched tab.
//
// The overlay's buttons live on the interface layer only: they test the first touch
// point against themselves as drawn, not the world's pointer events, and fade with the
// dimming. The switches show their state as their frame (0 off, 1 on), silence or bring
// back the playing loop at once, and write their setting to music.ini only when they go,
// so effects started while the overlay is up still follow the old setting.
#pragma once

#include "game/globals.hpp"
#include "game/ui/ObjButton.hpp"

namespace snow {

class objButtonPause : public ObjButton {
    RT_OBJECT(objButtonPause, ObjButton)
    RT_FIELDS(alpha, alpha_target)
  public:
    double alpha = 0;         // opacity of the dimming
    double alpha_target = 0;  // 0 running, `dimmed` paused

    static constexpr double dimmed = 0.3;
    static constexpr double fade_step = 0.01;
    static constexpr double edge_gap = 40;  // from the view's right edge and its top

    void on_create() override;
    void on_begin_step() override { pin(); }  // before the pointer meets it
    void on_step() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override;
    // Replaces the pressed look and the click.
    void press_feedback() override { toggle(); }
    // Pauses, or resumes a pause; nothing once the run is over.
    void toggle();

  private:
    void pin();
    void open_overlay();
    void close_overlay();
    bool overlay_open_ = false;
};

// What the overlay's buttons share: the touch test on the interface layer, the fade with
// the dimming, and drawing there.
class pause_overlay_button : public ObjButton {
    RT_OBJECT(pause_overlay_button, ObjButton)
  public:
    void on_create() override;
    void on_step() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override;
    // The world's pointer events are not for these buttons.
    void on_pointer_pressed() override {}
    void on_pointer_released() override {}
    void on_pointer_leave() override {}
    void on_pointer_released_anywhere() override {}

    // Each button's place on the interface layer.
    virtual void place() {}

  protected:
    objButtonPause* pause_button() const { return w().first<objButtonPause>(); }
    double gui_w() const { return w().gui_w; }
    double gui_h() const { return w().gui_h; }
    virtual double shown_frame() const { return 0; }
    // The bottom row's height and the gap kept from the side edges.
    static constexpr double row = 0.8;
    static constexpr double side_gap = 24;

  private:
    void test_touch();
};

// Resume.
class objPausePlay : public pause_overlay_button {
    RT_OBJECT(objPausePlay, pause_overlay_button)
  public:
    void on_create() override;
    void place() override;
    void action() override;
};

// Back to the menu; the fade runs while the game stays paused.
class objPauseHome : public pause_overlay_button {
    RT_OBJECT(objPauseHome, pause_overlay_button)
  public:
    void on_create() override;
    void place() override;
    void action() override;
};

// A sound switch: its frame is the setting, flipped by the action.
class pause_switch : public pause_overlay_button {
    RT_OBJECT(pause_switch, pause_overlay_button)
  public:
    void on_create() override;
    void action() override;
    void on_clean_up() override { write_setting(level()); }
    bool on() const { return image_index != 0; }

  protected:
    // The setting as the switch leaves it: off is 0; on keeps the level the settings
    // screen chose (a switch turned on from 0 is full), so the two always agree.
    double level() const { return on() ? (saved_level > 0 ? saved_level : 1) : 0; }
    double saved_level = 1;  // the setting when the overlay opened
    double shown_frame() const override { return on() ? 1 : 0; }
    virtual double saved_setting() { return 1; }
    virtual void write_setting(double) {}
    // The handle of the loop the switch silences (in the globals).
    virtual int loop_handle() const { return 0; }
};

// Music on and off; silences the playing music.
class objPauseMusic : public pause_switch {
    RT_OBJECT(objPauseMusic, pause_switch)
  public:
    void on_create() override;
    void place() override;

  protected:
    double saved_setting() override;
    void write_setting(double v) override;
    int loop_handle() const override { return global().music; }
};

// Effects on and off; silences the playing ambience (the wind). Effects themselves
// follow once the overlay has closed and the setting is written.
class objPauseSfx : public pause_switch {
    RT_OBJECT(objPauseSfx, pause_switch)
  public:
    void on_create() override;
    void place() override;

  protected:
    double saved_setting() override;
    void write_setting(double v) override;
    int loop_handle() const override { return global().ambience; }
};

}  // namespace snow
