// What the objects under the controller ask of it, without knowing its type: the run's
// distance, the interstitial's timer and the day's ghost. objControl answers and lends itself
// through the context (game_context::control) for as long as it lives; the revive is what the
// controller's side of the game does behind a transition's complete cover.
#pragma once

namespace rt {
class world;
}

namespace snow {

class run_control {
  public:
    // The run's distance, pixels (objControl.world_y).
    virtual double run_distance() const = 0;
    // The seconds toward the next interstitial start again.
    virtual void restart_interstitial_timer() = 0;
    // The ended run goes on: the slope is cleared, the rider recentred, the panel gone.
    virtual void revive_run() = 0;
    // The ended daily run is the day's best: its recording becomes the day's ghost.
    virtual void keep_run_as_ghost() = 0;

  protected:
    ~run_control() = default;
};

}  // namespace snow
