#include "game/wheel/prize_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace snow {

namespace {

using cat = outfit_category;
constexpr prize_payout coins(int n) {
    return {n, std::nullopt};
}
constexpr prize_payout item(outfit_category c) {
    return {0, c};
}

// Counter-clockwise from 0: segment k holds the rests in (36 k, 36 (k + 1)], the first
// one from 0 itself. An item's name is its category's prize name.
constexpr std::array<wheel_prize, wheel_segments> segments{{
    {"Character", item(cat::character)},
    {"Gloves", item(cat::gloves)},
    {"100", coins(100)},
    {"Pants", item(cat::pants)},
    {"Board", item(cat::board)},
    {"Boots", item(cat::boots)},
    {"25", coins(25)},
    {"Helmet", item(cat::head)},
    {"50", coins(50)},
    {"Body", item(cat::body)},
}};

}  // namespace

const wheel_prize& segment_at(double angle) {
    double a = std::fmod(angle, 360);
    if (a < 0) a += 360;
    // ceil puts a border with the segment below it; 0 itself belongs to the first.
    const int k = a <= segment_degrees ? 0 : static_cast<int>(std::ceil(a / segment_degrees)) - 1;
    return segments[static_cast<size_t>(std::min(k, wheel_segments - 1))];
}

prize_payout prize_of(std::string_view name) {
    for (const wheel_prize& p : segments)
        if (p.name == name) return p.pays;
    return {};
}

}  // namespace snow
