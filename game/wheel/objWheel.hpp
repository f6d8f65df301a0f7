// The prize wheel. A spin launches it at 25 to 35 degrees a frame; it loses 1.25 % of its
// speed a frame, ticks as it passes the borders of its ten segments, and the segment it
// rests in is granted in the next frame: coins, or an outfit item the player does not
// own yet, saved together with the wallet in one batch.
#pragma once

#include <string>

#include "game/game_object.hpp"
#include "game/outfit/outfit_catalogue.hpp"

namespace snow {

class objWheel : public GameObject {
    RT_OBJECT(objWheel, GameObject)
    RT_FIELDS(angle, wheel_speed, previous_wheel_speed, spinning, reward, last_click, free_spin,
              prize, prize_item)
  public:
    double angle = 0;        // degrees counter-clockwise, 0 <= angle < 360
    double wheel_speed = 0;  // degrees a frame, never negative
    double previous_wheel_speed = 0;
    bool spinning = false;  // a spin was started and its prize not granted yet
    std::string reward;     // the prize name of the segment the wheel rests in
    int last_click = 0;     // frames since the last tick
    bool free_spin = false;
    // The last prize granted: its name, and the item for an outfit prize (-1 for coins
    // or before the first).
    std::string prize;
    int prize_item = -1;

    // The ownership tables and maximum indices, from the catalogue load.
    outfit_ownership owned;

    static constexpr double scale = 0.75;
    static constexpr int spin_price = 50;
    static constexpr double launch_speed = 25, launch_spread = 10;
    static constexpr double slow_down = 0.0125;
    static constexpr int tick_gap = 5;  // a tick needs more frames than this since the last
    static constexpr int item_draws = 50;

    void on_create() override;
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;
    // Leaving the screen pays a spin still turning, or at rest and not yet granted: the
    // prize of the segment the wheel would come to rest in.
    void on_clean_up() override;

    // The spin button's request: the free spin first, else 50 coins, else the coin
    // counter's offer of a rewarded video. Nothing while the wheel turns.
    void request_spin();
    // At rest with its prize not yet granted (the frame after the rest).
    bool prize_pending() const { return spinning && wheel_speed == 0; }

  private:
    void launch();
    void tick();
    // The rest of the spin at once, step by step as the frames would turn it, unheard.
    void finish_spin();
    // Grants `reward` and saves it with the wallet; `show` creates the prize display.
    void grant(bool show);
    int draw_item(outfit_category c);

    // The spin turning is the day's free one: its use is saved with its prize.
    bool spin_is_free_ = false;
};

}  // namespace snow
