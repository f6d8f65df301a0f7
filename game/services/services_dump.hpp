// What the platform services hold, for the sim's dump: {"ads": {...}, "game_service":
// {...}, "notifications": {...}, "review": {...}}, each the simulated service's state, or
// {"backend": "none"} where the platform has none. The ads add the advertising
// controller's consent strings.
#pragma once

#include <string>

#include "runtime/core/world.hpp"

namespace snow {

std::string services_json(rt::world& w);

}  // namespace snow
