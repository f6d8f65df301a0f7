// The wheel's ten segments of 36 degrees and what each pays: three coin prizes and one
// item of each outfit category. A border belongs to the segment below it, so a rest at
// exactly 36 degrees still pays "Character".
#pragma once

#include <optional>
#include <string_view>

#include "game/outfit/outfit_catalogue.hpp"

namespace snow {

inline constexpr int wheel_segments = 10;
inline constexpr double segment_degrees = 36;

// What a segment pays: coins, or an item of a category.
struct prize_payout {
    int coins = 0;
    std::optional<outfit_category> category;
};

// A segment: the name its art shows and the dump names it by, and its payout.
struct wheel_prize {
    std::string_view name;
    prize_payout pays;
};

// The segment of a resting angle (taken into 0 <= a < 360 first): "Character",
// "Gloves", "100", "Pants", "Board", "Boots", "25", "Helmet", "50" or "Body".
const wheel_prize& segment_at(double angle);
inline std::string_view prize_at(double angle) {
    return segment_at(angle).name;
}

// What the segment of this name pays; nothing for a name no segment has.
prize_payout prize_of(std::string_view name);

}  // namespace snow
