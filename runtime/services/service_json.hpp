// A game-service, review, permission or notification reply's fields as one JSON object,
// for the debug log:
//   {"type": "review", "success": true}
// Empty for a reply of another service.
#pragma once

#include <string>

#include "runtime/core/async_event.hpp"

namespace rt {

std::string service_reply_json(const async_event& e);

}  // namespace rt
