// The SDL2 desktop backend: one resizable, HiDPI-aware window with an OpenGL ES context
// (desktop GL 2.1 or newer as a fallback), SDL's events translated into rt::input_event, and
// the loop that drives an rt::platform::app with fixed 60 Hz steps.
//
// Input: the mouse with any of its buttons held is touch point 0; real touch screens'
// fingers take touch points 0..3 in the order they land; space, enter, escape, delete and the
// arrows are the game's keys, and a game controller's south button is space (its d-pad the arrows).
// F11 or Alt+Enter toggles fullscreen and is not passed on. Losing the window's focus
// lifts every finger and key still held, so nothing stays stuck.
//
// The clock: the real local time is read once, when the platform is made; the game's
// clock starts there and advances by its frames alone.
//
// No SDL type appears here: the program that uses the backend never includes SDL.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/clock.hpp"
#include "runtime/core/log.hpp"
#include "runtime/platform/app.hpp"
#include "runtime/platform/window_fit.hpp"

namespace rt::platform {

struct window_desc {
    std::string title = "window";
    // The picture's logical size: the window gets its shape.
    int logical_w = 450, logical_h = 800;
    // Window size = logical size x scale; 0 fits the monitor (see window_fit.hpp).
    double scale = 0;
    bool fullscreen = false;
    // One step per picture, as fast as the machine goes, with no pacing by the real
    // clock: for screenshots and scripted runs, which must not depend on timing.
    bool lockstep = false;
};

class sdl_platform final : public host {
  public:
    // Starts SDL's video, events and game controllers and reads the real time. On
    // failure ok() is false and error() says why.
    explicit sdl_platform(debug_log& log);
    ~sdl_platform() override;
    sdl_platform(const sdl_platform&) = delete;
    sdl_platform& operator=(const sdl_platform&) = delete;

    bool ok() const;
    const std::string& error() const;

    // The real local time when the platform was made (the only time it is read).
    const date_time& start_time() const;
    // Bits that differ from run to run (the real time and a high-resolution counter),
    // for a seed when none is given.
    std::uint64_t start_entropy() const;
    // The primary monitor's resolution in pixels: the desktop's "display". False when
    // the video driver knows none.
    bool monitor_size(int& w, int& h) const;
    // The per-user folder for the application's saved files (created if missing), with a
    // trailing '/': one folder named after it, with no organisation above it
    // (~/.local/share/NAME/ on Linux). Empty when the system has none.
    static std::string user_data_folder(const char* application);
    // The folder the executable is in, with a trailing '/'; empty when unknown.
    static std::string executable_folder();

    // The size in points of the window run(d) opens on this monitor (the monitor's, for
    // fullscreen); a HiDPI screen's drawable has more pixels. 0 x 0 before SDL started.
    int_size window_size(const window_desc& d) const;

    // Opens the window and its GL context, runs the app until it or the user quits, and
    // closes them again. Returns 0, or 1 when no window or context could be made or the
    // app's init failed.
    int run(app& a, const window_desc& d);

    // --- host: these act on the window while run() runs, and do nothing before or after.
    void request_quit() override;
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;
    void synthesize(const input_event& e) override;
    void set_picture_size(int logical_w, int logical_h) override;
    void centre_window() override;
    bool drawable_size(int& w, int& h) const override;
    // A connected game controller's rumble.
    device_feel& device() override;

    // The GL context that run() made: "OpenGL ES 3.2 Mesa ..." or the like.
    const std::string& context_description() const;

  private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

}  // namespace rt::platform
