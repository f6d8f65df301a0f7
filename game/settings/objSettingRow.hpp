// One row of the settings screen: a level (the music and effects volumes, in steps of a
// quarter from off to full) or a choice of two (screen motion on or reduced, vibration
// on or off). The row shows its name and its value between a lower and a raise arrow.
// A touch on its left half lowers or switches, on its right half raises or switches;
// the keys reach it through the screen (objSettingsScreen), which keeps the focus.
//
// Every change is saved to music.ini at once and heard or seen at once: the music's
// gain follows its level, an effect plays at the effects' new level.
#pragma once

#include <string>

#include "game/ui/ObjButton.hpp"

namespace snow {

class objSettingRow : public ObjButton {
    RT_OBJECT(objSettingRow, ObjButton)
    RT_FIELDS(setting, focused, value)
  public:
    RT_ENUM(setting_kind, music, effects, motion, vibration)

    setting_kind setting = setting_kind::music;  // set by the room
    bool focused = false;                        // the screen's keys act on this row
    // What the row shows: the level from 0 to 1, or 1 (on) and 0 (reduced, off).
    double value = 0;

    static constexpr double level_step = 0.25;

    void on_create() override;
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
    // A touch focuses the row; the change itself is its sound, so no click.
    void press_feedback() override;
    void action() override;

    bool is_level() const {
        return setting == setting_kind::music || setting == setting_kind::effects;
    }
    // Lowers (-1) or raises (+1) a level by one step, or switches a choice either way.
    void change(int direction);
    std::string name() const;
    std::string value_text() const;

  private:
    double read_value();
};

// The next step of a level from `level` in `direction`, within 0 to 1: a level between
// steps (a hand-edited 0.3) goes to the step beside it.
double next_level(double level, int direction);

}  // namespace snow
