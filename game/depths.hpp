// The depth bands of the game: larger depths draw first (behind). Slope elements and
// the rider sort among themselves by their y (depth -y, give or take a few units),
// between the trail and the snowfall; everything else sits in one of these bands.
#pragma once

namespace snow::depths {

inline constexpr double lake = 100;            // frozen lakes, flat on the snow under the trail
inline constexpr double trail = 99;            // trail marks, under everything on the slope
inline constexpr double shadows = 98;          // drop shadows, over the trail, under the slope
inline constexpr double snowfall = -100000;    // in front of the slope and the rider
inline constexpr double interface = -1000000;  // buttons such as pause
inline constexpr double panel = -100000000;    // the level-end panel; its buttons 100000 in front
inline constexpr double transition = -1e16;    // fades, in front of everything

}  // namespace snow::depths
