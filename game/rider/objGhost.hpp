// The day's best run riding along: on the day's slope the rider's own figure, in its
// outfit, at low opacity, at the x the best run had at the rider's distance down the
// slope. No shadow, trail, sound or touch: it has no mask and nothing asks for it. When
// the rider passes the distance where the best run fell, the ghost stays there on the
// slope and fades out. It carves its own way: the pose of the way its path turns (right
// while its x grows, left while it falls), each pose's frames running as the rider's do.
//
// It records the run it rides along as well: the rider's x at every `step` of distance,
// which the level-end panel keeps as the new ghost when the run is the day's best.
#pragma once

#include <optional>

#include "game/game_object.hpp"
#include "game/rider/objPlayer.hpp"
#include "game/save/ghost_file.hpp"

namespace snow {

class objGhost : public GameObject {
    RT_OBJECT(objGhost, GameObject)
    RT_FIELDS(has_ghost, ghost_distance, ghost_x, ghost_y, alive, alpha, recorded, pose, frame)
  public:
    bool has_ghost = false;     // today's ghost was loaded
    double ghost_distance = 0;  // the ghost's distance down the slope
    double ghost_x = 0, ghost_y = 0;
    bool alive = false;  // still riding (false once the rider passed where it fell)
    double alpha = 0;    // opacity as drawn
    int recorded = 0;    // samples of this run so far
    objPlayer::pose_kind pose = objPlayer::pose_kind::right;
    double frame = 0;  // of the pose, as the rider's image_index

    // Under this much sideways travel per pixel down, the ghost keeps the pose it has.
    static constexpr double turn_slope = 0.05;

    static constexpr double riding_alpha = 0.4;
    static constexpr double fade_per_frame = 0.02;

    void on_create() override;
    void on_step() override;
    void on_draw(rt::gfx::canvas& c) override;

    // This run, ended at `distance`, as today's ghost: written to the data folder and
    // ridden from the next run on.
    void keep_recording(double distance);
    // Today's ghost as loaded (or as this run just kept); none without one.
    const ghost_track* best() const { return best_ ? &*best_ : nullptr; }

  private:
    void record(double distance, double rider_x);
    void follow(double distance, double rider_y);
    void carve(double distance);
    double carve_frames() const;

    std::optional<ghost_track> best_;
    ghost_track recording_;
    double last_distance_ = -1, last_x_ = 0;
};

}  // namespace snow
