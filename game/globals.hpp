// The game's globals: run state, lifetime statistics and the handles of the playing
// music and ambience. One struct owned by the game, so that two games can live side by
// side in one test. Every global is listed by name for the tools.
#pragma once

#include <cstdint>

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
    bool daily_run = false;  // the run rides the day's slope (game/control/daily_spawner.hpp)
    double force_ratio = -1;
    int music = 0;                    // voice of the current music; 0 = none
    int ambience = 0;                 // voice of the current ambience; 0 = none
    std::int64_t run_start_best = 0;  // the best score as this run started (a revive goes on)

    // Lifetime statistics, loaded once per launch.
    std::int64_t total_coins = 0;  // the wallet
    std::int64_t coins_collected = 0;
    std::int64_t trees_touched = 0;
    double total_meters = 0;
    std::int64_t total_games = 0;
    std::int64_t play_time = 0;  // seconds
    std::int64_t total_spins = 0;
    std::int64_t highscore = 0;
    std::int64_t max_meters = 0;

    RT_STRUCT_FIELDS(world_vsp, game_over, pause, coins, score, shop_transition, daily_run,
                     force_ratio, music, ambience, run_start_best, total_coins, coins_collected,
                     trees_touched, total_meters, total_games, play_time, total_spins, highscore,
                     max_meters)
};

}  // namespace snow
