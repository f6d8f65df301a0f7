// Rooms change behind a full-screen cover of snow colour. objTransition fades the cover
// in and then changes room; in the new room the controller's obj_fadein fades it out.
// Given no room (rm = none), the transition is the revive: when the cover is complete
// it clears the slope and lets the ended run go on. Neither reads the pause flag, so a
// transition started from the pause overlay completes while the game stays paused.
#pragma once

#include "game/game_object.hpp"

namespace snow {

// Opacity step per frame: faster when the game runs at 30 frames a second.
double transition_fade_step();

class objTransition : public GameObject {
    RT_OBJECT(objTransition, GameObject)
    RT_FIELDS(rm, alpha, fade)
  public:
    rt::room_id rm = rt::room_id::none;  // set at creation to the current room; none = revive
    double alpha = 0;
    double fade = 0;

    // The cover passes this opacity before the room changes, so it stays complete a
    // few frames first.
    static constexpr double change_at = 1.2;

    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui_end(rt::gfx::canvas& c) override;

  private:
    void revive();
};

class obj_fadein : public GameObject {
    RT_OBJECT(obj_fadein, GameObject)
    RT_FIELDS(alpha, fade)
  public:
    double alpha = 1;
    double fade = 0;

    void on_create() override;
    void on_end_step() override;
    void on_draw(rt::gfx::canvas&) override {}
    void on_draw_gui_end(rt::gfx::canvas& c) override;
};

// A room change is under way behind the cover: the screen is leaving.
bool leaving_room(const rt::world& w);

// Starts a room change behind the cover: to `room`, or the revive when room is none.
objTransition& start_transition(rt::world& w, rt::room_id room);
// The revive: when the cover is complete the slope clears and the ended run goes on.
inline objTransition& start_revive(rt::world& w) {
    return start_transition(w, rt::room_id::none);
}

}  // namespace snow
