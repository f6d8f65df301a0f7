// What the game's own trophies screen says of each achievement: a short name, what it
// asks, and how far the player has come, all from the table's rule and the progress the
// game already keeps (achievements.hpp).
#pragma once

#include <string>

#include "game/services/achievements.hpp"

namespace snow {

// How far along a rule is: `value` of `target` (a flag counts 0 or 1 of 1).
struct achievement_standing {
    double value = 0, target = 1;
    bool reached = false;
};

achievement_standing standing_of(const achievement_rule& r, const achievement_progress& p);
// A short name, its own for each rule ("Mountain Master").
std::string_view achievement_title(const achievement_rule& r);
// What it asks: "Ride 300 m in one run", "Brush 1,000 trees".
std::string achievement_ask(const achievement_rule& r);
// "212 / 300 m"; "Done" once reached; "Not yet" for a flag.
std::string achievement_progress_text(const achievement_rule& r, const achievement_standing& s);
// Whole numbers with a comma every three digits: 100000 -> "100,000".
std::string grouped(long long n);

}  // namespace snow
