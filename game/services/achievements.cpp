/*
 * Holds the achievements as a table of rules and tests one rule against the player's progress.
 * achievement_reached picks the figure named by the rule's measure and compares it with at_least,
 * or looks up a flag for a revive or a bought category. It keeps no state, so it answers the same
 * each time for the same progress.
 */
#include "game/services/achievements.hpp"

namespace snow {

namespace {
using m = achievement_rule::measure;
// Outfit category numbers.
constexpr int character = 0, body = 1, pants = 2, gloves = 3, head = 4, boots = 5, board = 6;
}  // namespace

// The category is stated in the row because the order does not follow the numbers: gloves, 3, come
// after board, 6. Rows of one measure are independent, so 150 max meters reach both the 100 and
// the 150 row. A row beyond achievement_count does not compile, while a missing one leaves a
// value-initialised rule at the end.
const std::array<achievement_rule, achievement_count> achievement_rules{{
    {"ach_revive", m::revive},
    {"ach_buy_character", m::bought, 0, character},
    {"ach_buy_body", m::bought, 0, body},
    {"ach_buy_pants", m::bought, 0, pants},
    {"ach_buy_head", m::bought, 0, head},
    {"ach_buy_boots", m::bought, 0, boots},
    {"ach_buy_board", m::bought, 0, board},
    {"ach_buy_gloves", m::bought, 0, gloves},
    {"ach_max_meters_100", m::max_meters, 100},
    {"ach_max_meters_150", m::max_meters, 150},
    {"ach_max_meters_200", m::max_meters, 200},
    {"ach_max_meters_250", m::max_meters, 250},
    {"ach_max_meters_300", m::max_meters, 300},
    {"ach_total_games_1", m::total_games, 1},
    {"ach_total_games_10", m::total_games, 10},
    {"ach_total_games_50", m::total_games, 50},
    {"ach_total_games_100", m::total_games, 100},
    {"ach_total_games_500", m::total_games, 500},
    {"ach_total_games_1000", m::total_games, 1000},
    {"ach_trees_touched_5", m::trees_touched, 5},
    {"ach_trees_touched_50", m::trees_touched, 50},
    {"ach_trees_touched_250", m::trees_touched, 250},
    {"ach_trees_touched_500", m::trees_touched, 500},
    {"ach_trees_touched_1000", m::trees_touched, 1000},
    {"ach_coins_collected_10", m::coins_collected, 10},
    {"ach_coins_collected_100", m::coins_collected, 100},
    {"ach_coins_collected_500", m::coins_collected, 500},
    {"ach_coins_collected_1000", m::coins_collected, 1000},
    {"ach_coins_collected_5000", m::coins_collected, 5000},
    {"ach_total_meters_100", m::total_meters, 100},
    {"ach_total_meters_1000", m::total_meters, 1000},
    {"ach_total_meters_5000", m::total_meters, 5000},
    {"ach_total_meters_10000", m::total_meters, 10000},
    {"ach_total_meters_50000", m::total_meters, 50000},
    {"ach_total_meters_100000", m::total_meters, 100000},
    {"ach_total_spins_1", m::total_spins, 1},
    {"ach_total_spins_10", m::total_spins, 10},
    {"ach_total_spins_50", m::total_spins, 50},
    {"ach_total_spins_100", m::total_spins, 100},
}};

bool achievement_reached(const achievement_rule& r, const achievement_progress& p) {
    switch (r.what) {
        case m::revive:
            return p.revive;
        case m::bought:
            // The range is tested first, so a category outside bought counts as not reached and is
            // not used as an index.
            return r.category >= 0 && r.category < static_cast<int>(p.bought.size()) &&
                   p.bought[static_cast<size_t>(r.category)];
        case m::max_meters:
            // The threshold itself counts: 100 reaches ach_max_meters_100 and 99 does not.
            return static_cast<double>(p.max_meters) >= r.at_least;
        case m::total_games:
            return static_cast<double>(p.total_games) >= r.at_least;
        case m::trees_touched:
            return static_cast<double>(p.trees_touched) >= r.at_least;
        case m::coins_collected:
            return static_cast<double>(p.coins_collected) >= r.at_least;
        case m::total_meters:
            return p.total_meters >= r.at_least;
        case m::total_spins:
            return static_cast<double>(p.total_spins) >= r.at_least;
    }
    // A measure without a case counts as not reached. With no default in the switch, compilers can
    // warn when a new measure is not handled.
    return false;
}

}  // namespace snow
