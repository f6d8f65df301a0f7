/*
 * Recognises the service verbs and targets of a script and checks their arguments without touching
 * a game. The accepted argument is stored as text in the command, to be acted on when the run
 * reaches it.
 */
#include "app/sim/service_script.hpp"

#include "runtime/core/clock.hpp"

namespace sim {

bool is_service_verb(std::string_view verb) {
    return verb == "signin" || verb == "review" || verb == "permission" || verb == "notification" ||
           verb == "clock";
}

bool parse_service_command(const std::vector<std::string>& w, std::string_view rest, command& c,
                           std::string& why) {
    const std::string& verb = w[0];
    c.type = command::kind::service;
    c.name = verb;
    auto one_of = [&](const char* a, const char* b) {
        if (w.size() == 2 && (w[1] == a || w[1] == b)) {
            c.value = w[1];
            return true;
        }
        why = "expected " + verb + " " + a + "|" + b;
        return false;
    };
    if (verb == "signin" || verb == "review") return one_of("ok", "fail");
    if (verb == "permission") return one_of("grant", "refuse");
    if (verb == "clock") {
        rt::date_time t;
        // Parsed only as a check; the text is kept and parsed again when the clock is set.
        if (w.size() != 2 || !rt::game_clock::parse(w[1], t)) {
            why = "clock needs YYYY-MM-DDTHH:MM:SS";
            return false;
        }
        c.value = w[1];
        return true;
    }
    if (w.size() < 3 || w[1] != "arrive") {
        why = "expected notification arrive ID";
        return false;
    }
    // Taken from the raw rest of the line, not from w[2], so an identifier of several words keeps
    // its spaces.
    c.value = std::string(rest);
    return true;
}

bool is_service_target(std::string_view target) {
    return target.rfind("game_service.", 0) == 0 || target.rfind("notifications.", 0) == 0 ||
           target.rfind("review.", 0) == 0;
}

}  // namespace sim
