// The 39 achievements: each one's name and the condition that reaches it. Their
// identifiers at the game service are configuration (game_service_ids.hpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace snow {

// What the conditions look at: the save file's flags and the lifetime statistics.
struct achievement_progress {
    bool revive = false;
    std::array<bool, 7> bought{};  // by outfit category number, 0 character .. 6 board
    std::int64_t max_meters = 0, total_games = 0, trees_touched = 0, coins_collected = 0,
                 total_spins = 0;
    double total_meters = 0;
};

struct achievement_rule {
    enum class measure {
        revive,
        bought,  // category says which
        max_meters,
        total_games,
        trees_touched,
        coins_collected,
        total_meters,
        total_spins
    };
    std::string_view name;
    measure what;
    double at_least = 0;  // statistics: reached at this value
    int category = 0;     // bought: the outfit category
};

inline constexpr int achievement_count = 39;
// In the order a progress check posts them.
extern const std::array<achievement_rule, achievement_count> achievement_rules;
inline constexpr std::string_view leaderboard_name = "lb_best_score";

bool achievement_reached(const achievement_rule& r, const achievement_progress& p);

}  // namespace snow
