/*
 * Turns a session's events into lines of script text. Each recording method first writes the wait
 * that brings the script up to its frame, then its own line, so calls have to come in frame order.
 * When the file could not be opened they all do nothing.
 */
#include "app/desktop/session_recorder.hpp"

namespace snow::desktop {
namespace {

// %.17g reads back through strtod as the very same double, so a replay touches exactly
// where the mouse was.
std::string number(double v) {
    // The longest result has 24 characters (sign, 17 digits, point, e+308), so 32 leaves room for
    // the end mark.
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
    // The index is a touch point for touches but a key for key events, so only the touch lines use
    // this text.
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
    : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) return;
    std::fputs("# A desktop session, recorded. Replay it with: scripts/sim THIS_FILE\n", file_);
    std::fputs("# Saved data is not part of the recording: the replay starts from a fresh one.\n",
               file_);
    std::fputs(settings_lines(s).c_str(), file_);
}

session_recorder::~session_recorder() {
    if (file_) std::fclose(file_);
}

// Callers check file_ first. With 10 frames written, an event at frame 12 writes "wait 2"; a
// second one at frame 12 writes no wait, so both reach the same frame.
void session_recorder::wait_until(long frame) {
    if (frame > written_frames_) std::fprintf(file_, "wait %ld\n", frame - written_frames_);
    if (frame > written_frames_) written_frames_ = frame;
}

void session_recorder::input(long frame, const rt::input_event& e) {
    if (!file_) return;
    wait_until(frame);
    std::fprintf(file_, "%s\n", input_line(e).c_str());
}

void session_recorder::room(long frame, const std::string& name) {
    if (!file_) return;
    wait_until(frame);
    std::fprintf(file_, "goto %s\n", name.c_str());
}

void session_recorder::set(long frame, const std::string& target, const std::string& value) {
    if (!file_) return;
    wait_until(frame);
    std::fprintf(file_, "set %s %s\n", target.c_str(), value.c_str());
}

void session_recorder::fps_real(long frame, int rate) {
    if (!file_) return;
    wait_until(frame);
    std::fprintf(file_, "fps_real %d\n", rate);
}

void session_recorder::finish(long frames) {
    if (!file_) return;
    // Keeps the frames after the last event: one at frame 100 in a session of 160 is followed by
    // "wait 60".
    wait_until(frames);
    // Closing is left to the destructor.
    std::fflush(file_);
}

}  // namespace snow::desktop
