// The main menu's buttons, and the way back to it from the other screens. The shop's
// button, which slides the menu away, has a file of its own (objButtonShop.hpp).
#pragma once

#include "game/ui/ObjButton.hpp"
#include "game/ui/objButtonShop.hpp"

namespace snow {

// Starts a run behind the cover.
class objButtonPlay : public ObjButton {
    RT_OBJECT(objButtonPlay, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

// Signs in when need be, posts every achievement reached, opens the achievements view;
// where no game service exists, slides the menu away to the game's own trophies screen.
class objButtonAchievements : public menu_slide_button {
    RT_OBJECT(objButtonAchievements, menu_slide_button)
  public:
    void on_create() override;
    void action() override;
};

// Signs in when need be, opens the leaderboards view; where no game service exists,
// slides the menu away to the game's own records screen.
class objButtonLeaderboards : public menu_slide_button {
    RT_OBJECT(objButtonLeaderboards, menu_slide_button)
  public:
    void on_create() override;
    void action() override;
};

// The gear: opens the settings as the shop's button opens the shop, the menu sliding
// away (objButtonShop.hpp). With the screen motion reduced, the menu fades instead.
class objButtonSettings : public menu_slide_button {
    RT_OBJECT(objButtonSettings, menu_slide_button)
  public:
    void on_create() override;
    void action() override { slide_to(assets().rm_settings); }
};

// Back to the main menu; Delete and Escape do the same. Pinned every frame to the left
// edge of the view, so its entrance shows only vertically.
class objButtonBack : public ObjButton {
    RT_OBJECT(objButtonBack, ObjButton)
  public:
    void on_create() override;
    void on_begin_step() override { pin_to_left_edge(); }  // before the pointer meets it
    void on_step() override;
    void action() override;
};

}  // namespace snow
