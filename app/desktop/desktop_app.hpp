// The game as a desktop program: the platform backend drives it; it owns the game, the GL
// renderer and the sound device, turns the backend's inputs into the game's, and can
// record the session as a sim script and write a screenshot after a set number of frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/atlas_preload.hpp"
#include "app/desktop/frame_rate_meter.hpp"
#include "app/desktop/session_recorder.hpp"
#include "game/game.hpp"
#include "runtime/platform/app.hpp"

namespace rt {
class sdl_output;
}
namespace rt::gfx {
class atlas;
class gl_renderer;
}  // namespace rt::gfx

namespace snow::desktop {

struct desktop_options {
    game_config config;
    std::string atlas_dir;  // the build's assets/gfx: the 3x atlas
    // The build's assets/gfx-2x, drawn while the window needs no more (atlas_choice.hpp);
    // empty: atlas_dir always.
    std::string atlas_2x_dir;
    std::string first_room;  // entered at once when set; the game opens on the menu
    // Fields set once the first room is entered, as the sim's `set` does: TARGET=VALUE,
    // TARGET being global.NAME or OBJECT.NAME (its first instance). For checks and
    // screenshots that start where a run would take minutes to get (far down the slope).
    std::vector<std::string> settings;
    long frames = 0;         // quit after this many frames; 0: run until closed
    std::string screenshot;  // PNG of the last frame, with frames
    std::string record;      // the session's inputs as a sim script
    bool sound = true;
};

class desktop_app final : public rt::platform::app {
  public:
    explicit desktop_app(const desktop_options& o);
    ~desktop_app() override;

    bool init(rt::platform::host& h, rt::platform::gl_proc_loader loader) override;
    void event(const rt::input_event& e) override;
    void frame() override;
    void present(int drawable_w, int drawable_h) override;
    void cleanup() override;
    rt::platform::picture_shape shape() const override;

    // What went wrong when init or the screenshot failed; empty otherwise.
    const std::string& error() const { return error_; }
    // The exit status that goes with it: 2 when an output asked for (the screenshot, the
    // recording) could not be written, as for a path refused at the start; else 1.
    int error_status() const { return error_status_; }
    // The game while it runs (between init and cleanup), for tests.
    game* running_game() { return game_.get(); }
    // Before init: starts reading the atlas a window of window_w x window_h points will
    // draw with on a thread of its own, while the window opens (atlas_preload.hpp).
    void preload_atlas(int window_w, int window_h);
    // The texture memory of the atlas being drawn with (0 before init).
    std::size_t atlas_texture_bytes() const;
    // The logical picture: as wide as the display's shape allows, 800 high.
    int logical_w() const { return logical_w_; }
    int logical_h() const { return logical_h_; }

  private:
    bool write_screenshot(std::string& error);
    void follow_view_size();
    const std::string& atlas_for(int drawable_w, int drawable_h) const;
    bool load_first_atlas(rt::gfx::atlas& art, std::string& dir, std::string& error);
    void follow_drawable_size();
    void measure_frame_rate();

    desktop_options options_;
    std::unique_ptr<game> game_;
    std::unique_ptr<atlas_preload> preload_;  // until the renderer has taken it
    std::unique_ptr<rt::gfx::gl_renderer> renderer_;
    std::unique_ptr<rt::sdl_output> audio_;
    std::unique_ptr<session_recorder> recorder_;
    rt::platform::host* host_ = nullptr;
    int logical_w_ = 450, logical_h_ = 800;
    int opened_w_ = 450, opened_h_ = 800;  // the window's logical shape at opening
    int window_asked_w_ = 0, window_asked_h_ = 0;
    int drawable_w_ = 0, drawable_h_ = 0;  // at the last present
    bool grown_past_2x_ = false;           // the 3x atlas was asked for
    bool frame_drawn_ = false;
    long pictures_ = 0;  // presented
    // The frame rate the device could reach, from the work of each step and its picture.
    // Runs of a set length (screenshots) keep the fixed figure: they must not depend on
    // the machine's speed.
    frame_rate_meter meter_;
    double step_work_ = -1;  // seconds of the last step's work; -1 before the first
    std::string error_;
    int error_status_ = 1;
};

}  // namespace snow::desktop
