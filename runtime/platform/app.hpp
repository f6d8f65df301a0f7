// The contract between a platform backend and the program it runs. The backend owns the
// loop (the browser's animation frame, SDL's event loop, a headless tick): it calls the
// app's init once, then, over and over, event for each input it translated, frame for
// each fixed 1/60 s step that is due and present once per picture, and cleanup at the end.
// Nothing here names a platform type, so one app runs on every backend.
#pragma once

#include "runtime/input/input.hpp"
#include "runtime/platform/device_feel.hpp"

namespace rt::platform {

// Returns the address of a GL entry point by name, or null (the same shape as
// rt::gfx::gl_proc_loader, so the backend's loader goes straight to the renderer).
using gl_proc_loader = void* (*)(const char* name);

// The picture's geometry, for mapping window pixels to the game's interface layer: the
// logical render surface (letterboxed into the window) and the interface layer's size.
struct picture_shape {
    double target_w = 450, target_h = 800;
    double gui_w = 450, gui_h = 800;
};

// What an app may ask of the backend while it runs.
class host {
  public:
    virtual ~host() = default;
    // Ends the loop after the current iteration; cleanup still runs.
    virtual void request_quit() = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // Feeds an input event (interface coordinates) through the backend's own event path,
    // as if the device had produced it: the app receives it, translated back, through
    // event() before the next frame. For scripted sessions and tests.
    virtual void synthesize(const input_event& e) = 0;
    // The picture's logical size changed: a window takes its shape at the scale it was
    // opened with, within the monitor. Backends without a window ignore it.
    virtual void set_picture_size(int logical_w, int logical_h) {}
    // Centres the window on its monitor, where there is one.
    virtual void centre_window() {}
    // The window's drawable in physical pixels, as present() will be given it; false
    // where there is none yet.
    virtual bool drawable_size(int& w, int& h) const { return false; }
    // The device's motion preference and vibration; it lives as long as the host.
    virtual device_feel& device() { return no_device_feel(); }
};

class app {
  public:
    virtual ~app() = default;
    // The window and a GL context exist and are current. Returning false ends the run
    // before the first frame (cleanup is still called).
    virtual bool init(host& h, gl_proc_loader loader) = 0;
    // An input event, already in interface coordinates; it belongs to the next frame.
    virtual void event(const input_event& e) = 0;
    // One fixed step of 1/60 s: the whole game frame, including recording its drawing.
    // The number of steps depends on elapsed time only, never on the display's rate.
    virtual void frame() = 0;
    // Draws the latest step's picture into the default framebuffer of
    // drawable_w x drawable_h physical pixels. May run more or less often than frame().
    virtual void present(int drawable_w, int drawable_h) = 0;
    // Last call; the GL context is still current.
    virtual void cleanup() = 0;
    // The GL context was taken away (a browser may do so at any time): every GL object is
    // gone. Frames go on; present is not called again until context_restored.
    virtual void context_lost() {}
    // A new context is current: remake the GL objects. False leaves the picture blank.
    virtual bool context_restored(gl_proc_loader loader) { return true; }
    // Read by the backend whenever it maps a pointer.
    virtual picture_shape shape() const = 0;
};

}  // namespace rt::platform
