// The sim's script language: one command per line, '#' starts a comment.
//   wait N | touch down I X Y | touch move I X Y | touch up I | key down NAME
//   key up NAME | goto ROOM | set TARGET VALUE | expect TARGET OP VALUE
//   expect TARGET ~ VALUE TOL | expect count OBJECT OP N | dump PATH
//   ad auto off|on | ad FORMAT EVENT | consent EVENT [STATUS TYPE]
// Before any of those, a script may fix the run's settings (a recording does):
//   seed N | now YYYY-MM-DDTHH:MM:SS | display WxH | platform other|android|ios
// TARGET is global.NAME, OBJECT.NAME or OBJECT#K.NAME. docs/SIM.md has the details.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct command {
    enum class kind {
        wait,
        touch_down,
        touch_move,
        touch_up,
        key_down,
        key_up,
        go,
        set,
        expect,
        expect_near,
        expect_count,
        dump,
        ad_auto,       // n: 1 on, 0 off
        ad_event,      // name: the format, value: the event
        consent_event  // value: the event; x, y: status and type
    };
    kind type;
    int line = 0;
    std::string text;  // the line as written, for messages
    long n = 0;        // frames, touch index or key
    double x = 0, y = 0;
    std::string target, op, value, tolerance, name;
};

// The run's settings a script fixes; those it leaves out stay as the options say.
struct script_settings {
    std::optional<unsigned long long> seed;
    std::optional<std::string> now;  // as written; checked by the parser
    std::optional<int> display_w, display_h;
    std::optional<std::string> platform;  // other, android or ios
};

// Parses the whole script; on the first bad line returns false with "line N: ..." in error.
bool parse_script(const std::string& source, std::vector<command>& out, std::string& error);
bool parse_script(const std::string& source, std::vector<command>& out, script_settings& settings,
                  std::string& error);

}  // namespace sim
