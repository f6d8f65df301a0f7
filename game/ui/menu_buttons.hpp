// The way into a run from the menu, and back from the shop. The menu and the shop grow
// their other buttons in their own rooms.
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

// Starts a run.
class objButtonPlay : public ObjButton {
    RT_OBJECT(objButtonPlay, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

// Back to the main menu; Delete and Escape do the same. Pinned every frame to the left
// edge of the view, so its entrance shows only vertically.
class objButtonBack : public ObjButton {
    RT_OBJECT(objButtonBack, ObjButton)
  public:
    static constexpr double edge_gap = 10;  // between the view's edge and the sprite
    void on_create() override;
    void on_begin_step() override { pin(); }  // before the pointer meets it
    void on_step() override;
    void action() override;

  private:
    void pin();
};

}  // namespace snow
