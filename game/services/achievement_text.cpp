/*
 * Turns an achievement rule and the player's progress into the words of the trophies screen.
 * standing_of measures the progress once into value, target and reached, and
 * achievement_progress_text writes that standing out; the title and the request need the rule
 * alone. Flags (revive, bought) and counted statistics take separate paths, since a flag has no
 * amount to show.
 */
#include "game/services/achievement_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace snow {

namespace {

using m = achievement_rule::measure;

// Built on the first call and kept. The keys must equal the rule names letter for letter: a rule
// missing from here shows its raw name as its title. The views point at string literals, which
// live as long as the program.
const std::unordered_map<std::string_view, std::string_view>& titles() {
    static const std::unordered_map<std::string_view, std::string_view> t{
        {"ach_revive", "Second Chance"},
        {"ach_buy_character", "New Face"},
        {"ach_buy_body", "Fresh Jacket"},
        {"ach_buy_pants", "Sharp Trousers"},
        {"ach_buy_head", "Hat Trick"},
        {"ach_buy_boots", "Well Booted"},
        {"ach_buy_board", "New Ride"},
        {"ach_buy_gloves", "Warm Hands"},
        {"ach_max_meters_100", "First Hundred"},
        {"ach_max_meters_150", "Going Further"},
        {"ach_max_meters_200", "Double Century"},
        {"ach_max_meters_250", "Long Haul"},
        {"ach_max_meters_300", "Mountain Master"},
        {"ach_total_games_1", "First Run"},
        {"ach_total_games_10", "Warming Up"},
        {"ach_total_games_50", "Regular"},
        {"ach_total_games_100", "Centurion"},
        {"ach_total_games_500", "Snow Addict"},
        {"ach_total_games_1000", "Slope Legend"},
        {"ach_trees_touched_5", "Branch Brusher"},
        {"ach_trees_touched_50", "Tree Hugger"},
        {"ach_trees_touched_250", "Pine Pal"},
        {"ach_trees_touched_500", "Forest Friend"},
        {"ach_trees_touched_1000", "Timber!"},
        {"ach_coins_collected_10", "Pocket Money"},
        {"ach_coins_collected_100", "Coin Collector"},
        {"ach_coins_collected_500", "Piggy Bank"},
        {"ach_coins_collected_1000", "Treasure Hunter"},
        {"ach_coins_collected_5000", "Gold Rush"},
        {"ach_total_meters_100", "First Tracks"},
        {"ach_total_meters_1000", "A Kilometre"},
        {"ach_total_meters_5000", "Five Down"},
        {"ach_total_meters_10000", "Ten Down"},
        {"ach_total_meters_50000", "Long Distance"},
        {"ach_total_meters_100000", "Hundred K"},
        {"ach_total_spins_1", "Lucky Spin"},
        {"ach_total_spins_10", "Wheel Regular"},
        {"ach_total_spins_50", "Spin Doctor"},
        {"ach_total_spins_100", "Lord of the Wheel"},
    };
    return t;
}

// The order follows the outfit category numbers, 0 character to 6 board. Other numbers give "item"
// instead of reading past the array.
const char* category_noun(int category) {
    static constexpr const char* nouns[] = {"character",      "jacket", "pair of trousers",
                                            "pair of gloves", "hat",    "pair of boots",
                                            "board"};
    return category >= 0 && category < 7 ? nouns[category] : "item";
}

// The unit a count is written with, singular or plural.
const char* unit_of(m what, double n) {
    // n is the target, not the player's value: a target of 1 reads "0 / 1 run", and a target of 10
    // reads "1 / 10 runs".
    const bool one = n == 1;
    switch (what) {
        case m::max_meters:
        case m::total_meters:
            return "m";
        case m::total_games:
            return one ? "run" : "runs";
        case m::trees_touched:
            return one ? "tree" : "trees";
        case m::coins_collected:
            return one ? "coin" : "coins";
        case m::total_spins:
            return one ? "spin" : "spins";
        // Flags have no unit; achievement_progress_text returns before it asks for theirs.
        default:
            return "";
    }
}

// Brings each measure to a double so that all can share one standing. A category outside 0 to 6
// counts as not bought, which keeps the index within the array.
double value_of(const achievement_rule& r, const achievement_progress& p) {
    switch (r.what) {
        case m::revive:
            return p.revive ? 1 : 0;
        case m::bought:
            return r.category >= 0 && r.category < 7 && p.bought[static_cast<size_t>(r.category)]
                       ? 1
                       : 0;
        case m::max_meters:
            return static_cast<double>(p.max_meters);
        case m::total_games:
            return static_cast<double>(p.total_games);
        case m::trees_touched:
            return static_cast<double>(p.trees_touched);
        case m::coins_collected:
            return static_cast<double>(p.coins_collected);
        case m::total_meters:
            return p.total_meters;
        case m::total_spins:
            return static_cast<double>(p.total_spins);
    }
    return 0;
}

bool is_flag(m what) {
    return what == m::revive || what == m::bought;
}

}  // namespace

std::string grouped(long long n) {
    if (n < 0) n = 0;  // the game's counts never fall below 0
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left. "100000" has six: at i = 3
        // three are left, giving "100,000". The test on i keeps "100" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

achievement_standing standing_of(const achievement_rule& r, const achievement_progress& p) {
    achievement_standing s;
    s.value = value_of(r, p);
    // A flag's rule may leave at_least at its default 0, so the target is set to 1 here to match
    // the 0 or 1 from value_of.
    s.target = is_flag(r.what) ? 1 : r.at_least;
    // Taken from achievement_reached, not from comparing value and target, so the screen agrees
    // with the check that posts achievements to the game service.
    s.reached = achievement_reached(r, p);
    return s;
}

// Returns a view, not a copy: of a literal in the table, or of the rule's own name when no title
// is found.
std::string_view achievement_title(const achievement_rule& r) {
    const auto found = titles().find(r.name);
    return found == titles().end() ? r.name : found->second;
}

std::string achievement_ask(const achievement_rule& r) {
    // The threshold is a double; it is rounded to the nearest whole number for the text. The two
    // flag cases do not use it.
    const long long n = std::llround(r.at_least);
    const std::string count = grouped(n);
    switch (r.what) {
        case m::revive:
            return "Revive a run";
        case m::bought:
            return std::string("Wear a new ") + category_noun(r.category);
        case m::max_meters:
            return "Ride " + count + " m in one run";
        case m::total_games:
            // A target of 1 gets a sentence of its own, as "Ride 1 runs" would read badly; the
            // wheel below does the same.
            return n == 1 ? "Ride your first run" : "Ride " + count + " runs";
        case m::trees_touched:
            return "Brush " + count + " trees";
        case m::coins_collected:
            return "Collect " + count + " coins";
        case m::total_meters:
            return "Ride " + count + " m in all";
        case m::total_spins:
            return n == 1 ? "Spin the prize wheel" : "Spin the prize wheel " + count + " times";
    }
    return {};
}

std::string achievement_progress_text(const achievement_rule& r, const achievement_standing& s) {
    // Comes first, so that a reached flag also says "Done" and a count past its target is not
    // shown as "350 / 300 m".
    if (s.reached) return "Done";
    if (is_flag(r.what)) return "Not yet";
    // Whole units, rounded down: 299.9 m of 300 is not there yet.
    const long long value = static_cast<long long>(std::floor(std::max(0.0, s.value)));
    // The value was rounded down, the target goes to the nearest whole number: 1234.7 of 5000 m
    // gives "1,234 / 5,000 m".
    return grouped(value) + " / " + grouped(std::llround(s.target)) + " " +
           unit_of(r.what, s.target);
}

}  // namespace snow
