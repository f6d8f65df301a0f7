// The settings screen's keeper: its title, and the focus the keys move among the rows.
// The first row has the focus when the screen opens; Up and Down move it, Left and
// Right lower or raise a level or switch a choice, Enter switches a choice. The
// vibration row stands only where the device can vibrate.
#pragma once

#include "game/game_object.hpp"

namespace snow {

class objSettingRow;

class objSettingsScreen : public GameObject {
    RT_OBJECT(objSettingsScreen, GameObject)
    RT_FIELDS(focus, rows)
  public:
    int focus = 0;  // the focused row, from 0 in the rows' order
    int rows = 0;   // rows shown

    void on_room_start() override;
    // Before the rows' step, which shows the focus, and before the pointer meets them.
    void on_begin_step() override;
    void on_draw(rt::gfx::canvas& c) override;
    void focus_row(const objSettingRow& row);

  private:
    objSettingRow* row(int k) const;
    void show_focus();
};

}  // namespace snow
