// The game as a web page's program: the browser backend drives it; it owns the game,
// the GL renderer and the sound output, tells the player once (in the game's own message
// box) when progress cannot be kept or a save could not be stored, and (for tests) prints the same
// state dump as the sim.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "app/desktop/frame_rate_meter.hpp"
#include "game/game.hpp"
#include "runtime/platform/app.hpp"

namespace rt {
class web_audio_output;
}
namespace rt::gfx {
class gl_renderer;
}

namespace snow::web {

struct web_options {
    game_config config;
    std::string atlas_dir;   // the generated atlas in the page's files
    std::string first_room;  // entered at once when set; the game opens on the menu
    bool test = false;       // record the sounds started, for the dump
};

// Said once when the browser will not keep the saved files.
inline constexpr const char* unsaved_message =
    "Your progress cannot be saved in this browser. You can play on, but it will be "
    "lost when the page closes.";

// Said once when the browser refuses to store a save (its storage is full): what was
// stored before stays, and every later save tries again.
std::string refused_message(const std::string& reason);

class web_app final : public rt::platform::app {
  public:
    explicit web_app(const web_options& o);
    ~web_app() override;

    // Makes the game (reads its tables), the first part of init, which the page runs in a

    // task of its own; false when it cannot (error() says why).

    bool prepare();

    bool init(rt::platform::host& h, rt::platform::gl_proc_loader loader) override;
    void event(const rt::input_event& e) override;
    void frame() override;
    void present(int drawable_w, int drawable_h) override;
    void cleanup() override;
    rt::platform::picture_shape shape() const override;
    void context_lost() override;
    bool context_restored(rt::platform::gl_proc_loader loader) override;

    const std::string& error() const { return error_; }
    long frames() const;
    // The sim's JSON dump of the state after the latest frame.
    std::string dump();
    // What the atlas pages take on the GPU (the browser test holds it to its budget).
    std::size_t atlas_texture_bytes() const;
    // The system's back (the page's history popped). The game takes it as Escape, which
    // pauses a run, resumes it from the overlay, goes home from the level-end panel and
    // back to the menu from the other screens: true. On the menu (or the title before
    // it) back is not the game's, and the page lets the browser leave: false.
    bool system_back();
    // Covered (the phone turned sideways): a run pauses as when the page is hidden.
    void covered();

  private:
    void measure_frame_rate();
    void tell_about_storage(rt::world& w);

    web_options options_;
    std::unique_ptr<game> game_;
    std::unique_ptr<rt::gfx::gl_renderer> renderer_;
    std::unique_ptr<rt::web_audio_output> audio_;
    int logical_w_ = 450, logical_h_ = 800;
    bool frame_drawn_ = false;
    long pictures_ = 0;  // presented
    static constexpr long audio_open_picture = 2;
    bool sounds_decoded_ = false;
    bool told_unsaved_ = false;
    bool told_refused_ = false;
    bool copy_refused_ = false;  // the latest copy, as last seen
    // The frame rate the device could reach, measured as the desktop measures it.
    snow::desktop::frame_rate_meter meter_;
    double step_work_ = -1;  // seconds of the last step's work; -1 before the first
    std::string error_;
};

}  // namespace snow::web
