#include "game/services/game_service_ids.hpp"

#include <algorithm>
#include <cctype>

#include "game/services/achievements.hpp"
#include "runtime/core/excerpt.hpp"
#include "runtime/core/text_file.hpp"
#include "runtime/core/words.hpp"

namespace snow {

namespace {

bool known_achievement(std::string_view name) {
    return std::any_of(achievement_rules.begin(), achievement_rules.end(),
                       [&](const achievement_rule& r) { return r.name == name; });
}

bool valid_id(const std::string& id) {
    return id.size() == game_service_ids::id_length &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

}  // namespace

const std::string& game_service_ids::of(std::string_view name) const {
    static const std::string none;
    const auto it = achievements.find(name);
    return it == achievements.end() ? none : it->second;
}

bool game_service_ids::parse(std::string_view text, std::string& error, const std::string& source) {
    rt::line_reader in(text);
    std::string_view line;
    int n = 0;
    while (in.next(line)) {
        ++n;
        rt::word_reader words(rt::before_comment(line));
        std::string name, id;
        if (!words.read(name)) continue;
        const std::string where = source + " line " + std::to_string(n) + ": ";
        if (!words.read(id) || !words.at_end()) {
            error = where + "expected NAME IDENTIFIER";
            return false;
        }
        if (!valid_id(id)) {
            error = where + "identifier " + rt::quote_excerpt(id) +
                    " is not 18 letters, digits, - or _";
            return false;
        }
        std::string* target = nullptr;
        if (name == leaderboard_name)
            target = &leaderboard;
        else if (known_achievement(name))
            target = &achievements[name];
        if (!target) {
            error = where + "unknown name " + rt::quote_excerpt(name);
            return false;
        }
        if (!target->empty()) {
            error = where + name + " is given twice";
            return false;
        }
        *target = id;
    }
    for (const achievement_rule& r : achievement_rules) {
        if (of(r.name).empty()) {
            error = source + ": no identifier for " + std::string(r.name);
            return false;
        }
    }
    if (leaderboard.empty()) {
        error = source + ": no identifier for " + std::string(leaderboard_name);
        return false;
    }
    return true;
}

bool game_service_ids::load_file(const std::string& path, std::string& error) {
    std::string text;
    return rt::read_text_file(path, text, error) && parse(text, error, path);
}

}  // namespace snow
