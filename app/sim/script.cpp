#include "app/sim/script.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runtime/core/clock.hpp"
#include "runtime/core/world.hpp"
#include "runtime/input/input.hpp"
#include "runtime/services/ad_service.hpp"

namespace sim {
namespace {

bool to_long(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

bool is_op(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

}  // namespace

bool parse_script(const std::string& source, std::vector<command>& out, std::string& error) {
    script_settings ignored;
    return parse_script(source, out, ignored, error);
}

bool parse_script(const std::string& source, std::vector<command>& out, script_settings& settings,
                  std::string& error) {
    std::istringstream in(source);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        command c{};
        c.line = number;
        c.text = raw;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + raw;
            return false;
        };
        auto touch_index = [&](const std::string& s) {
            return to_long(s, c.n) && c.n >= 0 && c.n < rt::input_state::touch_count;
        };

        const std::string& verb = w[0];
        if (verb == "seed" || verb == "now" || verb == "display" || verb == "platform") {
            // Settings shape the game before frame 0, so they cannot follow a command.
            if (!out.empty()) return fail("'" + verb + "' must come before every other command");
            if (w.size() != 2) return fail("expected " + verb + " VALUE");
            if (verb == "seed") {
                unsigned long long seed = 0;
                char tail = 0;
                if (std::sscanf(w[1].c_str(), "%llu%c", &seed, &tail) != 1 || w[1][0] == '-')
                    return fail("seed needs a whole number");
                settings.seed = seed;
            } else if (verb == "now") {
                rt::date_time t;
                if (!rt::game_clock::parse(w[1], t)) return fail("now needs YYYY-MM-DDTHH:MM:SS");
                settings.now = w[1];
            } else if (verb == "display") {
                int dw = 0, dh = 0;
                char tail = 0;
                if (std::sscanf(w[1].c_str(), "%dx%d%c", &dw, &dh, &tail) != 2 || dw <= 0 ||
                    dh <= 0)
                    return fail("display needs WxH");
                settings.display_w = dw;
                settings.display_h = dh;
            } else {
                rt::os_type os;
                if (!rt::os_from_name(w[1], os))
                    return fail("platform needs other, android or ios");
                settings.platform = w[1];
            }
            continue;
        }
        if (verb == "wait") {
            if (w.size() != 2 || !to_long(w[1], c.n) || c.n < 0) return fail("expected wait N");
            c.type = command::kind::wait;
        } else if (verb == "touch") {
            if (w.size() < 3) return fail("expected touch down|move|up I ...");
            if (!touch_index(w[2])) return fail("touch point must be 0 to 3");
            if (w[1] == "down" || w[1] == "move") {
                if (w.size() != 5 || !to_double(w[3], c.x) || !to_double(w[4], c.y))
                    return fail("expected touch " + w[1] + " I X Y");
                c.type = w[1] == "down" ? command::kind::touch_down : command::kind::touch_move;
            } else if (w[1] == "up") {
                if (w.size() != 3) return fail("expected touch up I");
                c.type = command::kind::touch_up;
            } else {
                return fail("unknown touch action '" + w[1] + "'");
            }
        } else if (verb == "key") {
            if (w.size() != 3 || (w[1] != "down" && w[1] != "up"))
                return fail("expected key down|up NAME");
            const auto k = rt::key_from_name(w[2]);
            if (!k) return fail("unknown key '" + w[2] + "'");
            c.n = static_cast<long>(*k);
            c.type = w[1] == "down" ? command::kind::key_down : command::kind::key_up;
        } else if (verb == "goto") {
            if (w.size() != 2) return fail("expected goto ROOM");
            c.type = command::kind::go;
            c.name = w[1];
        } else if (verb == "set") {
            if (w.size() < 3) return fail("expected set TARGET VALUE");
            c.type = command::kind::set;
            c.target = w[1];
            // A string value may hold spaces: the rest of the line is the value.
            const auto at = line.find(w[1]) + w[1].size();
            const auto start = line.find_first_not_of(" \t", at);
            c.value = line.substr(start, line.find_last_not_of(" \t\r") + 1 - start);
        } else if (verb == "expect") {
            if (w.size() >= 2 && w[1] == "count") {
                if (w.size() != 5 || !is_op(w[3])) return fail("expected expect count OBJECT OP N");
                double dummy;
                if (!to_double(w[4], dummy)) return fail("bad number '" + w[4] + "'");
                c.type = command::kind::expect_count;
                c.name = w[2];
                c.op = w[3];
                c.value = w[4];
            } else if (w.size() == 5 && w[2] == "~") {
                double dummy;
                if (!to_double(w[3], dummy)) return fail("bad number '" + w[3] + "'");
                if (!to_double(w[4], dummy)) return fail("bad tolerance '" + w[4] + "'");
                c.type = command::kind::expect_near;
                c.target = w[1];
                c.value = w[3];
                c.tolerance = w[4];
            } else if (w.size() == 4 && is_op(w[2])) {
                c.type = command::kind::expect;
                c.target = w[1];
                c.op = w[2];
                c.value = w[3];
            } else {
                return fail("expected expect TARGET OP VALUE, TARGET ~ VALUE TOL or count");
            }
        } else if (verb == "ad") {
            rt::ad_format f;
            rt::ad_reply::kind k;
            if (w.size() == 3 && w[1] == "auto" && (w[2] == "on" || w[2] == "off")) {
                c.type = command::kind::ad_auto;
                c.n = w[2] == "on";
            } else if (w.size() == 3 && rt::ad_format_from_name(w[1], f) &&
                       rt::ad_kind_from_name(w[2], k)) {
                c.type = command::kind::ad_event;
                c.name = w[1];
                c.value = w[2];
            } else {
                return fail("expected ad auto on|off or ad FORMAT EVENT");
            }
        } else if (verb == "consent") {
            rt::consent_reply::kind k;
            if (w.size() < 2 || !rt::consent_kind_from_name(w[1], k))
                return fail("expected consent EVENT [STATUS TYPE]");
            const bool numbers =
                k == rt::consent_reply::kind::updated || k == rt::consent_reply::kind::form_closed;
            long status = 0, type = 0;
            if (numbers && (w.size() != 4 || !to_long(w[2], status) || !to_long(w[3], type) ||
                            status < 0 || status > 3 || type < 0 || type > 3))
                return fail("expected consent " + w[1] + " STATUS TYPE, each 0 to 3");
            if (!numbers && w.size() != 2) return fail("expected consent " + w[1]);
            c.type = command::kind::consent_event;
            c.value = w[1];
            c.x = static_cast<double>(status);
            c.y = static_cast<double>(type);
        } else if (verb == "dump") {
            if (w.size() != 2) return fail("expected dump PATH");
            c.type = command::kind::dump;
            c.name = w[1];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace sim
