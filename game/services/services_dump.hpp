// What the platform services hold, for the sim's dump: {"ads": {...}}. The ads show the
// simulated network's state (what the game asked for and what it holds) and the
// advertising controller's consent strings; with no network, {"backend": "none"}.
#pragma once

#include <string>

#include "runtime/core/world.hpp"

namespace snow {

std::string services_json(rt::world& w);

}  // namespace snow
