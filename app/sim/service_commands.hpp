// Runs the script's service commands (service_script.hpp) against a game, and reads the
// targets game_service.NAME, notifications.NAME and review.NAME.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.hpp"
#include "app/sim/service_script.hpp"
#include "game/game.hpp"

namespace sim {

// What a service target reads: a number or a text.
struct service_value {
    bool is_text = false;
    double number = 0;
    std::string text;
};
bool read_service_target(snow::game& g, const std::string& target, service_value& out,
                         std::string& why);

// Before the run: the commands and targets need the simulated services (clock does not).
bool validate_service_use(snow::game& g, const command& c, std::string& why);
// Runs a service command; false with why when it cannot (no such notification).
bool run_service_command(snow::game& g, const command& c, std::string& why);

}  // namespace sim
