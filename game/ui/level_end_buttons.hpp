// The five buttons of the level-end panel. Each takes its screen position from the
// panel every frame (so they ride down with its bounce), before the pointer is tested,
// and stands at the same place in the room for the hit test. Revive and Restart draw
// themselves on the interface layer with a caption; the other three are plain sprites
// in the world at the same screen places.
#pragma once

#include "game/ui/ObjButton.hpp"
#include "game/ui/objLevelEnd.hpp"

namespace snow {

// What every panel button shares: its panel, its offset from the centre of the view and
// from the panel's position, and its place on the interface layer.
class level_end_button : public ObjButton {
    RT_OBJECT(level_end_button, ObjButton)
    RT_FIELDS(panel, gui_x, gui_y)
  public:
    rt::instance_ref panel;
    double gui_x = 0, gui_y = 0;  // screen position, from the panel

    void attach(objLevelEnd& p);
    // Another place on the panel than the button's own (a panel without the ad buttons).
    void place(double x_offset, double y_offset);
    void on_begin_step() override { follow_panel(); }
    void on_step() override { follow_panel(); }
    // Home and the shop stand below the panel in the world; placed on the panel, they
    // draw on the interface layer with it, or it would cover them.
    void on_draw(rt::gfx::canvas& c) override {
        if (!on_panel_) draw_self(c);
    }
    void on_draw_gui(rt::gfx::canvas& c) override;

  protected:
    objLevelEnd* panel_instance() const;
    void follow_panel();
    // Offsets from the centre of the view and from the panel's position; each button
    // sets its own when created.
    double offset_x = 0, offset_y = 0;
    bool on_panel_ = false;
    // Revive and Restart: the sprite and its caption at the button's opacity.
    void draw_with_caption(rt::gfx::canvas& c, const char* caption) const;
};

template <class Button>
rt::instance_ref attach_button(objLevelEnd& panel, double depth) {
    Button& b = panel.w().template create<Button>(0, 0);
    b.depth = depth;
    b.attach(panel);
    return {b.id};
}

class objButtonRevive : public level_end_button {
    RT_OBJECT(objButtonRevive, level_end_button)
  public:
    void on_create() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override { draw_with_caption(c, "Revive"); }
    void action() override;
};

class objButtonRestart : public level_end_button {
    RT_OBJECT(objButtonRestart, level_end_button)
  public:
    void on_create() override;
    void on_step() override;  // Enter restarts, on a keyboard
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override { draw_with_caption(c, "Restart"); }
    void action() override;
};

class objButton2x : public level_end_button {
    RT_OBJECT(objButton2x, level_end_button)
  public:
    void on_create() override;
    void action() override;
};

class objButtonHome : public level_end_button {
    RT_OBJECT(objButtonHome, level_end_button)
  public:
    void on_create() override;
    void on_step() override;  // Escape goes home, on a keyboard
    void action() override;
};

class objButtonShopLevelEnd : public level_end_button {
    RT_OBJECT(objButtonShopLevelEnd, level_end_button)
  public:
    void on_create() override;
    void action() override;
};

}  // namespace snow
