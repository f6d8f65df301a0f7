/*
 * Connects the game to the phone's game service: sign-in, achievements and the leaderboard. The
 * calls to the service do nothing on systems without one. Progress comes from two places, flags in
 * the save and statistics in the globals, and each rule it satisfies is posted.
 */
#include "game/services/game_service_calls.hpp"

#include "game/game_context.hpp"
#include "game/game_object.hpp"
#include "game/save/gamedata_batch.hpp"
#include "game/save/save_keys.hpp"
#include "game/services/achievements.hpp"
#include "game/services/platform_services.hpp"

namespace snow {

namespace keys = save_keys;

namespace {

game_context& ctx(rt::world& w) {
    return w.context_as<game_context>();
}

bool available(rt::world& w) {
    return has_game_service(w.os);
}

}  // namespace

achievement_progress read_achievement_progress(rt::world& w) {
    game_context& c = ctx(w);
    achievement_progress p;
    {
        // The inner block ends the batch as soon as the flags are read.
        gamedata_batch b(c.save);
        p.revive = b.read(keys::revive) != 0;
        // bought holds seven entries, so outfit_categories must not exceed 7.
        for (int k = 0; k < keys::outfit_categories; ++k)
            p.bought[static_cast<size_t>(k)] = b.read(keys::buy_key(k), keys::buy_default) != 0;
    }
    const Globals& g = c.global;
    p.max_meters = g.max_meters;
    p.total_games = g.total_games;
    p.trees_touched = g.trees_touched;
    p.coins_collected = g.coins_collected;
    p.total_meters = g.total_meters;
    p.total_spins = g.total_spins;
    return p;
}

void scr_signin_mobile(rt::world& w) {
    if (!available(w)) return;
    rt::game_service& gs = *ctx(w).services.game;
    if (!gs.signed_in()) gs.sign_in();
}

void scr_achievementpost_mobile(rt::world& w, const std::string& id) {
    if (!available(w)) return;
    ctx(w).services.game->post_achievement(id);
}

void scr_achievementsshow_mobile(rt::world& w) {
    if (!available(w)) return;
    ctx(w).services.game->show_achievements();
}

void scr_leaderboardpost_mobile(rt::world& w) {
    if (!available(w)) return;
    game_context& c = ctx(w);
    c.services.game->post_score(c.services.ids.leaderboard, c.global.highscore);
}

void scr_leaderboardshow_mobile(rt::world& w) {
    if (!available(w)) return;
    ctx(w).services.game->show_leaderboards();
}

void scr_achievements_check_progress(rt::world& w) {
    if (!available(w)) return;
    game_context& c = ctx(w);
    // Read once before the loop, so all the rules are judged on the same progress and the save is
    // not read again for each.
    const achievement_progress p = read_achievement_progress(w);
    // Nothing here remembers earlier posts: each check posts again all that has been reached.
    for (const achievement_rule& r : achievement_rules)
        if (achievement_reached(r, p)) scr_achievementpost_mobile(w, c.services.ids.of(r.name));
}

// The achievements are posted before the view is asked for, so that it can include those just
// reached. No step checks how the one before it went.
void open_achievements_view(rt::world& w) {
    scr_signin_mobile(w);
    scr_achievements_check_progress(w);
    scr_achievementsshow_mobile(w);
}

void open_leaderboards_view(rt::world& w) {
    scr_signin_mobile(w);
    scr_leaderboardshow_mobile(w);
}

}  // namespace snow
