// The level-end panel: drops in from above with a bounce when a run ends, shows the
// run's score, the best score (on the day's slope, today's best) and the run's coins,
// saves the statistics and a daily run's best of the day, and carries
// five buttons (level_end_buttons.hpp). A yeti face on it cheers while the finger rests
// on Revive. Positions are screen positions on the interface layer.
#pragma once

#include <array>

#include "game/game_object.hpp"

namespace snow {

class objLevelEnd : public GameObject {
    RT_OBJECT(objLevelEnd, GameObject)
    RT_FIELDS(world_y, yeti_happy, yeti_index, new_best)
  public:
    double world_y = 0;       // the run's distance at the crash; never changes
    bool yeti_happy = false;  // the pointer is over Revive
    double yeti_index = 0;    // frame of the yeti face, in steps of 0.5
    bool new_best = false;    // the best score rose in this run: the mark and its sound

    static constexpr int alarm_cheer = 0;
    static constexpr int cheer_after = 40;  // the panel's first landing

    static constexpr rt::gfx::color text_colour{239, 237, 237};
    static constexpr rt::gfx::color new_best_colour{255, 204, 51};
    static constexpr rt::gfx::color new_best_outline{92, 58, 0};
    // Without an ad network: Home, Restart and the shop in one row across the panel.
    static constexpr std::array<double, 3> no_ads_row_x{-112, 0, 112};
    static constexpr double no_ads_row_y = 165;

    void on_create() override;
    void on_step() override;
    void on_alarm(int k) override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override;
    void on_clean_up() override;

    // The score shown and compared: the bonus points plus the whole metres.
    long long run_score() const;

  private:
    void create_buttons();
    void save_statistics();
    void move_yeti();
    void draw_new_best(rt::gfx::canvas& c) const;

    std::array<rt::instance_ref, 5> buttons_{};
    long long daily_best_ = 0;  // today's best, after this run, in a daily run
};

}  // namespace snow
