// Random decisions, all drawn from the game's one generator. Chances are in percent,
// on a draw from 0 up to (not including) 100.
#pragma once

#include <initializer_list>

#include "runtime/core/random.hpp"

namespace snow {

bool percent_chance(rt::random_generator& rng, double percent);
// Rounds up or down at random, weighted by the fraction.
double round_chance(rt::random_generator& rng, double number);
double set_chance(rt::random_generator& rng, double percent, double if_hit, double otherwise);
// value1, chance1, value2, chance2, ... [default]: one draw; the first pair whose running
// sum of chances exceeds it wins; otherwise the default (0 when the count is even).
double multi_chance(rt::random_generator& rng, std::initializer_list<double> args);

}  // namespace snow
