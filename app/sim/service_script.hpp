// The script's commands for the simulated game service, notifications and review
// prompt, and the game's clock:
//   signin ok|fail | review ok|fail | permission grant|refuse
//   notification arrive ID | clock YYYY-MM-DDTHH:MM:SS
// and the targets game_service.NAME, notifications.NAME and review.NAME of expect
// (service_commands.hpp reads and runs them). docs/SIM.md has the details.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/sim/script.hpp"

namespace sim {

bool is_service_verb(std::string_view verb);
// Fills c (kind service) from the line's words; rest is the line after the first two
// words (a notification's identifier may hold spaces). False with why.
bool parse_service_command(const std::vector<std::string>& w, std::string_view rest, command& c,
                           std::string& why);
bool is_service_target(std::string_view target);

}  // namespace sim
