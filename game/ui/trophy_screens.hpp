// The game's own trophies and records, where the platform has no game service (the
// desktop, the browser): the menu's trophy and podium slide the menu away to them, as
// the bag does to the shop, and Back (Escape, Delete) leads to the menu again.
//
// objTrophies lists the 39 achievements of the game service's table, a page at a time:
// each row its short name, what it asks and how far the player has come, the reached
// ones lit. objRecords shows the best score and distance and the lifetime figures. Both
// read what the game already keeps (the statistics and the save file's flags) when
// made, and drop in from above with the room's entrance like the shop's displays.
#pragma once

#include <string>

#include "game/ui/ObjButton.hpp"

namespace snow {

// A screen's content: drops in like a button, but is no control.
class trophy_display : public ObjButton {
    RT_OBJECT(trophy_display, ObjButton)
  public:
    static constexpr double drop = 400;  // the entrance starts this far above
    void on_create() override;
    void press_feedback() override {}

  protected:
    void shape_entrance() override;
    // The screen's heading, centred at the top beside Back.
    void draw_heading(rt::gfx::canvas& c, const std::string& heading, const std::string& under);
};

class objTrophies : public trophy_display {
    RT_OBJECT(objTrophies, trophy_display)
    RT_FIELDS(page, reached, standings)
  public:
    static constexpr int per_page = 10;
    static constexpr double first_row = 165, row_step = 54, row_height = 48, row_width = 330;
    int page = 0;     // from 0
    int reached = 0;  // how many of the 39
    // One line an achievement, in the table's order: "ach_max_meters_300 no 212/300".
    std::string standings;

    static int pages();
    void on_create() override;
    void on_step() override;  // Left and Right turn the page
    void on_draw(rt::gfx::canvas& c) override;
    void turn(int by);

  private:
    void read_standings();
};

// The arrows under the list; image_xscale -1 turns back.
class objTrophyPage : public ObjButton {
    RT_OBJECT(objTrophyPage, ObjButton)
  public:
    void on_create() override;
    void action() override;
};

class objRecords : public trophy_display {
    RT_OBJECT(objRecords, trophy_display)
  public:
    static constexpr double first_row = 170, row_step = 66, row_height = 56, row_width = 330;
    void on_draw(rt::gfx::canvas& c) override;
};

// Seconds as a player reads them: "45 s", "12 min 5 s", "3 h 20 min".
std::string readable_duration(long long seconds);
// Metres as a player reads them: "850 m", then "12.4 km" from 10,000 m.
std::string readable_distance(double metres);

}  // namespace snow
