#include "game/wheel/prize_table.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace snow {

namespace {

// Counter-clockwise from 0: segment k holds the rests in (36 k, 36 (k + 1)], the first
// one from 0 itself.
constexpr std::array<std::string_view, wheel_segments> segment_names{
    "Character", "Gloves", "100", "Pants", "Board", "Boots", "25", "Helmet", "50", "Body"};

}  // namespace

std::string_view prize_at(double angle) {
    double a = std::fmod(angle, 360);
    if (a < 0) a += 360;
    // ceil puts a border with the segment below it; 0 itself belongs to the first.
    const int k = a <= segment_degrees ? 0 : static_cast<int>(std::ceil(a / segment_degrees)) - 1;
    return segment_names[static_cast<size_t>(std::min(k, wheel_segments - 1))];
}

prize_payout prize_of(std::string_view name) {
    for (outfit_category c : all_outfit_categories)
        if (info_of(c).prize_name == name) return {0, c};
    if (name == "25") return {25, std::nullopt};
    if (name == "50") return {50, std::nullopt};
    if (name == "100") return {100, std::nullopt};
    return {};
}

}  // namespace snow
