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

// Back to the main menu.
class objButtonBack : public ObjButton {
    RT_OBJECT(objButtonBack, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

}  // namespace snow
