// The browser backend: a WebGL 1 context on the page's canvas, the page's touch, mouse and
// keyboard events translated into rt::input_event, and the browser's animation frames
// driving an rt::platform::app with fixed 60 Hz steps.
//
// The loop: each animation frame runs the steps that real time says are due (a 120 Hz
// display runs one step every other picture; a stalled tab catches up at most a few
// steps and drops the rest) and presents once. While the page is hidden no step runs
// and the clock restarts when it shows again, so nothing piles up.
//
// Input, as on the desktop: the left mouse button is touch point 0; fingers take points
// 0..3 in the order they land; space, enter, escape, delete/backspace and the arrows are
// the game's keys. Touches are taken from the page (no scrolling, zooming or mouse
// emulation follows them). Losing the window's focus or hiding the page lifts everything
// held.
//
// A lost WebGL context stops the presents (the steps go on); when the browser restores
// it the app remakes its GL objects and the next picture is drawn in full.
//
// No emscripten type appears here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/clock.hpp"
#include "runtime/core/log.hpp"
#include "runtime/platform/app.hpp"

namespace rt::platform {

// The canvas's pixels per CSS pixel: the device's pixel ratio, but no more than 2. The art
// is drawn at twice the logical size, so a 3x phone's extra pixels would only magnify it,
// at 2.25 times the fill.
constexpr double max_drawing_pixel_ratio = 2;
double drawing_pixel_ratio();

class web_platform final : public host {
  public:
    // css_selector: the page's canvas, which the page sizes (the whole window).
    web_platform(debug_log& log, std::string css_selector = "#canvas");
    ~web_platform() override;
    web_platform(const web_platform&) = delete;
    web_platform& operator=(const web_platform&) = delete;

    // The real local time when the platform was made (the only time it is read).
    const date_time& start_time() const;
    // Bits that differ from visit to visit, for a seed when none is given.
    std::uint64_t start_entropy() const;
    // The canvas's size in device pixels: the "display" the game is shaped for.
    void display_size(int& w, int& h) const;

    // Makes the WebGL context, calls a.init and hands the app to the browser's animation
    // frames; returns at once (the program's main may return, the page runs on). False,
    // with error() saying why, when there is no WebGL or init failed; cleanup has then run.
    bool start(app& a);
    const std::string& error() const;
    // Steps run so far.
    long steps() const;

    // --- host ---
    void request_quit() override;
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;
    void synthesize(const input_event& e) override;
    // The page's motion preference and the Vibration API.
    device_feel& device() override;

    struct impl;

  private:
    std::unique_ptr<impl> impl_;
};

}  // namespace rt::platform
