/*
 * Turns script text into a list of commands and stops at the first bad line with a message that
 * quotes it. Each line takes the same path: its control bytes are checked, its comment is cut off,
 * the rest is split into words, and the first word picks the branch that checks and stores the
 * others. Settings lines fill the settings object instead of the list and are accepted only while
 * the list is still empty. Numbers are checked for form and range here, but object, room and field
 * names are only copied.
 */
#include "app/sim/script.hpp"

#include <climits>

#include "app/sim/service_script.hpp"
#include "runtime/core/clock.hpp"
#include "runtime/core/excerpt.hpp"
#include "runtime/core/number_text.hpp"
#include "runtime/core/world.hpp"
#include "runtime/input/input.hpp"
#include "runtime/services/ad_service.hpp"

namespace sim {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// A word of the line and where it starts, so that `set` can take the rest of the line.
struct word {
    // The text is a copy, while at is a byte offset into the line that was split: "set  a.b  x y"
    // gives offsets 0, 5, 10 and 12.
    std::string text;
    size_t at;
};

// The line without its comment: '#' counts at the start or after a blank only.
std::string_view strip_comment(std::string_view line) {
    // In "expect o#1.x == 2 # note" the first '#' follows a letter and stays, the second follows a
    // space and cuts. There is no escape, so a text value for set cannot hold a word that begins
    // with '#'.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || is_blank(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::vector<word> split_words(std::string_view line) {
    std::vector<word> out;
    size_t i = 0;
    // Blanks at the end of the line leave start equal to i, and the test before push_back keeps
    // that from adding an empty word.
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) out.push_back({std::string(line.substr(start, i - start)), start});
    }
    return out;
}

// Control bytes have no place in a script; a NUL, say, would cut a word short for any
// reader that stops at it.
int first_control_byte(std::string_view line) {
    // Unsigned matters: as a signed char, a UTF-8 byte from 0x80 up would be negative, fall below
    // 0x20 and be refused. No hit is -1 because 0 is a real one, the NUL.
    for (unsigned char c : line)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return c;
    return -1;
}

bool is_op(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// fps_real is left out because it is also a command; parse_script decides which one a line means.
bool is_setting(const std::string& verb) {
    return verb == "seed" || verb == "now" || verb == "display" || verb == "platform";
}

}  // namespace

std::string line_error(int line, const std::string& why, std::string_view text) {
    return "line " + std::to_string(line) + ": " + why + ": " + rt::quote_excerpt(text, 60);
}

bool parse_script(const std::string& source, std::vector<command>& out, std::string& error) {
    script_settings ignored;
    return parse_script(source, out, ignored, error);
}

bool parse_script(const std::string& source, std::vector<command>& out, script_settings& settings,
                  std::string& error) {
    // out has to arrive empty: commands are appended to it, and its being empty is what lets
    // settings lines through. After a failure, out and settings keep what the lines before the bad
    // one gave.
    std::string_view rest = source;
    // Left in place, the mark would stick to the first word, and a '#' right after it would no
    // longer start a comment.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
    int number = 0;
    while (!rest.empty()) {
        ++number;
        const size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // This has to come before the control byte check, which would otherwise refuse every line
        // of a file with CRLF endings.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        auto fail = [&](const std::string& why) {
            error = line_error(number, why, raw);
            return false;
        };
        // The raw line is searched, so a control byte inside a comment fails the script too.
        if (const int c = first_control_byte(raw); c >= 0)
            return fail("a control character " + rt::quote_excerpt(std::string(1, char(c))) +
                        " in the line");
        const std::string_view line = strip_comment(raw);
        const std::vector<word> words = split_words(line);
        if (words.empty()) continue;
        std::vector<std::string> w;
        for (const word& x : words) w.push_back(x.text);

        command c{};
        c.line = number;
        c.text = std::string(raw);
        std::string why;
        // Stores into c.n only on success and otherwise leaves the reason in why. The upper limit
        // for wait, 2147483647, still fits a long of 32 bits.
        auto whole = [&](const char* what, const std::string& s, long long min, long long max) {
            long long v = 0;
            if (!rt::parse_whole(what, s, min, max, v, why)) return false;
            c.n = static_cast<long>(v);
            return true;
        };
        auto real = [&](const char* what, const std::string& s, double& v,
                        const rt::real_bounds& b = {}) {
            return rt::parse_real(what, s, b, v, why);
        };

        const std::string& verb = w[0];
        // Before the first command fps_real is a setting, after it a command. With "fps_real 30",
        // "wait 1" and "fps_real 60" on three lines, 30 goes to settings and 60 becomes a command
        // that follows the wait.
        const bool fps_setting = verb == "fps_real" && out.empty();
        if (is_setting(verb) || fps_setting) {
            // Settings shape the game before frame 0, so they cannot follow a command.
            if (!out.empty()) return fail("'" + verb + "' must come before every other command");
            if (w.size() != 2) return fail("expected " + verb + " VALUE");
            if (verb == "seed") {
                // A seed may use all 64 bits, so it cannot go through whole, whose value is a
                // signed long long.
                std::uint64_t seed = 0;
                if (!rt::parse_whole("seed", w[1], UINT64_MAX, seed, why)) return fail(why);
                settings.seed = seed;
            } else if (verb == "now") {
                rt::date_time t;
                if (!rt::game_clock::parse(w[1], t)) return fail("now needs YYYY-MM-DDTHH:MM:SS");
                settings.now = w[1];
            } else if (verb == "display") {
                int dw = 0, dh = 0;
                if (!rt::parse_size("display", w[1], 1, max_display_side, dw, dh, why))
                    return fail(why);
                settings.display_w = dw;
                settings.display_h = dh;
            } else if (verb == "fps_real") {
                // whole writes to c.n, which is only borrowed here: c is dropped at the end of
                // this branch.
                if (!whole("fps_real", w[1], min_fps_real, max_fps_real)) return fail(why);
                settings.fps_real = static_cast<int>(c.n);
            } else {
                rt::os_type os;
                if (!rt::os_from_name(w[1], os))
                    return fail("platform needs other, android or ios");
                settings.platform = w[1];
            }
            // Nothing joins the list, so more settings may follow. A setting given twice keeps the
            // later value.
            continue;
        }
        if (verb == "wait") {
            if (w.size() != 2) return fail("expected wait N");
            if (!whole("wait", w[1], 0, max_frames)) return fail(why);
            c.type = command::kind::wait;
        } else if (verb == "fps_real") {
            if (w.size() != 2) return fail("expected fps_real N");
            if (!whole("fps_real", w[1], min_fps_real, max_fps_real)) return fail(why);
            c.type = command::kind::fps_real;
        } else if (verb == "touch") {
            // The length test comes first because w[1] and w[2] are read for all three actions.
            // "touch down 0 10 20" gives n 0, x 10 and y 20.
            if (w.size() < 3) return fail("expected touch down|move|up I ...");
            if (!whole("touch point", w[2], 0, rt::input_state::touch_count - 1)) return fail(why);
            if (w[1] == "down" || w[1] == "move") {
                if (w.size() != 5) return fail("expected touch " + w[1] + " I X Y");
                if (!real("touch X", w[3], c.x) || !real("touch Y", w[4], c.y)) return fail(why);
                c.type = w[1] == "down" ? command::kind::touch_down : command::kind::touch_move;
            } else if (w[1] == "up") {
                if (w.size() != 3) return fail("expected touch up I");
                c.type = command::kind::touch_up;
            } else {
                return fail("unknown touch action " + rt::quote_excerpt(w[1]));
            }
        } else if (verb == "key") {
            if (w.size() != 3 || (w[1] != "down" && w[1] != "up"))
                return fail("expected key down|up NAME");
            const auto k = rt::key_from_name(w[2]);
            if (!k) return fail("unknown key " + rt::quote_excerpt(w[2]));
            c.n = static_cast<long>(*k);
            c.type = w[1] == "down" ? command::kind::key_down : command::kind::key_up;
        } else if (verb == "focus") {
            if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained"))
                return fail("expected focus lost|gained");
            c.type = w[1] == "lost" ? command::kind::focus_lost : command::kind::focus_gained;
        } else if (verb == "goto") {
            if (w.size() != 2) return fail("expected goto ROOM");
            c.type = command::kind::go;
            c.name = w[1];
        } else if (verb == "set") {
            if (w.size() < 3) return fail("expected set TARGET VALUE");
            c.type = command::kind::set;
            c.target = w[1];
            // A text value may hold spaces: the rest of the line is the value.
            const size_t start = words[2].at;
            // Blanks inside the value survive and those after it do not: "set global.name  a  b #
            // x" has start 17 and stop 21, which gives "a  b" with both inner spaces.
            const size_t stop = words.back().at + words.back().text.size();
            c.value = std::string(line.substr(start, stop - start));
        } else if (verb == "expect") {
            // A second word count is always taken as the counting form, so "expect count == 5"
            // fails for its length instead of reading a target named count.
            if (w.size() >= 2 && w[1] == "count") {
                if (w.size() != 5 || !is_op(w[3])) return fail("expected expect count OBJECT OP N");
                // The number is parsed only to refuse bad text early; the command keeps the word
                // as written.
                double n = 0;
                if (!real("count", w[4], n)) return fail(why);
                c.type = command::kind::expect_count;
                c.name = w[2];
                c.op = w[3];
                c.value = w[4];
            } else if (w.size() == 5 && w[2] == "~") {
                double v = 0;
                if (!real("expect ~", w[3], v)) return fail(why);
                if (!real("tolerance", w[4], v, {0})) return fail(why);
                c.type = command::kind::expect_near;
                c.target = w[1];
                c.value = w[3];
                c.tolerance = w[4];
            } else if (w.size() == 4 && is_op(w[2])) {
                // The value may be a text, so it is not parsed as a number here. Being exactly one
                // word, it cannot contain spaces.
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
            // These two events carry a status and a type, each from 0 to 3, and both must be
            // given. Any other event must have no numbers, and its x and y stay 0.
            const bool numbers =
                k == rt::consent_reply::kind::updated || k == rt::consent_reply::kind::form_closed;
            long long status = 0, type = 0;
            if (numbers) {
                if (w.size() != 4) return fail("expected consent " + w[1] + " STATUS TYPE");
                if (!rt::parse_whole("consent STATUS", w[2], 0, 3, status, why) ||
                    !rt::parse_whole("consent TYPE", w[3], 0, 3, type, why))
                    return fail(why);
            } else if (w.size() != 2) {
                return fail("expected consent " + w[1]);
            }
            c.type = command::kind::consent_event;
            c.value = w[1];
            c.x = static_cast<double>(status);
            c.y = static_cast<double>(type);
        } else if (verb == "dump") {
            if (w.size() != 2) return fail("expected dump PATH");
            c.type = command::kind::dump;
            c.name = w[1];
        } else if (verb == "create") {
            if (w.size() != 4) return fail("expected create OBJECT X Y");
            if (!real("create X", w[2], c.x) || !real("create Y", w[3], c.y)) return fail(why);
            c.type = command::kind::create;
            c.name = w[1];
        } else if (verb == "spawn") {
            if (w.size() != 2 || (w[1] != "off" && w[1] != "on"))
                return fail("expected spawn off|on");
            c.type = command::kind::spawn;
            c.n = w[1] == "on";
        } else if (verb == "device") {
            if (w.size() != 3 || (w[1] != "reduced_motion" && w[1] != "vibrator") ||
                (w[2] != "on" && w[2] != "off"))
                return fail("expected device reduced_motion|vibrator on|off");
            c.type = command::kind::device;
            c.name = w[1];
            c.n = w[2] == "on";
        } else if (verb == "destroy") {
            if (w.size() != 2) return fail("expected destroy OBJECT or OBJECT#K");
            c.type = command::kind::destroy;
            // The "#K" part stays in the target. A blank before it would make it a comment:
            // "destroy o #1" is read as "destroy o".
            c.target = w[1];
        } else if (is_service_verb(verb)) {
            // A notification's identifier may hold spaces: the rest of the line is the value.
            const size_t stop = words.back().at + words.back().text.size();
            const std::string_view argument =
                w.size() > 2 ? std::string_view(line).substr(words[2].at, stop - words[2].at)
                             : std::string_view{};
            if (!parse_service_command(w, argument, c, why)) return fail(why);
        } else {
            return fail("unknown command " + rt::quote_excerpt(verb));
        }
        // From the first command added here, the settings that are not also commands are refused.
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace sim
