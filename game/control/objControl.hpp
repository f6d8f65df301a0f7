// The game controller: one instance for the whole game, carried from room to room. It
// owns the run's distance world_y and turns the rider's downhill speed into the world
// scroll, keeps the lifetime statistics, counts play time and draws the run's
// heads-up display.
#pragma once

#include <memory>

#include "game/control/daily_spawner.hpp"
#include "game/control/snowfall.hpp"
#include "game/game_object.hpp"
#include "game/run_control.hpp"

namespace snow {

class objControl : public GameObject, public run_control {
    RT_OBJECT(objControl, GameObject)
    RT_FIELDS(world_y, timer, text_alpha, first_game)
  public:
    objControl() { persistent = true; }

    double world_y = 0;      // distance of this run, pixels; 100 pixels are a metre
    int timer = 0;           // seconds toward the next interstitial
    double text_alpha = 0;   // opacity of the control hint (above 1 draws opaque)
    bool first_game = true;  // read from the save file at launch

    // Count-downs.
    static constexpr int alarm_tick = 0;
    static constexpr int alarm_view = 1;
    static constexpr int alarm_window_centre = 2;

    void on_create() override;
    void on_room_start() override;
    void on_alarm(int k) override;
    void on_step() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui(rt::gfx::canvas& c) override;
    void on_clean_up() override;

    double run_distance() const override { return world_y; }
    void restart_interstitial_timer() override { timer = 0; }
    // Distance, score, coins and the rider's speeds stay as they were (control/revive.cpp).
    void revive_run() override;
    void keep_run_as_ghost() override;

    const snowfall* snow_particles() const { return snowfall_.get(); }
    // The hint's opacity as drawn: its own fade, less whatever the pause's dimming shows;
    // none once the run is over.
    double hint_opacity() const;

    // The hint shows during a player's first runs.
    static constexpr int hint_runs = 25;
    // Seconds without a rewarded ad before room starts show interstitials.
    static constexpr int interstitial_seconds = 40;

  private:
    void load_statistics();
    void interstitial_if_due();
    void keep_ad_controllers();
    void start_loops();
    void size_view();
    void draw_hud(rt::gfx::canvas& c);

    std::unique_ptr<snowfall> snowfall_;
    daily_spawner daily_;      // the day's slope, in a daily run
    bool ads_absent_ = false;  // the advertising controller removed itself: no ads here
};

}  // namespace snow
