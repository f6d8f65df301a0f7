/*
 * Each routine spends exactly one draw of the generator per call, whatever the outcome.
 */
#include "game/util/chance.hpp"

#include <cmath>
#include <vector>

namespace snow {

bool percent_chance(rt::random_generator& rng, double percent) {
    return rng.random(100) <= percent;
}

double round_chance(rt::random_generator& rng, double number) {
    const double fraction = number - std::floor(number);
    // 2.3 becomes 3 on about 30 draws in 100, else 2; a whole number has equal floor and ceiling,
    // so it comes back unchanged.
    return percent_chance(rng, fraction * 100) ? std::ceil(number) : std::floor(number);
}

double set_chance(rt::random_generator& rng, double percent, double if_hit, double otherwise) {
    return percent_chance(rng, percent) ? if_hit : otherwise;
}

double multi_chance(rt::random_generator& rng, std::initializer_list<double> args) {
    const std::vector<double> a(args);
    const size_t pairs = a.size() / 2;
    const double fallback = a.size() % 2 ? a.back() : 0;
    const double draw = rng.random(100);
    double sum = 0;
    for (size_t i = 0; i < pairs; ++i) {
        sum += a[2 * i + 1];
        // With 5, 20, 7, 30, 9 a draw of 45 passes 20, stops at 50 and gives 7; a draw of 80 gives
        // 9.
        if (sum > draw) return a[2 * i];
    }
    return fallback;
}

}  // namespace snow
