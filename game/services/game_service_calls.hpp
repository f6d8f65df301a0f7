// The game's only way to the game service. Each routine does nothing on a platform
// without one; replies are not waited for: a post that fails (the player is not signed
// in) is dropped, and the next progress check posts again.
//
// For the level-end panel: scr_achievements_check_progress(w) and then
// scr_leaderboardpost_mobile(w), after the best score has been updated.
#pragma once

#include <string>

#include "game/services/achievements.hpp"
#include "runtime/core/world.hpp"

namespace snow {

// Starts the sign-in flow unless the player is signed in.
void scr_signin_mobile(rt::world& w);
// Unlocks one achievement by its service identifier.
void scr_achievementpost_mobile(rt::world& w, const std::string& id);
void scr_achievementsshow_mobile(rt::world& w);
// Submits the best score, highscore, to the leaderboard.
void scr_leaderboardpost_mobile(rt::world& w);
void scr_leaderboardshow_mobile(rt::world& w);
// Reads "revive" and the seven buy flags in one batch, then posts, in table order, every
// achievement whose condition holds (achievements.hpp).
void scr_achievements_check_progress(rt::world& w);
// What the conditions look at: "revive" and the buy flags as saved, the statistics as
// they stand. The trophies screen reads it too, where no game service exists.
achievement_progress read_achievement_progress(rt::world& w);

// For the menu's buttons: sign in if need be, post every reached achievement, open the
// achievements view; sign in if need be, open the leaderboards view.
void open_achievements_view(rt::world& w);
void open_leaderboards_view(rt::world& w);

}  // namespace snow
