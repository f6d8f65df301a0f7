// The sim's script language: one command per line; '#' at the start of a line or after a
// space or tab starts a comment (so OBJECT#K.NAME needs no escape).
//   wait N | touch down I X Y | touch move I X Y | touch up I | key down NAME
//   key up NAME | focus lost | focus gained | goto ROOM | set TARGET VALUE | expect TARGET OP VALUE
//   expect TARGET ~ VALUE TOL | expect count OBJECT OP N | dump PATH
//   create OBJECT X Y | destroy OBJECT[#K] | fps_real N | spawn off|on
//   ad auto off|on | ad FORMAT EVENT | consent EVENT [STATUS TYPE]
//   signin ok|fail | review ok|fail | permission grant|refuse
//   notification arrive ID | clock YYYY-MM-DDTHH:MM:SS
// Before any of those, a script may fix the run's settings (a recording does):
//   seed N | now YYYY-MM-DDTHH:MM:SS | display WxH | platform other|android|ios | fps_real N
// TARGET is global.NAME, OBJECT.NAME or OBJECT#K.NAME. docs/SIM.md has the details.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
        focus_lost,  // the window lost the focus, or the page was hidden
        focus_gained,
        go,
        set,
        expect,
        expect_near,
        expect_count,
        dump,
        create,
        destroy,
        fps_real,
        spawn,
        ad_auto,        // n: 1 on, 0 off
        ad_event,       // name: the format, value: the event
        consent_event,  // value: the event; x, y: status and type
        service,        // name: the verb, value: its argument (service_script.hpp)
        device          // name: reduced_motion or vibrator, n: 1 on, 0 off
    };
    kind type;
    int line = 0;
    std::string text;  // the line as written, for messages (quoted through line_error)
    long n = 0;        // frames, touch index, key, frame rate or spawner on (1) / off (0)
    double x = 0, y = 0;
    std::string target, op, value, tolerance, name;
};

// The run's settings a script fixes; those it leaves out stay as the options say.
struct script_settings {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> now;  // as written; checked by the parser
    std::optional<int> display_w, display_h;
    std::optional<std::string> platform;  // other, android or ios
    std::optional<int> fps_real;
};

// The ranges scripts and the sim's options share.
constexpr long max_frames = 2147483647;
constexpr int max_display_side = 16384;
constexpr int min_fps_real = 1, max_fps_real = 10000;

// Parses the whole script; on the first bad line returns false with "line N: ..." in error.
bool parse_script(const std::string& source, std::vector<command>& out, std::string& error);
bool parse_script(const std::string& source, std::vector<command>& out, script_settings& settings,
                  std::string& error);

// "line N: WHY: 'the line'", with the line cut short and escaped.
std::string line_error(int line, const std::string& why, std::string_view text);

}  // namespace sim
