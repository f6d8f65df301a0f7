// Writes a desktop session's inputs as a sim script, so that `scripts/sim FILE` replays the
// run frame for frame. The script starts with the run's settings (seed, clock, display,
// platform, frame rate); then each input, and each change of the measured frame rate,
// comes after a `wait` for the frames run since the one before.
// Inputs are stamped with the frame they belong to: the next frame to run.
// The script is kept in memory and written at the end through the store's atomic
// replace, so that a full disk leaves no cut script where a whole one was asked for.
#pragma once

#include <string>

#include "runtime/core/clock.hpp"
#include "runtime/core/world.hpp"
#include "runtime/input/input.hpp"

namespace snow::desktop {

struct session_settings {
    unsigned long long seed = 1;
    rt::date_time now;
    int display_w = 1080, display_h = 1920;
    rt::os_type os = rt::os_type::other;
    int fps_real = 60;  // the frame rate the device could reach, as measured at the start
};

// The script text for the header and for one input (no trailing newline needed by callers).
std::string settings_lines(const session_settings& s);
std::string input_line(const rt::input_event& e);

class session_recorder {
  public:
    // Checks that a file can be made at path and starts the script with the settings;
    // ok() is false when the file cannot be made (error() says why).
    session_recorder(const std::string& path, const session_settings& s);
    session_recorder(const session_recorder&) = delete;
    session_recorder& operator=(const session_recorder&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // An input that the frame numbered `frame` (counting from 0) will see.
    void input(long frame, const rt::input_event& e);
    // The session changed room at the boundary before frame `frame`.
    void room(long frame, const std::string& name);
    // A field was set at the boundary before frame `frame`.
    void set(long frame, const std::string& target, const std::string& value);
    // The measured frame rate changed: the frame numbered `frame` reads the new figure.
    void fps_real(long frame, int rate);
    // The session ends after `frames` frames: the last wait, then the file is written.
    // False (with error()) when it could not be.
    bool finish(long frames);

  private:
    void line(long frame, const std::string& text);
    std::string path_, text_, error_;
    bool ok_ = false;
    long written_frames_ = 0;
};

}  // namespace snow::desktop
