// The main menu's buttons, and the way back to it from the other screens. The shop's
// button, which slides the menu away, has a file of its own (objButtonShop.hpp).
#pragma once

#include "game/ui/ObjButton.hpp"

namespace snow {

// Starts a run behind the cover.
class objButtonPlay : public ObjButton {
    RT_OBJECT(objButtonPlay, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

// Signs in when need be, posts every achievement reached, opens the achievements view.
class objButtonAchievements : public ObjButton {
    RT_OBJECT(objButtonAchievements, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

// Signs in when need be, opens the leaderboards view.
class objButtonLeaderboards : public ObjButton {
    RT_OBJECT(objButtonLeaderboards, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

// The gear: opens the settings as the shop's button opens the shop, the menu sliding
// away (objButtonShop.hpp). With the screen motion reduced, the menu fades instead.
class objButtonSettings : public ObjButton {
    RT_OBJECT(objButtonSettings, ObjButton)
    RT_FIELDS(sliding, camera_target)
  public:
    bool sliding = false;      // the slide-out is under way; the camera target is set
    double camera_target = 0;  // where the view's top is going, room pixels
    static constexpr int alarm_leave = 0;

    void on_create() override;
    void on_alarm(int k) override;
    void on_step() override;
    void action() override;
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
