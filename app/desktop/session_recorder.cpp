/*
 * Turns a run into script text and hands it to the store in one write. The constructor tests the
 * path and lays down the header; input, room, set and fps_real each phrase one command for line(),
 * which puts a wait before it when frames have passed. They share text_ and written_frames_, the
 * sum of the waits so far, so calls must come in frame order, with finish last.
 */
#include "app/desktop/session_recorder.hpp"

#include <cstdio>

#include "runtime/store/atomic_file.hpp"

namespace snow::desktop {
namespace {

// %.17g reads back through strtod as the very same double, so a replay touches exactly
// where the mouse was.
std::string number(double v) {
    // The longest finite double takes 24 characters here, as in -1.7976931348623157e+308, so 32
    // leaves room for the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace

std::string settings_lines(const session_settings& s) {
    return "seed " + std::to_string(s.seed) + "\nnow " + rt::game_clock::format(s.now) +
           "\ndisplay " + std::to_string(s.display_w) + "x" + std::to_string(s.display_h) +
           "\nplatform " + rt::os_name(s.os) + "\nfps_real " + std::to_string(s.fps_real) + "\n";
}

std::string input_line(const rt::input_event& e) {
    using k = rt::input_event::kind;
    // The same index field is the touch point for touches and the key code for keys.
    const std::string point = std::to_string(e.index);
    switch (e.type) {
        case k::touch_down:
            return "touch down " + point + " " + number(e.x) + " " + number(e.y);
        case k::touch_move:
            return "touch move " + point + " " + number(e.x) + " " + number(e.y);
        case k::touch_up:
            return "touch up " + point;
        case k::key_down:
            return "key down " + std::string(rt::key_name(static_cast<rt::key>(e.index)));
        case k::key_up:
            return "key up " + std::string(rt::key_name(static_cast<rt::key>(e.index)));
        case k::focus_lost:
            return "focus lost";
        case k::focus_gained:
            return "focus gained";
    }
    return "";
}

session_recorder::session_recorder(const std::string& path, const session_settings& s)
    : path_(path) {
    rt::file_error e;
    // A failure here leaves text_ empty and turns line() and finish() into no-ops, so error_ keeps
    // this reason.
    ok_ = rt::can_write_file(path, nullptr, &e);
    if (!ok_) {
        error_ = e.path + ": " + e.reason();
        return;
    }
    text_ =
        "# A desktop session, recorded. Replay it with: scripts/sim THIS_FILE\n"
        "# Saved data is not part of the recording: the replay starts from a fresh one.\n" +
        settings_lines(s);
}

void session_recorder::line(long frame, const std::string& text) {
    if (!ok_) return;
    // From 0, events at frames 5, 5 and 12 give "wait 5", no wait, then "wait 7". An earlier frame
    // adds no wait and would replay late.
    if (frame > written_frames_) {
        text_ += "wait " + std::to_string(frame - written_frames_) + "\n";
        written_frames_ = frame;
    }
    text_ += text + "\n";
}

void session_recorder::input(long frame, const rt::input_event& e) {
    line(frame, input_line(e));
}

void session_recorder::room(long frame, const std::string& name) {
    line(frame, "goto " + name);
}

void session_recorder::set(long frame, const std::string& target, const std::string& value) {
    line(frame, "set " + target + " " + value);
}

void session_recorder::fps_real(long frame, int rate) {
    line(frame, "fps_real " + std::to_string(rate));
}

bool session_recorder::finish(long frames) {
    if (!ok_) return false;
    if (frames > written_frames_) {
        text_ += "wait " + std::to_string(frames - written_frames_) + "\n";
        // Counting the wait now keeps a second finish, after a failed write, from adding it twice.
        written_frames_ = frames;
    }
    rt::file_error e;
    if (rt::atomic_replace(path_, text_, nullptr, &e)) return true;
    error_ = e.path + ": " + e.reason();
    return false;
}

}  // namespace snow::desktop
