// The game service's identifiers of the 39 achievements and of the leaderboard, read
// from assets/services/game_service.txt at start-up: configuration, not code.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace snow {

struct game_service_ids {
    static constexpr size_t id_length = 18;

    std::map<std::string, std::string, std::less<>> achievements;  // name -> identifier
    std::string leaderboard;

    // The identifier of an achievement named in achievements.hpp; empty for another name.
    const std::string& of(std::string_view name) const;
    // Parses "NAME IDENTIFIER" lines; every achievement and the leaderboard exactly once,
    // each identifier 18 letters, digits, - or _. False with "SOURCE line N: ..." (or what is
    // missing) in error.
    bool parse(std::string_view text, std::string& error, const std::string& source);
    bool load_file(const std::string& path, std::string& error);
};

}  // namespace snow
