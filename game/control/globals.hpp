// The game's globals: run state, lifetime statistics and the handles of the playing
// music and ambience. One struct owned by the game, so that two games can live side by
// side in one test. Every global is listed by name for the tools.
#pragma once

#include "runtime/core/fields.hpp"

namespace snow {

struct Globals {
    // The run.
    double world_vsp = 0;  // scroll speed of the world, pixels per frame
    bool game_over = false;
    bool pause = false;
    int coins = 0;  // coins picked up in this run
    int score = 0;  // bonus points of this run: 5 per coin, 10 per tree
    bool shop_transition = false;
    double force_ratio = -1;
    int music = 0;     // voice of the current music; 0 = none
    int ambience = 0;  // voice of the current ambience; 0 = none

    // Lifetime statistics, loaded once per launch.
    int total_coins = 0;  // the wallet
    int coins_collected = 0;
    int trees_touched = 0;
    double total_meters = 0;
    int total_games = 0;
    int play_time = 0;  // seconds
    int total_spins = 0;
    int highscore = 0;
    int max_meters = 0;

    void list_fields(rt::field_visitor& v) {
        v.field("world_vsp", world_vsp);
        v.field("game_over", game_over);
        v.field("pause", pause);
        v.field("coins", coins);
        v.field("score", score);
        v.field("shop_transition", shop_transition);
        v.field("force_ratio", force_ratio);
        v.field("music", music);
        v.field("ambience", ambience);
        v.field("total_coins", total_coins);
        v.field("coins_collected", coins_collected);
        v.field("trees_touched", trees_touched);
        v.field("total_meters", total_meters);
        v.field("total_games", total_games);
        v.field("play_time", play_time);
        v.field("total_spins", total_spins);
        v.field("highscore", highscore);
        v.field("max_meters", max_meters);
    }
};

}  // namespace snow
